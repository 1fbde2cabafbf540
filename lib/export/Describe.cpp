// The résumé as a flowing document, in the content and order of the chosen layout: what the
// printed résumé shows, and when, without its places on the page.
#include "export/Document.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <algorithm>

namespace exports {
namespace {

const QString kSeparator = QStringLiteral("  ·  ");
const QColor kSecondary(0x44, 0x44, 0x44);

// The photo's boxes (129 × 137 and 96 × 102 pixels at 96 dpi): the picture keeps its shape inside.
constexpr QSizeF kClassicPhoto{96.75, 102.75};
constexpr QSizeF kModernPhoto{72, 76.5};

QString day(const QDate& date) { return date.toString(QStringLiteral("dd/MM/yyyy")); }
QString monthYear(const QDate& date) { return date.toString(QStringLiteral("MM/yyyy")); }

QString joined(const QStringList& parts, const QString& separator = kSeparator)
{
    QStringList filled;
    for (const QString& p : parts)
        if (!p.isEmpty())
            filled << p;
    return filled.join(separator);
}

QString titled(const QString& title, const QString& value)
{
    return value.isEmpty() ? QString() : title + QLatin1Char(' ') + value;
}

// The photo as a document stores it, JPEG and PNG as they are, any other kind as PNG, sized to
// fit `box` in its own proportions. Empty for no photo or bytes that are no picture.
Picture pictureOf(const core::Photo& photo, QSizeF box)
{
    Picture p;
    if (photo.isEmpty())
        return p;
    QByteArray bytes = photo.bytes;
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format().toUpper();
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return p;
    if (format == "JPEG" || format == "JPG" || format == "PNG") {
        p.bytes = photo.bytes;
        p.format = format == "PNG" ? QByteArray("PNG") : QByteArray("JPEG");
    } else {
        const QImage image = QImage::fromData(photo.bytes);
        if (image.isNull())
            return p;
        QBuffer out(&p.bytes);
        out.open(QIODevice::WriteOnly);
        image.save(&out, "PNG");
        p.format = "PNG";
    }
    p.size = QSizeF(size).scaled(box, Qt::KeepAspectRatio);
    return p;
}

// The summary's paragraphs as typed, one per line, blank lines left out.
QStringList summaryParagraphs(const core::Profile& profile)
{
    QStringList parts;
    for (const QString& part : profile.summary.split(u'\n'))
        if (!part.trimmed().isEmpty())
            parts << part.trimmed();
    return parts;
}

Run run(const QString& text, bool bold = false)
{
    Run r;
    r.text = text;
    r.bold = bold;
    return r;
}

// Builds the document paragraph by paragraph.
class Builder {
  public:
    explicit Builder(Document& d) : m_doc(d) {}

    Paragraph& add(Paragraph p)
    {
        Block b;
        b.paragraph = std::move(p);
        m_doc.blocks.push_back(std::move(b));
        return m_doc.blocks.back().paragraph;
    }
    void add(Columns c)
    {
        Block b;
        b.columns = std::move(c);
        m_doc.blocks.push_back(std::move(b));
    }

  private:
    Document& m_doc;
};

// A heading as the layout draws it.
Paragraph heading(const QString& title, const Style& style)
{
    Paragraph p;
    p.kind = Paragraph::Kind::Heading;
    p.opensBlock = true;
    Run r = run(title, true);
    r.accent = true;
    r.colour = style.colour.isValid() ? style.colour : QColor(Qt::black);
    if (style.layout == Layout::Moderno) {
        r.size = isScriptFace(style.lettering) ? 13 : 11.5;
        p.ruleBelow = true;
        p.spaceBefore = 12;
        p.spaceAfter = 4;
    } else {
        // The classic form's headings are underlined italics in the body's size.
        r.bold = false;
        r.italic = true;
        r.underline = true;
        r.size = 11;
        p.ruleAbove = true;
        p.spaceBefore = 14;
        p.spaceAfter = 6;
    }
    p.runs << r;
    return p;
}

// ---- Clássico: titled fields, line by line -------------------------------------------------

// A line of titled fields; the second and third stand at tab stops, as on the printed form.
Paragraph fields(const QList<std::pair<QString, QString>>& items, const QList<double>& stops = {})
{
    Paragraph p;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0)
            p.runs << run(QStringLiteral("\t"));
        p.runs << run(items[i].first + QLatin1Char(' ')) << run(items[i].second);
    }
    for (double s : stops)
        p.tabs << TabStop{s, false};
    return p;
}

