/*
 * Provides the two builders the exporters share. XmlPart writes XML into its own byte array,
 * either as a whole document with a declaration or as a fragment without one. ZipWriter builds a
 * ZIP archive in memory through QuaZip. Once a step fails, its flag stays false, later entries are
 * skipped, and finish returns an empty array.
 */
#include "export/Package.h"

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

namespace exports {

XmlPart::XmlPart(bool fragment) : m_xml(&m_bytes), m_fragment(fragment)
{
    if (!fragment)
        m_xml.writeStartDocument(QStringLiteral("1.0"), true);
}

void XmlPart::start(const QString& name, Attributes attributes)
{
    m_xml.writeStartElement(name);
    for (const auto& [key, value] : attributes)
        m_xml.writeAttribute(key, value);
}

void XmlPart::empty(const QString& name, Attributes attributes)
{
    m_xml.writeEmptyElement(name);
    for (const auto& [key, value] : attributes)
        m_xml.writeAttribute(key, value);
}

QByteArray XmlPart::finish()
{
    if (!m_fragment)
        m_xml.writeEndDocument();
    return m_bytes;
}

ZipWriter::ZipWriter() : m_zip(std::make_unique<QuaZip>(&m_buffer))
{
    m_buffer.open(QIODevice::WriteOnly);
    m_ok = m_zip->open(QuaZip::mdCreate);
}

ZipWriter::~ZipWriter() = default;

bool ZipWriter::add(const QString& name, const QByteArray& bytes, bool compress)
{
    if (!m_ok)
        return false;
    QuaZipFile file(m_zip.get());
    QuaZipNewInfo info(name);
    info.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                        QFileDevice::ReadOther);
    // Compressed entries use deflate at level 6; the others are stored with method 0, as the
    // mimetype entry must be.
    m_ok = file.open(QIODevice::WriteOnly, info, nullptr, 0, compress ? Z_DEFLATED : 0, compress ? 6 : 0);
    if (m_ok) {
        // A short write, or a ZIP error on close, marks the writer as failed.
        m_ok = file.write(bytes) == bytes.size();
        file.close();
        m_ok = m_ok && file.getZipError() == ZIP_OK;
    }
    return m_ok;
}

QByteArray ZipWriter::finish()
{
    if (m_zip->isOpen())
        m_zip->close();
    if (!m_ok || m_zip->getZipError() != ZIP_OK)
        return QByteArray();
    return m_buffer.data();
}

} // namespace exports
