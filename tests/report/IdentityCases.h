#pragma once
// The inputs whose pages are kept under identity/: what the form gets before each generation and
// the options each fills with. Two programs make them, the entry window and the layouts alone.
#include "ReportFilling.h"

#include <QByteArray>
#include <QColor>
#include <QString>

#include <vector>

// One command that makes the résumé: what the form gets first, then the options it fills with.
struct Generation {
    // "@NAME": the sample NAME.json; "@novo": "Novo Currículo"; "@webcam": a frame as the photo;
    // "@bmp": a BMP file's picture as the photo; else JSON on top of what the form holds.
    QByteArray fill;
    FillOptions options;
};

struct Case {
    QString name;
    std::vector<Generation> generations; // the last one's pages are compared
};

// The generation command's options.
inline FillOptions generation(PageLayout layout)
{
    FillOptions o;
    o.layout = layout;
    return o;
}

// The style dialog's.
inline FillOptions styled(const char* font, const QColor& colour, bool counter, PageLayout layout)
{
    FillOptions o = generation(layout);
    o.fontName = QString::fromUtf8(font);
    o.colour = colour;
    o.pageCounter = counter;
    return o;
}

// The save dialog's: fewer colour targets, and the page counter as the last generation left it.
inline FillOptions saved(const char* font, const QColor& colour, PageLayout layout)
{
    FillOptions o = styled(font, colour, true, layout);
    o.colourTargets = FillOptions::ColourTargets::SectionLines;
    o.setPageCounter = false;
    return o;
}

inline std::vector<Case> cases()
{
    std::vector<Case> all;
    const std::pair<PageLayout, const char*> layouts[] = {{PageLayout::Classico, "classico"},
                                                          {PageLayout::Moderno, "moderno"}};
    for (const auto& [layout, tag] : layouts) {
        auto name = [&](const char* what) { return QStringLiteral("%1-%2").arg(QLatin1String(what), tag); };
        for (const char* sample : {"empty", "short", "full"})
            all.push_back({name(sample), {{"@" + QByteArray(sample), generation(layout)}}});
        all.push_back(
            {name("full-arial-no-counter"), {{"@full", styled("Arial", Qt::black, false, layout)}}});
        all.push_back({name("full-corsiva-red"),
                       {{"@full", styled("Monotype Corsiva", QColor(0x8b, 0, 0), true, layout)}}});
        all.push_back({name("full-brush-navy"),
                       {{"@full", styled("Brush Script MT", QColor(0, 0, 0x80), true, layout)}}});
        all.push_back({name("full-saved-after-no-counter"),
                       {{"@full", styled("Arial", Qt::black, false, layout)},
                        {{}, saved("Monotype Corsiva", Qt::blue, layout)}}});
        all.push_back({name("full-again-without-sentence"),
                       {{"@full", generation(layout)}, {R"({"frase1": false})", generation(layout)}}});
        all.push_back(
            {name("short-webcam-photo"), {{"@short", generation(layout)}, {"@webcam", generation(layout)}}});
        all.push_back(
            {name("short-bmp-photo"), {{"@short", generation(layout)}, {"@bmp", generation(layout)}}});
        all.push_back(
            {name("full-then-new-short"),
             {{"@full", generation(layout)}, {"@novo", generation(layout)}, {"@short", generation(layout)}}});
    }
    return all;
}
