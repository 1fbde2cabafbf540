/*
 * Chooses the fonts report text is laid out and printed with, and which face draws each character:
 * the report's own face first, then the fixed fallback families in order. Coverage remembers, per
 * face, which characters its raw font supports. coverageOf and fallbackCoverage keep one Coverage
 * per face in static caches for the program's life, and faceFor, printableText and faceFileFor all
 * read them. printableText drops joiners, variation selectors and tag characters, and turns
 * characters no face has into U+FFFD. fontFile, fallbackFontFile and faceFileFor ask fontconfig
 * for the file behind a chosen face.
 */
#include "report/Fonts.h"

#include "fonts/Faces.h"

#include <QFontInfo>
#include <QHash>
#include <QImage>
#include <QRawFont>

#include <fontconfig/fontconfig.h>

#include <memory>

namespace report {
namespace {

QFont baseFont(const FontSpec& font)
{
    // A static local's initialiser runs once, so the substitutes are installed on the first
    // baseFont call, before any font is built from a spec.
    static const bool substitutes = [] {
        fonts::installSubstitutes();
        return true;
    }();
    Q_UNUSED(substitutes);
    QFont f(font.family);
    f.setPointSizeF(font.pointSize);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    // Latin text needs no shaping; without it the faces' "fi" and "fl" ligatures stay apart.
    f.setStyleStrategy(QFont::StyleStrategy(QFont::PreferNoShaping | QFont::PreferOutline));
    return f;
}

// Which characters a face has, asked once per face and character.
class Coverage {
  public:
    // When the raw font is invalid, has() answers false for every character.
    explicit Coverage(const QFont& font) : m_raw(QRawFont::fromFont(font)) {}
    bool has(char32_t ch)
    {
        const auto it = m_known.constFind(ch);
        if (it != m_known.constEnd())
            return *it;
        const bool has = m_raw.isValid() && m_raw.supportsCharacter(uint(ch));
        m_known.insert(ch, has);
        return has;
    }
    bool matches(const QString& family) const { return m_raw.familyName() == family; }

  private:
    QRawFont m_raw;
    QHash<char32_t, bool> m_known;
};

Coverage& coverageOf(const FontSpec& font)
{
    static QHash<QString, std::shared_ptr<Coverage>> cache;
    // The key holds family, bold and italic only, e.g. "DejaVu Sans|bi"; specs that differ only in
    // size or underline share one Coverage.
    const QString key = font.family + (font.bold ? QLatin1String("|b") : QLatin1String("|")) +
                        (font.italic ? QLatin1String("i") : QLatin1String(""));
    auto& c = cache[key];
    if (!c)
        c = std::make_shared<Coverage>(baseFont(font));
    return *c;
}

Coverage& fallbackCoverage(int index)
{
    // Filled on the first call with one entry per fallback family, in the same order, so cache[i]
    // answers for fallbackFamilies()[i]; the index is not checked here.
    static std::vector<std::unique_ptr<Coverage>> cache;
    if (cache.empty())
        for (const QString& family : fallbackFamilies()) {
            QFont f(family);
            // Without merging, the raw font is that one face and not a blend of faces that fill
            // its gaps.
            f.setStyleStrategy(QFont::NoFontMerging);
            auto c = std::make_unique<Coverage>(f);
            // A face that is not installed resolves to some other one: it covers nothing.
            if (!c->matches(family))
                c = std::make_unique<Coverage>(QFont());
            cache.push_back(std::move(c));
        }
    return *cache[size_t(index)];
}

bool dropped(char32_t ch)
{
    // Variation selectors, the zero width joiner, tag characters and the variation selectors
    // supplement: removed from printed text rather than replaced.
    return (ch >= 0xFE00 && ch <= 0xFE0F) || ch == 0x200D || (ch >= 0xE0020 && ch <= 0xE007F) ||
           (ch >= 0xE0100 && ch <= 0xE01EF);
}

FaceFile fontconfigFile(const QString& family, bool bold, bool italic)
{
    FcPattern* pattern = FcPatternCreate();
    const QByteArray name = family.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    // Path and PostScript name stay empty when nothing matches or the match is another family;
    // bold and italic echo the request.
    FaceFile file{QString(), bold, italic, QString()};
    FcChar8* path = nullptr;
    FcChar8* matched = nullptr;
    FcChar8* postscript = nullptr;
    // Only the face asked for: fontconfig would otherwise answer with whatever it has.
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &matched) == FcResultMatch &&
        QString::fromUtf8(reinterpret_cast<const char*>(matched)).compare(family, Qt::CaseInsensitive) == 0 &&
        FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
        file.path = QString::fromUtf8(reinterpret_cast<const char*>(path));
        if (FcPatternGetString(match, FC_POSTSCRIPT_NAME, 0, &postscript) == FcResultMatch)
            file.postscriptName = QString::fromUtf8(reinterpret_cast<const char*>(postscript));
    }
    // The strings read from the match were copied into QStrings above, so both patterns can go.
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return file;
}

} // namespace

