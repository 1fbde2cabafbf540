#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <QXmlStreamWriter>

#include <initializer_list>
#include <memory>
#include <utility>

class QuaZip;

// What the Word and OpenDocument writers share: XML parts written with the prefixes their
// formats use, and the ZIP container that holds them.
namespace exports {

using Attributes = std::initializer_list<std::pair<QString, QString>>;

class XmlPart {
  public:
    // A whole part with its XML declaration, or (`fragment`) a piece of one to be joined.
    explicit XmlPart(bool fragment = false);
    QXmlStreamWriter* operator->() { return &m_xml; }
    void start(const QString& name, Attributes attributes = {});
    void end() { m_xml.writeEndElement(); }
    void empty(const QString& name, Attributes attributes = {});
    void text(const QString& name, const QString& text) { m_xml.writeTextElement(name, text); }
    const QByteArray& bytes() const { return m_bytes; }
    QByteArray finish();

  private:
    QByteArray m_bytes;
    QXmlStreamWriter m_xml;
    bool m_fragment;
};

// A ZIP archive written into memory.
class ZipWriter {
  public:
    ZipWriter();
    ~ZipWriter();
    // Adds a file, compressed or stored as it is; false once anything failed.
    bool add(const QString& name, const QByteArray& bytes, bool compress = true);
    // The archive, or nothing when any part of it could not be written.
    QByteArray finish();

  private:
    QBuffer m_buffer;
    std::unique_ptr<QuaZip> m_zip;
    bool m_ok = true;
};

} // namespace exports
