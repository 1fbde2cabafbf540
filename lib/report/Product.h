#pragma once

#include <QString>

namespace report {

// The words the engine writes about the program that uses it and the documents it makes: the
// engine has none of its own. A program sets them once at start-up, before any output.
struct Product {
    // The program, in messages ("salvo pelo ...") and in the names of embedded faces.
    QString name;
    // With the name, a document's creator.
    QString version;
    // What a report is, in messages ("não é um ... salvo"): a masculine noun.
    QString document = QStringLiteral("relatório");
    // A report file in the save dialog's list, and the name proposed for an untitled report.
    QString fileKind = QStringLiteral("Relatório");

    // "Name version", which a PDF names as its creator and an HTML page as its generator.
    QString creator() const;
};

const Product& product();
void setProduct(const Product& product);

} // namespace report