// One titled field, left out when its value is empty.
void field(std::vector<Paragraph>& out, const QString& title, const QString& value, bool opens = false)
{
    if (value.isEmpty())
        return;
    Paragraph p = fields({{title, value}});
    p.opensBlock = opens;
    out.push_back(std::move(p));
}

void describeClassic(const core::Resume& r, const Style& style, Form form, Document& d)
{
    Builder b(d);
    d.pageFrame = true;
    const double half = d.textWidth() / 2;
    const double width = d.textWidth() - (r.photo.isEmpty() ? 0 : kClassicPhoto.width() + 12);

    Paragraph title;
    title.kind = Paragraph::Kind::Title;
    title.centred = true;
    title.spaceAfter = 12;
    Run t = run(QStringLiteral("Sovranel Vitae"));
    t.size = 16;
    t.accent = true;
    title.runs << t;
    // Pasted into a form, the form's title would only be in the way.
    if (form == Form::Printed)
        b.add(title);

    // The identity is printed whole, as on the form, but for the personal data the person keeps
    // off the résumé: what stays on a line closes up. A phone only with its digits, the "/" only
    // between two numbers.
    const core::PersonalData personal = style.personalData();
    const core::Person& p = r.person;
    const core::Address& a = p.address;
    std::vector<Paragraph> identity;
    Paragraph name = fields({{QStringLiteral("Nome:"), p.name}});
    name.runs[1].bold = true;
    name.opensBlock = true;
    identity.push_back(name);
    const double stop = std::min(half, width * 0.6);
    using Item = std::pair<QString, QString>;
    // A line of the pairs shown, at the stops their places have on the form.
    auto pairs = [&](const QList<std::pair<bool, Item>>& items, const QList<double>& stops) {
        QList<Item> shownItems;
        for (const auto& [on, item] : items)
            if (on)
                shownItems << item;
        if (!shownItems.isEmpty())
            identity.push_back(fields(shownItems, stops.mid(0, shownItems.size() - 1)));
    };
    pairs({{personal.birthDate, {QStringLiteral("Nascimento:"), day(p.birthDate)}},
           {personal.sex, {QStringLiteral("Sexo:"), p.sex}}},
          {stop});
    pairs({{true, {QStringLiteral("Naturalidade:"), p.birthplace}},
           {personal.maritalStatus, {QStringLiteral("Estado Civil:"), core::printedMaritalStatus(r)}}},
          {stop});
    identity.push_back(fields({{QStringLiteral("Telefone:"),
                                joined({p.phone1.printed(), p.phone2.printed()}, QStringLiteral(" / "))}}));
    identity.push_back(fields({{QStringLiteral("Email:"), p.email}}));
    pairs({{personal.fullAddress, {QStringLiteral("Rua:"), a.street}},
           {personal.fullAddress, {QStringLiteral("Número:"), a.number}}},
          {stop});
    pairs({{personal.fullAddress, {QStringLiteral("Complemento:"), a.complement}}}, {});
    pairs({{personal.fullAddress, {QStringLiteral("Bairro:"), a.neighbourhood}},
           {true, {QStringLiteral("Cidade:"), a.city}},
           {true, {QStringLiteral("U.F.:"), a.state}}},
          personal.fullAddress ? QList<double>{width * 0.45, width * 0.8} : QList<double>{width * 0.35});
    for (Paragraph& line : identity)
        line.spaceAfter = 3;
    const Picture photo = personal.photo ? pictureOf(r.photo, kClassicPhoto) : Picture();
    if (photo.isEmpty()) {
        for (Paragraph& line : identity)
            b.add(line);
    } else {
        Columns c;
        c.left = std::move(identity);
        Paragraph pic;
        pic.picture = photo;
        c.right.push_back(pic);
        c.rightWidth = kClassicPhoto.width() + 12;
        b.add(std::move(c));
    }

    // The profile, when anything of it is filled: the summary, then the web addresses.
    const core::Profile& profile = r.profile;
    std::vector<Paragraph> profileLines;
    for (const QString& part : summaryParagraphs(profile)) {
        Paragraph summary;
        summary.runs << run(part);
        summary.spaceAfter = 3;
        profileLines.push_back(summary);
    }
    field(profileLines, QStringLiteral("LinkedIn:"), core::printedLink(profile.linkedin));
    field(profileLines, QStringLiteral("Site ou portfólio:"), core::printedLink(profile.website));
    if (!profileLines.empty()) {
        b.add(heading(QStringLiteral("Perfil"), style));
        for (Paragraph& l : profileLines)
            b.add(l);
    }

    bool headed = false;
    for (const core::Job& job : r.jobs) {
        if (job.company.isEmpty())
            continue;
        if (!headed)
            b.add(heading(QStringLiteral("Experiências Profissionais"), style));
        std::vector<Paragraph> lines;
        field(lines, QStringLiteral("Nome da Empresa:"), job.company);
        field(lines, QStringLiteral("Cargo que ocupava:"), job.position);
        if (form == Form::Text)
            field(lines, QStringLiteral("Período:"),
                  job.exitShown ? monthYear(job.entry) + QStringLiteral(" – ") + monthYear(job.exit)
                                : QStringLiteral("desde ") + monthYear(job.entry));
        else if (job.exitShown)
            lines.push_back(fields(
                {{QStringLiteral("Admissão:"), day(job.entry)}, {QStringLiteral("Demissão:"), day(job.exit)}},
                {half * 0.6}));
        else
            field(lines, QStringLiteral("Admissão:"), day(job.entry));
        field(lines, QStringLiteral("Telefone:"), job.phone.printed());
        field(lines, QStringLiteral("Observações:"), job.remark);
        lines.front().opensBlock = true;
        lines.front().spaceBefore = headed ? 8 : 0;
        headed = true;
        for (Paragraph& l : lines)
            b.add(l);
    }

    if (!r.schooling.level.isEmpty()) {
        b.add(heading(QStringLiteral("Escolaridade"), style));
        std::vector<Paragraph> lines;
        field(lines, QStringLiteral("Escolaridade:"), r.schooling.level);
        field(lines, QStringLiteral("Descrição:"), r.schooling.course);
        field(lines, QStringLiteral("Escola / Instituto:"), r.schooling.school);
        for (Paragraph& l : lines)
            b.add(l);
    }

    headed = false;
    for (const core::Course& course : r.courses) {
        if (course.name.isEmpty())
            continue;
        if (!headed)
            b.add(heading(QStringLiteral("Cursos"), style));
        std::vector<Paragraph> lines;
        field(lines, QStringLiteral("Descrição do Curso:"), course.name);
        field(lines, QStringLiteral("Observações:"), course.remark);
        field(lines, QStringLiteral("Escola / Instituto:"), course.school);
        field(lines, QStringLiteral("Duração do Curso:"), course.duration);
        lines.front().opensBlock = true;
        lines.front().spaceBefore = headed ? 8 : 0;
        headed = true;
        for (Paragraph& l : lines)
            b.add(l);
    }

    std::vector<Paragraph> languages;
    field(languages, QStringLiteral("Idiomas:"), core::printedLanguages(profile).join(QStringLiteral(" · ")));
    field(languages, QStringLiteral("Habilidades:"), core::printedSkills(profile).join(QStringLiteral(", ")));
    if (!languages.empty()) {
        b.add(heading(QStringLiteral("Idiomas e Habilidades"), style));
        for (Paragraph& l : languages)
            b.add(l);
    }

    // The voter card goes with the work book, the taxpayer number with the identity card.
    const core::Documents& docs = r.documents;
    std::vector<Paragraph> info;
    if (personal.documents && !docs.workCard.isEmpty())
        info.push_back(fields({{QStringLiteral("Carteira Profissional:"), docs.workCard},
                               {QStringLiteral("Titulo Eleitoral:"), docs.voterCard}},
                              {half}));
    if (personal.documents && !docs.rg.isEmpty())
        info.push_back(
            fields({{QStringLiteral("R.G.:"), docs.rg}, {QStringLiteral("C.P.F.:"), docs.cpf}}, {half}));
    field(info, QStringLiteral("Cargo Pretendido:"), r.positionSought);
    field(info, QStringLiteral("Salário Pretendido:"), r.salarySought);
    if (!info.empty()) {
        b.add(heading(QStringLiteral("Informações Adicionais"), style));
        for (Paragraph& l : info) {
            l.spaceAfter = 3;
            b.add(l);
        }
    }

    if (const QString sentence = core::closingSentence(r); !sentence.isEmpty()) {
        Paragraph s;
        s.centred = true;
        s.opensBlock = true;
        s.ruleAbove = true;
        s.spaceBefore = 18;
        s.runs << run(sentence);
        b.add(s);
    }
}