const QStringList& fallbackFamilies()
{
    static const QStringList families = {QStringLiteral("DejaVu Sans"), QStringLiteral("Symbola")};
    return families;
}

QFont toQFont(const FontSpec& font)
{
    QFont f = baseFont(font);
    QStringList families = fonts::installedFaces(font.family);
    families += fallbackFamilies();
    f.setFamilies(families);
    return f;
}

QFont toQFont(const FontSpec& font, const QPaintDevice& device)
{
    QFont f = toQFont(font);
    // Keeps the text as many device pixels tall as at 96 dpi: 12 pt on a 300 dpi device becomes
    // 3.84 pt, 16 pixels either way.
    f.setPointSizeF(font.pointSize * 96.0 / device.logicalDpiY());
    return f;
}

const QPaintDevice& layoutDevice()
{
    // A 1x1 image that exists for its resolution alone: every metric and layout is measured
    // against it.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(3780); // 96 dpi
        image.setDotsPerMeterY(3780);
        return image;
    }();
    return device;
}

int faceFor(char32_t ch, const FontSpec& font)
{
    // Returns 0 for the report's face, i + 1 for fallback i, -1 for none; with the two fallbacks,
    // a character only Symbola has gives 2.
    if (coverageOf(font).has(ch))
        return 0;
    for (int i = 0; i < fallbackFamilies().size(); ++i)
        if (fallbackCoverage(i).has(ch))
            return i + 1;
    return -1;
}

QString printableText(const QString& text, const FontSpec& font)
{
    // Any UTF-16 unit at or above 0x250 (past Latin Extended-B, surrogates included) takes the
    // slow path.
    bool plain = true;
    for (QChar c : text)
        if (c.unicode() >= 0x250) {
            plain = false;
            break;
        }
    if (plain)
        return text; // Latin letters: every face of the report has them
    QString out;
    out.reserve(text.size());
    for (const char32_t ch : text.toUcs4()) {
        if (dropped(ch))
            continue;
        // Controls, format characters and separators need no glyph, so they are kept even when no
        // face has them; unassigned code points and lone surrogates always become U+FFFD.
        const QChar::Category category = QChar::category(ch);
        const bool drawn = category != QChar::Other_Control && category != QChar::Other_Format &&
                           category != QChar::Separator_Space && category != QChar::Separator_Line &&
                           category != QChar::Separator_Paragraph;
        if (category == QChar::Other_NotAssigned || category == QChar::Other_Surrogate ||
            (drawn && faceFor(ch, font) < 0))
            out += QChar(0xFFFD);
        else
            out += QString::fromUcs4(&ch, 1);
    }
    return out;
}

FaceFile fontFile(const FontSpec& font)
{
    const QFontInfo info(baseFont(font));
    // QFontInfo gives the face the font resolved to, so fontconfig is asked for that family, and
    // bold and italic come from it rather than from the spec.
    FaceFile file = fontconfigFile(info.family(), info.bold(), info.italic());
    file.bold = info.bold();
    file.italic = info.italic();
    return file;
}

FaceFile fallbackFontFile(int index)
{
    if (index < 0 || index >= fallbackFamilies().size())
        return {};
    FaceFile file = fontconfigFile(fallbackFamilies()[index], false, false);
    file.bold = file.italic = false;
    return file;
}

FaceFile faceFileFor(char32_t ch, const FontSpec& font)
{
    const int face = faceFor(ch, font);
    if (face < 0)
        return {};
    if (face == 0)
        return fontFile(font);
    // Unlike fallbackFontFile, the fallback face is asked in the spec's weight and slant.
    return fontconfigFile(fallbackFamilies()[face - 1], font.bold, font.italic);
}

} // namespace report
