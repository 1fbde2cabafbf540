#pragma once
// The résumé's page layouts as functions of a résumé and a style: each fills its report
// template from a core::Resume, with no window involved. Whoever makes the résumé (the entry
// window's commands, a converter) reads its résumé first and hands it over.

#include "ReportFilling.h"

#include "core/Resume.h"
#include "report/Product.h"

#include <QImage>
#include <QString>

#include <array>

class TCurriculo;
class TModerno;

namespace report {
class Image;
}

// The photo's picture, decoded by the decoder its kind names; a null image for no photo or
// bytes that do not decode.
QImage photoPicture(const core::Photo& photo);

// Puts the photo into a report picture, its own bytes kept; no photo clears it. `decoded` is
// its picture when the caller has it already.
void setPhoto(report::Image& to, const core::Photo& photo, const QImage& decoded = {});

// Fill the classic report form and the modern layout from the résumé, in the font, colour and
// page counter of `options` (colouring what its targets say), marking every stage of
// FillStage in order. Every item the template shows is written, so nothing of an earlier
// filling stays. `decodedPhoto` spares decoding the photo again when the caller has its
// picture already (the entry window has); a null image makes the filling decode it.
void fillClassic(TCurriculo& form, const core::Resume& resume, const FillOptions& options,
                 const QImage& decodedPhoto = {});
void fillModern(TModerno& form, const core::Resume& resume, const FillOptions& options,
                const QImage& decodedPhoto = {});

// After a filling: prepares the report and writes its page count into the footer's total, so
// that the footer reads "página N de M" on every page.
void writePageTotal(TCurriculo& form);
void writePageTotal(TModerno& form);

// The report's title for the person named `name`: "Curriculo de " and the name.
QString resumeTitle(const QString& name);

// What the report engine writes about the program: "Sovranel 3.1" as a PDF's creator, a report
// file as a "Curriculo" and its messages about a "currículo". A program that makes résumés
// hands it to report::setProduct at start-up.
report::Product resumeProduct();