// ---- Moderno: the name first, then sections of short lines ---------------------------------

Run secondary(const QString& text, double size)
{
    Run r = run(text);
    r.size = size;
    r.colour = kSecondary;
    return r;
}

Paragraph line(const Run& r, double spaceBefore = 0)
{
    Paragraph p;
    p.runs << r;
    p.spaceBefore = spaceBefore;
    return p;
}

void describeModern(const core::Resume& r, const Style& style, Form form, Document& d)
{
    Builder b(d);
    const core::Person& p = r.person;
    const double width = d.textWidth();

    // The header: name, position sought, one contact line (with the web addresses), the street
    // address when the person lets it out (else the contact line names the city), and one
    // personal line of what the person lets out.
    const core::PersonalData personal = style.personalData();
    std::vector<Paragraph> header;
    Run name = run(p.name, true);
    name.size = 20;
    name.accent = true;
    name.colour = d.accentColour;
    Paragraph nameLine = line(name);
    nameLine.kind = Paragraph::Kind::Title;
    nameLine.opensBlock = true;
    header.push_back(nameLine);
    if (!r.positionSought.isEmpty())
        header.push_back(line(secondary(r.positionSought, 12), 2));
    const core::Address& a = p.address;
    const QString place = personal.fullAddress ? QString() : joined({a.city, a.state}, QStringLiteral("/"));
    if (const QString contact =
            joined({p.phone1.shortPrinted(), p.phone2.shortPrinted(), p.email, place,
                    core::printedLink(r.profile.linkedin), core::printedLink(r.profile.website)});
        !contact.isEmpty())
        header.push_back(line(secondary(contact, 9), 8));
    if (personal.fullAddress)
        if (const QString street = joined({joined({a.street, a.number, a.complement}, QStringLiteral(", ")),
                                           a.neighbourhood, joined({a.city, a.state}, QStringLiteral("/"))},
                                          QStringLiteral(" – "));
            !street.isEmpty())
            header.push_back(line(secondary(street, 9), 3));
    if (const QString personalLine = joined(
            {personal.birthDate ? titled(QStringLiteral("Nascimento:"), day(p.birthDate)) : QString(),
             personal.sex ? titled(QStringLiteral("Sexo:"), p.sex) : QString(),
             personal.maritalStatus ? titled(QStringLiteral("Estado civil:"), core::printedMaritalStatus(r))
                                    : QString(),
             titled(QStringLiteral("Naturalidade:"), p.birthplace)});
        !personalLine.isEmpty())
        header.push_back(line(secondary(personalLine, 9), 3));
    const Picture photo = personal.photo ? pictureOf(r.photo, kModernPhoto) : Picture();
    if (photo.isEmpty()) {
        for (Paragraph& l : header)
            b.add(l);
    } else {
        Columns c;
        c.left = std::move(header);
        Paragraph pic;
        pic.picture = photo;
        c.right.push_back(pic);
        c.rightWidth = kModernPhoto.width() + 14;
        b.add(std::move(c));
    }

    // The summary under the header, without a heading.
    bool opened = false;
    for (const QString& part : summaryParagraphs(r.profile)) {
        Paragraph summary = line(run(part), opened ? 3 : 8);
        summary.opensBlock = !opened;
        opened = true;
        b.add(summary);
    }

    bool headed = false;
    for (const size_t index : core::jobsNewestFirst(r)) {
        const core::Job& job = r.jobs[index];
        if (!headed)
            b.add(heading(QStringLiteral("Experiência Profissional"), style));
        // No exit date printed means the job goes on, or that its end was not given.
        const QString period = job.exitShown
                                   ? monthYear(job.entry) + QStringLiteral(" – ") + monthYear(job.exit)
                                   : QStringLiteral("desde ") + monthYear(job.entry);
        Run position = run(job.position.isEmpty() ? job.company : job.position, true);
        position.size = 10.5;
        Paragraph first;
        first.opensBlock = true;
        first.spaceBefore = headed ? 8 : 0;
        first.runs << position << run(QStringLiteral("\t")) << secondary(period, 9.5);
        first.tabs << TabStop{width, true};
        b.add(first);
        if (const QString company = joined({job.position.isEmpty() ? QString() : job.company,
                                            titled(QStringLiteral("Tel."), job.phone.shortPrinted())});
            !company.isEmpty())
            b.add(line(secondary(company, 10), 1));
        if (!job.remark.isEmpty()) {
            Run remark = run(job.remark);
            remark.size = 9.5;
            b.add(line(remark, 3));
        }
        headed = true;
    }
    Q_UNUSED(form);

    const core::Schooling& s = r.schooling;
    if (!s.level.isEmpty()) {
        b.add(heading(QStringLiteral("Formação"), style));
        Run level = run(joined({s.level, s.course}, QStringLiteral(" – ")), true);
        level.size = 10.5;
        Paragraph first = line(level);
        first.opensBlock = true;
        b.add(first);
        if (!s.school.isEmpty())
            b.add(line(secondary(s.school, 10), 1));
    }

    headed = false;
    for (const core::Course& course : r.courses) {
        if (course.name.isEmpty())
            continue;
        if (!headed)
            b.add(heading(QStringLiteral("Cursos"), style));
        Paragraph first = line(run(course.name, true), headed ? 6 : 0);
        first.opensBlock = true;
        if (const QString detail = joined({course.school, course.duration}); !detail.isEmpty())
            first.runs << secondary(QStringLiteral("  ·  ") + detail, 10);
        b.add(first);
        if (!course.remark.isEmpty()) {
            Run remark = run(course.remark);
            remark.size = 9.5;
            b.add(line(remark, 2));
        }
        headed = true;
    }

    // Languages and skills, each a section of one line.
    const std::pair<QString, QString> lists[] = {
        {QStringLiteral("Idiomas"), core::printedLanguages(r.profile).join(QStringLiteral(" · "))},
        {QStringLiteral("Habilidades"), core::printedSkills(r.profile).join(QStringLiteral(" · "))},
    };
    for (const auto& [title, text] : lists) {
        if (text.isEmpty())
            continue;
        b.add(heading(title, style));
        Paragraph l = line(run(text));
        l.opensBlock = true;
        b.add(l);
    }

    // The salary and the documents, each only when filled; the voter card goes with the work
    // book and the taxpayer number with the identity card.
    const core::Documents& docs = r.documents;
    QStringList info;
    info << titled(QStringLiteral("Salário Pretendido:"), r.salarySought);
    if (personal.documents && !docs.workCard.isEmpty())
        info << joined({titled(QStringLiteral("Carteira Profissional:"), docs.workCard),
                        titled(QStringLiteral("Título Eleitoral:"), docs.voterCard)});
    if (personal.documents && !docs.rg.isEmpty())
        info << joined(
            {titled(QStringLiteral("R.G.:"), docs.rg), titled(QStringLiteral("C.P.F.:"), docs.cpf)});
    info.removeAll(QString());
    if (!info.isEmpty()) {
        b.add(heading(QStringLiteral("Informações Adicionais"), style));
        for (qsizetype i = 0; i < info.size(); ++i) {
            Paragraph l = line(run(info[i]), i ? 3 : 0);
            l.opensBlock = i == 0;
            b.add(l);
        }
    }

    if (const QString sentence = core::closingSentence(r); !sentence.isEmpty()) {
        Run italic = secondary(sentence, 10);
        italic.italic = true;
        Paragraph l = line(italic, 22);
        l.opensBlock = true;
        b.add(l);
    }
}

// A text as the documents can hold it: XML 1.0 takes no control character, and a tab or a
// line break typed into a field would act as the layout's own. Controls that space (tab, line
// breaks, vertical tab) become a blank; the other controls, lone surrogates and non-characters go.
void clean(QString& text)
{
    const auto unfit = [](QChar c) {
        return c.category() == QChar::Other_Control || c.isNonCharacter() || c.isSurrogate();
    };
    if (std::none_of(text.cbegin(), text.cend(), unfit))
        return;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            const char32_t code = QChar::surrogateToUcs4(c, text[i + 1]);
            if (!QChar::isNonCharacter(code))
                out += QStringView(text).mid(i, 2);
            ++i;
        } else if (c.category() == QChar::Other_Control && c.isSpace()) {
            out += u' ';
        } else if (!unfit(c)) {
            out += c;
        }
    }
    text = out;
}

core::Resume cleaned(core::Resume r)
{
    core::Person& p = r.person;
    for (QString* t : {&p.name,
                       &p.sex,
                       &p.maritalStatus,
                       &p.email,
                       &p.birthplace,
                       &p.address.street,
                       &p.address.number,
                       &p.address.complement,
                       &p.address.neighbourhood,
                       &p.address.city,
                       &p.address.state,
                       &r.schooling.level,
                       &r.schooling.course,
                       &r.schooling.school,
                       &r.documents.rg,
                       &r.documents.cpf,
                       &r.documents.workCard,
                       &r.documents.voterCard,
                       &r.positionSought,
                       &r.profile.skills,
                       &r.profile.linkedin,
                       &r.profile.website,
                       &r.salarySought,
                       &r.ownSentence})
        clean(*t);
    for (core::Job& j : r.jobs)
        for (QString* t : {&j.company, &j.position, &j.remark})
            clean(*t);
    for (core::Language& l : r.profile.languages)
        for (QString* t : {&l.language, &l.level})
            clean(*t);
    // The summary keeps its line breaks, which part its paragraphs; the rest is cleaned.
    QString breaks = r.profile.summary;
    breaks.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    breaks.replace(u'\r', u'\n');
    breaks.replace(QChar::LineSeparator, u'\n');
    QStringList summary = breaks.split(u'\n');
    for (QString& part : summary)
        clean(part);
    r.profile.summary = summary.join(u'\n');
    for (core::Course& c : r.courses)
        for (QString* t : {&c.name, &c.remark, &c.school, &c.duration})
            clean(*t);
    return r;
}

} // namespace

QString closingSentence(const core::Resume& resume) { return core::closingSentence(resume); }

Face faceFor(const QString& lettering)
{
    const QString model = lettering.isEmpty() ? QStringLiteral("Arial") : lettering;
    // The faces our setup installs for each lettering model, as the PDF embeds them.
    static const std::pair<const char*, const char*> kFaces[] = {
        {"Arial", "Liberation Sans"},
        {"MS Sans Serif", "Liberation Sans"},
        {"Monotype Corsiva", "TeX Gyre Chorus"},
        {"Brush Script MT", "Kaushan Script"},
    };
    for (const auto& [name, face] : kFaces)
        if (model.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return Face{QString::fromLatin1(face), QString::fromLatin1(name)};
    return Face{model, model};
}

bool isScriptFace(const QString& lettering)
{
    return lettering.compare(QLatin1String("Monotype Corsiva"), Qt::CaseInsensitive) == 0 ||
           lettering.compare(QLatin1String("Brush Script MT"), Qt::CaseInsensitive) == 0;
}

QString Paragraph::text() const
{
    QString t;
    for (const Run& r : runs)
        t += r.text;
    return t;
}

Document describe(const core::Resume& typed, const Style& style, Form form)
{
    const core::Resume resume = cleaned(typed);
    Document d;
    d.title = QStringLiteral("Currículo de ") + resume.person.name;
    d.author = resume.person.name;
    d.accent = faceFor(style.lettering);
    const QColor colour = style.colour.isValid() ? style.colour : QColor(Qt::black);
    d.accentColour = colour;
    if (style.layout == Layout::Moderno) {
        // The body stays in a plain face when the lettering is a script, and dark in any colour.
        d.body = isScriptFace(style.lettering) ? faceFor(QStringLiteral("Arial")) : d.accent;
        describeModern(resume, style, form, d);
    } else {
        // The classic form takes the lettering and the colour everywhere.
        d.body = d.accent;
        d.textColour = colour;
        describeClassic(resume, style, form, d);
    }
    return d;
}

} // namespace exports
