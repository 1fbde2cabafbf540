/*
 * Converts a résumé to and from the JSON Resume format. Writing fills the format's sections
 * through Writer, which keeps keys in a fixed order and indentation, and embeds the data file's
 * own object under meta.sovranel. Reading parses and bounds the file, then either reads
 * meta.sovranel as the data file itself or maps the format's fields to the data file's keys in a
 * DataObject that records each key's path in the file. Both routes end in core::readResume, whose
 * messages are renamed to those paths. What the form has no place for is gathered in notFitted,
 * and every refusal is a core::DataFileError thrown by refuse.
 */
#include "export/JsonResume.h"

#include "export/Document.h"

#include "core/PhotoFile.h"
#include "core/Printed.h"
#include "core/Text.h"
#include "core/WebAddress.h"
#include "image/PictureHeader.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace exports {
namespace {

// The schema the file follows, for the tools that check what they read.
const char kSchemaUrl[] = "https://raw.githubusercontent.com/jsonresume/resume-schema/v1.0.0/schema.json";

// The format's own sections, in its order. A data file never has a key of these names.
const std::array<QLatin1String, 14> kSections = {
    QLatin1String("$schema"),      QLatin1String("basics"),       QLatin1String("work"),
    QLatin1String("volunteer"),    QLatin1String("education"),    QLatin1String("awards"),
    QLatin1String("certificates"), QLatin1String("publications"), QLatin1String("skills"),
    QLatin1String("languages"),    QLatin1String("interests"),    QLatin1String("references"),
    QLatin1String("projects"),     QLatin1String("meta")};

// The sections the form has no place for, as the message names them.
const std::pair<const char*, const char*> kForeignSections[] = {
    {"volunteer", "trabalho voluntário"}, {"awards", "prêmios"},         {"publications", "publicações"},
    {"interests", "interesses"},          {"references", "referências"}, {"projects", "projetos"},
};

// A photo is a few centimetres on the page (the form's own bounds).
constexpr int kMaxPhotoSide = 20'000;
// A square photo meets the pixel bound before the side bound: 8000 by 7000 is 56 million pixels
// and is refused though each side is under 20,000.
constexpr qint64 kMaxPhotoPixels = 50'000'000;

// Throws and never returns, so callers need no value after it; the message is kept as UTF-8.
[[noreturn]] void refuse(const QString& why) { throw core::DataFileError(why.toStdString()); }

// The message starts with chave "key": , the form DataObject::renamed looks for when it swaps a
// data file key for its path in the file.
[[noreturn]] void refuse(const QString& key, const QString& why)
{
    refuse(QStringLiteral("chave \"%1\": %2").arg(key, why));
}

// Puts a text in double quotes, cut to max characters with an ellipsis: a 75-character address
// shows its first 60 and then the ellipsis.
QString quoted(const QString& text, int max = 60)
{
    return QLatin1Char('"') + (text.size() > max ? text.left(max) + QStringLiteral("…") : text) +
           QLatin1Char('"');
}

// Names of entries left out, as a message lists them: a file of a thousand skills still
// makes a message that fits on the screen.
QString listed(const QStringList& names)
{
    // With 13 names the message shows the first ten and ends with " e mais 3".
    constexpr qsizetype kShown = 10;
    if (names.size() <= kShown)
        return names.join(QStringLiteral(", "));
    return names.first(kShown).join(QStringLiteral(", ")) +
           QStringLiteral(" e mais %1").arg(names.size() - kShown);
}

// Writes JSON with two spaces a level, the keys in the order given, so that the file reads as
// the format's documentation lists it.
class Writer {
  public:
    // Writes the key (none inside an array or at the top) and the opening bracket, and opens a
    // level with nothing in it yet.
    void begin(const char* key, char bracket)
    {
        item(key);
        m_out += bracket;
        m_empty.push_back(true);
    }
    // The level is closed before the line break, so the closing bracket is indented like its
    // opener; a level that got nothing reads {} or [] on one line.
    void end(char bracket)
    {
        const bool empty = m_empty.back();
        m_empty.pop_back();
        if (!empty)
            newline();
        m_out += bracket;
    }
    // Writes the value escaped as a JSON string, even when it is empty.
    void string(const char* key, const QString& value)
    {
        item(key);
        core::appendJsonString(m_out, value);
    }
    // Texts left out when empty: an entry the person did not fill is no entry.
    void text(const char* key, const QString& value)
    {
        if (!value.isEmpty())
            string(key, value);
    }
    void boolean(const char* key, bool value)
    {
        item(key);
        m_out += value ? "true" : "false";
    }
    // A whole JSON value written elsewhere in the same layout, moved to this level.
    void raw(const char* key, QByteArray value)
    {
        // The value begins right after the key; each later line gets the current indent added, two
        // spaces per open level. A value ending in a line break would leave an empty indented line
        // before the closing bracket, which is why ownObject strips its trailing ones.
        item(key);
        m_out += value.replace('\n', "\n" + QByteArray(int(m_empty.size()) * 2, ' '));
    }
    // Moves the text out, adding the final line break; the Writer holds nothing afterwards.
    QByteArray take() { return std::move(m_out) + '\n'; }

  private:
    // Each item but the first of its level is preceded by a comma, and every item inside a level
    // starts a new indented line; at the top, with no level open, nothing is added.
    void item(const char* key)
    {
        if (!m_empty.empty()) {
            if (!m_empty.back())
                m_out += ',';
            m_empty.back() = false;
            newline();
        }
        if (key) {
            core::appendJsonString(m_out, QString::fromUtf8(key));
            m_out += ": ";
        }
    }
    // Indents by the number of open levels: inside basics, which sits inside the top object, a key
    // gets four spaces.
    void newline()
    {
        m_out += '\n';
        m_out += QByteArray(int(m_empty.size()) * 2, ' ');
    }

    QByteArray m_out;
    std::vector<bool> m_empty; // per open object or array: nothing written in it yet
};

// Qt::ISODate gives "2019-03-01", the form the format's dates take.
QString isoDate(const QDate& d) { return d.toString(Qt::ISODate); }

// The MIME type for the data URI: the photo's stated format in lower case, else the one its bytes
// show, with "jpg" spelled "jpeg". "JPG" gives image/jpeg, "PNG" image/png, and when nothing is
// known image/jpeg.
QByteArray mimeOf(const core::Photo& photo)
{
    QByteArray kind = photo.format.toLower();
    if (kind.isEmpty())
        kind = core::commonPictureFormat(photo.bytes);
    if (kind == "jpg")
        kind = "jpeg";
    return "image/" + (kind.isEmpty() ? QByteArray("jpeg") : kind);
}

// "Rua, número, complemento - bairro", as an envelope reads in Brazil.
QString addressLine(const core::Address& a)
{
    // Example: street "Rua A", number "10", no complement, neighbourhood "Centro" gives "Rua A, 10
    // - Centro"; with only the neighbourhood it is just "Centro".
    QStringList parts;
    for (const QString& p : {a.street, a.number, a.complement})
        if (!p.isEmpty())
            parts << p;
    QString line = parts.join(QStringLiteral(", "));
    if (!a.neighbourhood.isEmpty())
        line += (line.isEmpty() ? QString() : QStringLiteral(" - ")) + a.neighbourhood;
    return line;
}

// meta.sovranel: the data file's object as the data file writes it (the dates' marks and the
// profile among its keys), less the photo, which basics.image holds whole.
QByteArray ownObject(const core::Resume& r)
{
    // The photo is cleared on a copy, leaving the caller's résumé as it was.
    core::Resume withoutPhoto = r;
    withoutPhoto.photo = {};
    QByteArray data = core::writeResume(withoutPhoto);
    // Trailing line breaks are dropped so that Writer::raw leaves no empty indented line.
    while (data.endsWith('\n'))
        data.chop(1);
    return data;
}

// ---- reading ----

// Where a value of the file goes in the data file's object, and what its key is called in
// messages (the path in the JSON Resume).
class DataObject {
  public:
    // Stores the value under the data file's key and remembers where in the JSON Resume it came
    // from; a second put of the same key replaces both.
    void put(const QString& key, const QJsonValue& value, const QString& path)
    {
        m_object.insert(key, value);
        m_paths.insert(key, path);
    }
    const QJsonObject& object() const { return m_object; }
    // The data reader's message with the form's key named by its place in this file.
    QString renamed(const QString& message) const
    {
        const QLatin1String prefix("chave \"");
        if (!message.startsWith(prefix))
            return message;
        const qsizetype end = message.indexOf(u'"', prefix.size());
        const QString key = message.mid(prefix.size(), end - prefix.size());
        const QString path = m_paths.value(key, key);
        return prefix + path + message.mid(end);
    }

  private:
    QJsonObject m_object;
    QHash<QString, QString> m_paths;
};

// The photo's bytes as the caller's check takes them; without a check, what their header says
// must be a picture within the photo's bounds.
core::Photo headerChecked(const core::PhotoInput& input)
{
    // The format is found from the bytes, never from a name; bytes that are no known picture, or
    // whose header gives no size or an empty one, are refused.
    const QByteArray format = core::commonPictureFormat(input.bytes);
    const image::Header header = image::readHeader(input.bytes);
    if (format.isEmpty() || header.kind == image::Kind::Unknown || !header.size.isValid() ||
        header.size.isEmpty())
        throw std::runtime_error("o conteúdo não é uma imagem JPEG, PNG, BMP, GIF ou WebP");
    // The bounds come from the header alone, including the check of the decoding cost, so an
    // oversized picture is refused before anything is decoded.
    if (header.size.width() > kMaxPhotoSide || header.size.height() > kMaxPhotoSide ||
        header.pixels() > kMaxPhotoPixels || !image::decodingCostBounded(header))
        throw std::runtime_error("a imagem é grande demais para ser usada como foto");
    // The bytes are kept as given, with the format upper-cased.
    return {input.bytes, format.toUpper()};
}

// Applies the caller's photo check, or the header check when there is none, and turns any
// exception it throws into a refusal naming the key, with its full stop removed.
core::Photo checked(const core::PhotoCheck& check, const core::PhotoInput& input, const QString& key)
{
    // The file size is checked first, so an oversized photo is refused without being looked at.
    if (input.bytes.size() > core::kMaxPhotoFileBytes)
        refuse(key, core::withoutFullStop(core::photoFileTooLargeMessage(input.name, input.bytes.size())));
    try {
        return check ? check(input) : headerChecked(input);
    } catch (const std::exception& e) {
        refuse(key, core::withoutFullStop(QString::fromUtf8(e.what())));
    }
}

// basics.image: a data URI is the photo. An address on the web is not fetched (the import
// reads the file alone), so it is listed as not taken.
std::optional<core::Photo> photoOf(const QJsonValue& v, const core::PhotoCheck& check, QStringList& notFitted)
{
    // Absent, null or blank means no photo; a value that is not a string is refused.
    const QString key = QStringLiteral("basics.image");
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    if (!v.isString())
        refuse(key, QStringLiteral("esperava um texto entre aspas"));
    const QString uri = v.toString().trimmed();
    if (uri.isEmpty())
        return std::nullopt;
    // The scheme is matched ignoring case, so "DATA:" counts too.
    if (!uri.startsWith(QLatin1String("data:"), Qt::CaseInsensitive)) {
        notFitted << QStringLiteral("a foto em %1 (o Sovranel só importa uma foto contida no arquivo)")
                         .arg(quoted(uri));
        return std::nullopt;
    }
    // The part before the first comma is the media type and must end in ";base64":
    // "data:image/png;base64,…" passes, while "data:image/png,…" or a URI without a comma is
    // refused.
    const qsizetype comma = uri.indexOf(u',');
    const QString header = uri.mid(5, comma - 5);
    if (comma < 0 || !header.endsWith(QLatin1String(";base64"), Qt::CaseInsensitive))
        refuse(key, QStringLiteral("a foto não está em base64 (data:image/jpeg;base64,…)"));
    // Decoding stops at any character outside base64, and an empty result is refused as well.
    const auto decoded = QByteArray::fromBase64Encoding(QStringView(uri).mid(comma + 1).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty())
        refuse(key, QStringLiteral("a foto não está em base64 válido"));
    // The decoded bytes then go through the same size and picture checks as any photo, named
    // "foto" in their messages.
    return checked(check, core::PhotoInput{*decoded, QStringLiteral("foto"), {}, {}}, key);
}

// The sections no form page holds, each listed with the names of its entries.
void listForeignSections(const QJsonObject& file, QStringList& notFitted)
{
    // Each section is listed once; an absent, null or empty one is skipped.
    for (const auto& [key, name] : kForeignSections) {
        const QJsonValue v = file.value(QLatin1String(key));
        if (v.isUndefined() || v.isNull() || (v.isArray() && v.toArray().isEmpty()))
            continue;
        QStringList names;
        // Each entry gives the first of name, language, organization or title that it holds; an
        // entry that is not an object names nothing, and the section is still listed. Example:
        // "awards" with one entry titled "Prêmio X" gives "prêmios (awards): Prêmio X".
        for (const QJsonValue& entry : v.toArray()) {
            const QJsonObject o = entry.toObject();
            for (const char* field : {"name", "language", "organization", "title"})
                if (const QString s = o.value(QLatin1String(field)).toString(); !s.isEmpty()) {
                    names << s;
                    break;
                }
        }
        notFitted << QString::fromUtf8(name) + QStringLiteral(" (%1)").arg(QLatin1String(key)) +
                         (names.isEmpty() ? QString() : QStringLiteral(": ") + listed(names));
    }
    // Then every top-level key the format does not define is listed as a section of its own.
    for (auto it = file.begin(); it != file.end(); ++it)
        if (std::find(kSections.begin(), kSections.end(), it.key()) == kSections.end())
            notFitted << QStringLiteral("a seção %1").arg(quoted(it.key()));
}

// An object's keys that were not taken and hold something, as "chave1, chave2".
QStringList leftOver(const QJsonObject& o, std::initializer_list<const char*> taken)
{
    QStringList keys;
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (std::any_of(taken.begin(), taken.end(),
                        [&](const char* t) { return it.key() == QLatin1String(t); }))
            continue;
        const QJsonValue v = it.value();
        // Booleans and numbers always count as filled, false and 0 included; null, "", [] and {}
        // do not.
        const bool empty = v.isNull() || (v.isString() && v.toString().isEmpty()) ||
                           (v.isArray() && v.toArray().isEmpty()) || (v.isObject() && v.toObject().isEmpty());
        if (!empty)
            keys << it.key();
    }
    return keys;
}

void listLeftOver(const QJsonObject& o, std::initializer_list<const char*> taken, const QString& what,
                  QStringList& notFitted)
{
    // Nothing is added when every key was taken or empty: "do endereço: postalCode" appears only
    // when that key holds something.
    if (const QStringList keys = leftOver(o, taken); !keys.isEmpty())
        notFitted << QStringLiteral("%1: %2").arg(what, keys.join(QStringLiteral(", ")));
}

// "YYYY-MM" and "YYYY" on their first day; anything else as it is, for the data reader to judge.
QJsonValue dateValue(const QJsonValue& v)
{
    // A number or other non-string passes unchanged, for the reader to refuse.
    if (!v.isString())
        return v;
    const QString s = v.toString().trimmed();
    // Only the length and the dash are checked, not the digits. Since the result has the form
    // YYYY-MM-DD, comparing the texts orders the dates, which the sort of the jobs relies on.
    if (s.size() == 7 && s[4] == u'-')
        return s + QStringLiteral("-01");
    if (s.size() == 4)
        return s + QStringLiteral("-01-01");
    return s;
}

// A value counts as given unless absent, null or a string of blanks; false, 0 and objects count.
bool given(const QJsonValue& v)
{
    return !v.isUndefined() && !v.isNull() && !(v.isString() && v.toString().trimmed().isEmpty());
}

// Example: an entry with name "Loja" and position "Vendedor", asked for name and position, gives
// "Loja – Vendedor" in quotes; only string values are used, and with none it reads "sem nome".
QString entryName(const QJsonObject& o, std::initializer_list<const char*> keys)
{
    QStringList parts;
    for (const char* k : keys)
        if (const QString s = o.value(QLatin1String(k)).toString(); !s.isEmpty())
            parts << s;
    return parts.isEmpty() ? QStringLiteral("sem nome") : quoted(parts.join(QStringLiteral(" – ")));
}

// The schooling levels the form lists, and the names schools use today for the same levels.
QString schoolingLevel(const QString& studyType)
{
    static const std::pair<const char*, const char*> kNames[] = {
        {"1º Grau Incompleto", "1º Grau Incompleto"},
        {"1º Grau Completo", "1º Grau Completo"},
        {"2º Grau Incompleto", "2º Grau Incompleto"},
        {"2º Grau Completo", "2º Grau Completo"},
        {"3º Grau Incompleto", "3º Grau Incompleto"},
        {"3º Grau Completo", "3º Grau Completo"},
        {"Formação Superior", "Formação Superior"},
        {"Ensino Fundamental Incompleto", "1º Grau Incompleto"},
        {"Ensino Fundamental Completo", "1º Grau Completo"},
        {"Ensino Fundamental", "1º Grau Completo"},
        {"Ensino Médio Incompleto", "2º Grau Incompleto"},
        {"Ensino Médio Completo", "2º Grau Completo"},
        {"Ensino Médio", "2º Grau Completo"},
        {"Ensino Superior Incompleto", "3º Grau Incompleto"},
        {"Superior Incompleto", "3º Grau Incompleto"},
        {"Ensino Superior Completo", "3º Grau Completo"},
        {"Superior Completo", "3º Grau Completo"},
    };
    // Spaces are collapsed and case ignored, but the whole text must match: "ensino  médio" finds
    // "2º Grau Completo", while "Ensino Médio Técnico" finds nothing and the caller names it.
    const QString wanted = studyType.simplified();
    for (const auto& [name, level] : kNames)
        if (wanted.compare(QString::fromUtf8(name), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(level);
    return QString();
}

// The U.F. for a region given by its abbreviation or its name.
QString stateOf(const QString& region)
{
    static const std::pair<const char*, const char*> kStates[] = {
        {"AC", "Acre"},
        {"AL", "Alagoas"},
        {"AP", "Amapá"},
        {"AM", "Amazonas"},
        {"BA", "Bahia"},
        {"CE", "Ceará"},
        {"DF", "Distrito Federal"},
        {"ES", "Espírito Santo"},
        {"GO", "Goiás"},
        {"MA", "Maranhão"},
        {"MT", "Mato Grosso"},
        {"MS", "Mato Grosso do Sul"},
        {"MG", "Minas Gerais"},
        {"PA", "Pará"},
        {"PB", "Paraíba"},
        {"PR", "Paraná"},
        {"PE", "Pernambuco"},
        {"PI", "Piauí"},
        {"RJ", "Rio de Janeiro"},
        {"RN", "Rio Grande do Norte"},
        {"RS", "Rio Grande do Sul"},
        {"RO", "Rondônia"},
        {"RR", "Roraima"},
        {"SC", "Santa Catarina"},
        {"SP", "São Paulo"},
        {"SE", "Sergipe"},
        {"TO", "Tocantins"},
    };
    // The two letters or the full name, in any case, give the abbreviation: "minas gerais" gives
    // "MG". A name must carry its accents as in the table.
    const QString wanted = region.simplified();
    for (const auto& [uf, name] : kStates)
        if (wanted.compare(QLatin1String(uf), Qt::CaseInsensitive) == 0 ||
            wanted.compare(QString::fromUtf8(name), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(uf);
    return QString();
}

// A language's level in the form's words: its own ("Avançado"), or the usual English ones.
QString levelOf(const QString& fluency)
{
    static const std::pair<const char*, const char*> levels[] = {{"básico", "Básico"},
                                                                 {"basic", "Básico"},
                                                                 {"beginner", "Básico"},
                                                                 {"elementary", "Básico"},
                                                                 {"intermediário", "Intermediário"},
                                                                 {"intermediate", "Intermediário"},
                                                                 {"avançado", "Avançado"},
                                                                 {"advanced", "Avançado"},
                                                                 {"fluente", "Fluente"},
                                                                 {"fluent", "Fluente"},
                                                                 {"nativo", "Nativo"},
                                                                 {"native", "Nativo"},
                                                                 {"native speaker", "Nativo"}};
    // Trimmed, lower-cased and matched whole: "Native Speaker" gives "Nativo", "AVANÇADO" gives
    // "Avançado", and "C1" gives nothing.
    const QString wanted = fluency.trimmed().toLower();
    for (const auto& [word, level] : levels)
        if (wanted == QString::fromUtf8(word))
            return QString::fromUtf8(level);
    return {};
}

// Every import ends here: the collected object goes through the data file reader, so the same
// field rules apply as to a data file, and a refusal's message names the key by its path in the
// JSON Resume.
core::Resume readData(const DataObject& data, const core::PhotoCheck& check)
{
    core::ReadOptions options;
    // Without a caller's check, photos are checked by their headers alone.
    options.checkPhoto = check ? check : core::PhotoCheck(headerChecked);
    try {
        // A photo path would be read beside the file, and an import reads the file alone: the
        // object holds no path (see the callers), so the folder is never used.
        return core::readResume(QJsonDocument(data.object()).toJson(QJsonDocument::Compact), QDir(), options);
    } catch (const core::DataFileError& e) {
        refuse(data.renamed(QString::fromUtf8(e.what())));
    }
}

// A file written by writeJsonResume: meta.sovranel is the data file's object and is read as it
// stands, so the format's own sections are not mapped, only listed when the form has no place for
// them.
JsonImport fromOwnData(const QJsonObject& file, const QJsonValue& ownValue, const core::PhotoCheck& check)
{
    if (!ownValue.isObject())
        refuse(QStringLiteral("meta.sovranel"), QStringLiteral("esperava um objeto"));
    const QJsonObject own = ownValue.toObject();
    DataObject data;
    for (auto it = own.begin(); it != own.end(); ++it) {
        const QString key = it.key();
        // Messages then name a key by its path, such as "meta.sovranel.edt_nome".
        data.put(key, it.value(), QStringLiteral("meta.sovranel.") + key);
    }
    // Only an embedded photo: a path would name a file beside one the import never had.
    if (data.object().value(QLatin1String("Image1")).isString())
        refuse(QStringLiteral("meta.sovranel.Image1"),
               QStringLiteral("a foto deve estar contida no arquivo"));

    JsonImport in;
    in.resume = readData(data, check);
    // With no Image1 key in the object the photo comes from basics.image, where writeJsonResume
    // puts it.
    if (!data.object().contains(QLatin1String("Image1")))
        if (const auto photo =
                photoOf(file.value(QLatin1String("basics")).toObject().value(QLatin1String("image")), check,
                        in.notFitted))
            in.resume.photo = *photo;
    // Sections another tool added afterwards have no place in the form either.
    listForeignSections(file, in.notFitted);
    return in;
}

// A job of the file with its index there, kept for the paths in messages, and its sort key.
struct WorkEntry {
    qsizetype index; // in the file
    QJsonObject job;
    QString sortKey; // the start date on its first day, "" for none
};

// A file from another tool: each field the form has is copied under the data file's key with its
// path, and each it lacks or that does not fit is named in notFitted. Nothing is read until the
// whole object is collected.
JsonImport fromForeign(const QJsonObject& file, const core::PhotoCheck& check)
{
    JsonImport in;
    QStringList& notFitted = in.notFitted;
    DataObject data;
    // Which jobs' entry and exit dates the file gave, by the job's place after sorting.
    std::array<bool, core::Resume::kJobs> entryMarks{}, exitMarks{};
    std::optional<core::Photo> photo;
    // An absent or null section reads as empty; one of the wrong type is refused.
    auto section = [&](const char* key, bool array) {
        const QJsonValue v = file.value(QLatin1String(key));
        if (!v.isUndefined() && !v.isNull() && (array ? !v.isArray() : !v.isObject()))
            refuse(QLatin1String(key),
                   array ? QStringLiteral("esperava uma lista") : QStringLiteral("esperava um objeto"));
        return v;
    };
    // Refuses an entry that is not an object, naming it by its place, such as "work[2]".
    auto objectAt = [](const QJsonValue& v, const QString& key) {
        if (!v.isObject())
            refuse(key, QStringLiteral("esperava um objeto"));
        return v.toObject();
    };

    // basics
    const QJsonObject basics = section("basics", false).toObject();
    // Copies a field as it stands, leaving its type to the reader; absent and null fields are left
    // out.
    auto take = [&](const QJsonObject& from, const char* field, const QString& key, const QString& path) {
        const QJsonValue v = from.value(QLatin1String(field));
        if (!v.isUndefined() && !v.isNull())
            data.put(key, v, path);
    };
    take(basics, "name", QStringLiteral("edt_nome"), QStringLiteral("basics.name"));
    take(basics, "label", QStringLiteral("edt_cargo"), QStringLiteral("basics.label"));
    take(basics, "email", QStringLiteral("edt_email"), QStringLiteral("basics.email"));
    if (const QJsonValue phone = basics.value(QLatin1String("phone")); given(phone)) {
        // A number of another country, or none the field can hold, stays out.
        const auto taken = phone.isString() ? core::Phone::normalise(phone.toString()) : std::nullopt;
        // Only a string that core::Phone::normalise accepts is taken, and in its normalised form.
        if (taken)
            data.put(QStringLiteral("edt_tel1"), taken->value(), QStringLiteral("basics.phone"));
        else
            notFitted << QStringLiteral("o telefone %1").arg(quoted(phone.toString()));
    }
    if (const QJsonValue summary = basics.value(QLatin1String("summary")); given(summary)) {
        if (!summary.isString())
            refuse(QStringLiteral("basics.summary"), QStringLiteral("esperava um texto entre aspas"));
        // The summary is the profile's; a longer one than the form holds is named, not cut.
        const QString s = summary.toString().trimmed();
        // Counted in characters: a summary longer than kMaxSummaryLength is named with its length
        // rather than cut.
        if (core::characterCount(s) <= core::kMaxSummaryLength)
            data.put(QStringLiteral("edt_resumo"), s, QStringLiteral("basics.summary"));
        else
            notFitted << QStringLiteral("o resumo (basics.summary, %1 caracteres; o formulário aceita %2)")
                             .arg(core::characterCount(s))
                             .arg(core::kMaxSummaryLength);
    }
    if (const QJsonValue url = basics.value(QLatin1String("url")); given(url)) {
        // Both a string and an address webAddress accepts are needed; otherwise the value is
        // named.
        if (const auto address = core::webAddress(url.toString()); url.isString() && address)
            data.put(QStringLiteral("edt_site"), *address, QStringLiteral("basics.url"));
        else
            notFitted << QStringLiteral("o endereço %1").arg(quoted(url.toString()));
    }
    if (basics.contains(QLatin1String("location"))) {
        // When location is present it must be an object.
        const QJsonObject location =
            objectAt(basics.value(QLatin1String("location")), QStringLiteral("basics.location"));
        take(location, "address", QStringLiteral("edt_rua"), QStringLiteral("basics.location.address"));
        take(location, "city", QStringLiteral("edt_cidade"), QStringLiteral("basics.location.city"));
        if (const QJsonValue region = location.value(QLatin1String("region")); given(region)) {
            if (const QString uf = stateOf(region.toString()); !uf.isEmpty())
                data.put(QStringLiteral("edt_uf"), uf, QStringLiteral("basics.location.region"));
            else
                notFitted << QStringLiteral("a região %1").arg(quoted(region.toString()));
        }
        // A missing country code is taken as Brazil; any code but BR, in any case, is named.
        if (const QJsonValue country = location.value(QLatin1String("countryCode"));
            given(country) && country.toString().compare(QLatin1String("BR"), Qt::CaseInsensitive) != 0)
            notFitted << QStringLiteral("o país %1").arg(quoted(country.toString()));
        listLeftOver(location, {"address", "city", "region", "countryCode"}, QStringLiteral("do endereço"),
                     notFitted);
    }
    photo = photoOf(basics.value(QLatin1String("image")), check, notFitted);
    // LinkedIn has a field of its own; other networks are named.
    QStringList otherProfiles;
    // A profiles value that is not a list reads as none.
    for (const QJsonValue& entry : basics.value(QLatin1String("profiles")).toArray()) {
        const QJsonObject profile = entry.toObject();
        const QString network = profile.value(QLatin1String("network")).toString();
        QString url = profile.value(QLatin1String("url")).toString();
        // With no url, a username is read as a LinkedIn one.
        if (url.isEmpty() && !profile.value(QLatin1String("username")).toString().isEmpty())
            url = QStringLiteral("linkedin.com/in/") + profile.value(QLatin1String("username")).toString();
        const auto address = core::webAddress(url);
        // The first LinkedIn profile with a usable address fills the field; later ones and other
        // networks are named.
        if (network.compare(QLatin1String("LinkedIn"), Qt::CaseInsensitive) == 0 && address &&
            !data.object().contains(QLatin1String("edt_linkedin")))
            data.put(QStringLiteral("edt_linkedin"), *address, QStringLiteral("basics.profiles"));
        else
            otherProfiles << entryName(profile, {"network"});
    }
    if (!otherProfiles.isEmpty())
        notFitted << QStringLiteral("os perfis (profiles): %1").arg(listed(otherProfiles));
    listLeftOver(basics,
                 {"name", "label", "email", "phone", "summary", "url", "location", "image", "profiles"},
                 QStringLiteral("dos dados pessoais"), notFitted);

    // work: the five newest by start date, the newest on the first page
    std::vector<WorkEntry> work;
    const QJsonArray jobs = section("work", true).toArray();
    for (qsizetype i = 0; i < jobs.size(); ++i) {
        const QJsonObject job = objectAt(jobs[i], QStringLiteral("work[%1]").arg(i));
        const QJsonValue start = dateValue(job.value(QLatin1String("startDate")));
        work.push_back({i, job, start.isString() ? start.toString() : QString()});
    }
    // Newest first by the start date's text; jobs with no string start date have "" and go last,
    // and equal dates keep the file's order. Example: starts "2018-05", "2021" and none sort as
    // "2021-01-01", "2018-05-01", "".
    std::stable_sort(work.begin(), work.end(),
                     [](const WorkEntry& a, const WorkEntry& b) { return a.sortKey > b.sortKey; });
    QStringList older;
    for (size_t n = 0; n < work.size(); ++n) {
        const QJsonObject& job = work[n].job;
        // Files of the format's first versions name the company "company".
        const char* company = job.contains(QLatin1String("name")) ? "name" : "company";
        // Past the first kJobs after sorting, a job is only named.
        if (n >= size_t(core::Resume::kJobs)) {
            older << entryName(job, {company, "position"});
            continue;
        }
        const QString at = QStringLiteral("work[%1].").arg(work[n].index);
        // Field names carry the page number, 1 for the newest job.
        const int page = int(n) + 1;
        take(job, company, QStringLiteral("edt_exnome%1").arg(page), at + QLatin1String(company));
        take(job, "position", QStringLiteral("edt_excargo%1").arg(page), at + QStringLiteral("position"));
        take(job, "summary", QStringLiteral("edt_exobs%1").arg(page), at + QStringLiteral("summary"));
        for (const bool exit : {false, true}) {
            const QJsonValue date = job.value(QLatin1String(exit ? "endDate" : "startDate"));
            if (!given(date))
                continue;
            // The date goes in completed to its first day, and its mark is kept for after the
            // reading.
            data.put(QString::fromLatin1(exit ? "edt_exsaida%1" : "edt_exentrada%1").arg(page),
                     dateValue(date), at + QLatin1String(exit ? "endDate" : "startDate"));
            (exit ? exitMarks : entryMarks)[n] = true;
            // An end date also sets informar_saida, whose key has no number on the first page.
            if (exit)
                data.put(page == 1 ? QStringLiteral("informar_saida")
                                   : QStringLiteral("informar_saida%1").arg(page),
                         true, at + QStringLiteral("endDate"));
        }
        // The job's own company key, name or company, counts as taken.
        listLeftOver(job, {company, "position", "summary", "startDate", "endDate"},
                     QStringLiteral("de %1").arg(entryName(job, {company})), notFitted);
    }
    if (!older.isEmpty())
        notFitted << QStringLiteral("as experiências além das %1 mais recentes: %2")
                         .arg(core::Resume::kJobs)
                         .arg(listed(older));

    // education: the first entry is the schooling
    const QJsonArray education = section("education", true).toArray();
    for (qsizetype i = 0; i < education.size(); ++i) {
        const QJsonObject e = objectAt(education[i], QStringLiteral("education[%1]").arg(i));
        // Only the first entry fills the schooling fields; later entries are named.
        if (i > 0) {
            notFitted
                << QStringLiteral("a formação %1").arg(entryName(e, {"studyType", "area", "institution"}));
            continue;
        }
        take(e, "institution", QStringLiteral("edt_escola"), QStringLiteral("education[0].institution"));
        take(e, "area", QStringLiteral("edt_curso"), QStringLiteral("education[0].area"));
        if (const QJsonValue type = e.value(QLatin1String("studyType")); given(type)) {
            if (const QString level = schoolingLevel(type.toString()); !level.isEmpty())
                data.put(QStringLiteral("edt_escolaridade"), level, QStringLiteral("education[0].studyType"));
            else
                notFitted << QStringLiteral("a escolaridade %1").arg(quoted(type.toString()));
        }
        listLeftOver(e, {"institution", "area", "studyType"},
                     QStringLiteral("de %1").arg(entryName(e, {"institution"})), notFitted);
    }

    // certificates: the courses
    const QJsonArray certificates = section("certificates", true).toArray();
    QStringList moreCourses;
    for (qsizetype i = 0; i < certificates.size(); ++i) {
        const QJsonObject c = objectAt(certificates[i], QStringLiteral("certificates[%1]").arg(i));
        // The first kCourses certificates become courses 1 to kCourses; later ones are named.
        if (i >= core::Resume::kCourses) {
            moreCourses << entryName(c, {"name"});
            continue;
        }
        const QString at = QStringLiteral("certificates[%1].").arg(i);
        take(c, "name", QStringLiteral("edt_cucurso%1").arg(i + 1), at + QStringLiteral("name"));
        take(c, "issuer", QStringLiteral("edt_cuescola%1").arg(i + 1), at + QStringLiteral("issuer"));
        listLeftOver(c, {"name", "issuer"}, QStringLiteral("de %1").arg(entryName(c, {"name"})), notFitted);
    }
    if (!moreCourses.isEmpty())
        notFitted << QStringLiteral("os cursos além dos %1 primeiros: %2")
                         .arg(core::Resume::kCourses)
                         .arg(listed(moreCourses));
    // languages: the first four, each level in the form's words when it says one of them
    const QJsonArray languages = section("languages", true).toArray();
    QStringList moreLanguages;
    int row = 0;
    for (qsizetype i = 0; i < languages.size(); ++i) {
        const QJsonObject l = objectAt(languages[i], QStringLiteral("languages[%1]").arg(i));
        const QString name = l.value(QLatin1String("language")).toString().trimmed();
        // Entries without a language name are skipped and take no row, so rows stay consecutive
        // while paths keep the file's index: a second entry that fills row 1 has the path
        // languages[1].
        if (name.isEmpty())
            continue;
        // Once every row is filled, further names are only listed.
        if (row == core::Profile::kLanguages) {
            moreLanguages << name;
            continue;
        }
        ++row;
        const QString at = QStringLiteral("languages[%1].").arg(i);
        data.put(QStringLiteral("edt_idioma%1").arg(row), name, at + QStringLiteral("language"));
        const QString fluency = l.value(QLatin1String("fluency")).toString().trimmed();
        // A level outside levelOf's words is named; an empty one is left out silently.
        if (const QString level = levelOf(fluency); !level.isEmpty())
            data.put(QStringLiteral("edt_nivel%1").arg(row), level, at + QStringLiteral("fluency"));
        else if (!fluency.isEmpty())
            notFitted << QStringLiteral("o nível %1 de %2").arg(quoted(fluency), name);
    }
    if (!moreLanguages.isEmpty())
        notFitted << QStringLiteral("os idiomas além dos %1 primeiros: %2")
                         .arg(core::Profile::kLanguages)
                         .arg(listed(moreLanguages));

    // skills: their names, one line, as many as the field holds
    QStringList skills, moreSkills;
    const QJsonArray skillEntries = section("skills", true).toArray();
    for (qsizetype i = 0; i < skillEntries.size(); ++i) {
        const QString name = objectAt(skillEntries[i], QStringLiteral("skills[%1]").arg(i))
                                 .value(QLatin1String("name"))
                                 .toString()
                                 .trimmed();
        if (name.isEmpty())
            continue;
        listLeftOver(skillEntries[i].toObject(), {"name"}, QStringLiteral("de %1").arg(quoted(name)),
                     notFitted);
        // Skills go in while their text joined with ", " fits kMaxSkillsLength; after the first
        // that does not fit, every later one is named too, so the field keeps the file's order
        // without gaps.
        if (moreSkills.isEmpty() &&
            core::characterCount((skills + QStringList{name}).join(QStringLiteral(", "))) <=
                core::kMaxSkillsLength)
            skills << name;
        else
            moreSkills << name;
    }
    if (!skills.isEmpty())
        data.put(QStringLiteral("edt_habilidades"), skills.join(QStringLiteral(", ")),
                 QStringLiteral("skills"));
    if (!moreSkills.isEmpty())
        notFitted << QStringLiteral("as habilidades além das que cabem: %1").arg(listed(moreSkills));

    listForeignSections(file, notFitted);

    // Only now is the collected object read and checked.
    in.resume = readData(data, check);
    // What the data file has no key for: the dates' marks (a date the file gave is one the
    // person stated; the format has no birth date) and the photo.
    in.resume.person.birthDateConfirmed = false;
    // The reader's marks are replaced by what the file gave: jobs[n] is page n + 1 as filled
    // above.
    for (size_t n = 0; n < in.resume.jobs.size(); ++n) {
        in.resume.jobs[n].entryConfirmed = entryMarks[n];
        in.resume.jobs[n].exitConfirmed = exitMarks[n];
    }
    // The photo was checked when basics.image was read and is set after the reading, outside the
    // data file's keys.
    if (photo)
        in.resume.photo = *photo;
    return in;
}

QJsonObject parsed(const QByteArray& bytes)
{
    // The size is refused before parsing. Megabytes are rounded up, so a file one byte over 5 MB
    // is reported as 6 MB.
    if (bytes.size() > core::kMaxDataFileBytes)
        refuse(QStringLiteral("o arquivo tem %1 MB, e o limite é %2 MB")
                   .arg((bytes.size() + 1024 * 1024 - 1) / (1024 * 1024))
                   .arg(core::kMaxDataFileBytes / (1024 * 1024)));
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    // The offset is the position in the bytes where parsing stopped.
    if (error.error != QJsonParseError::NoError)
        refuse(QStringLiteral("o conteúdo não é JSON válido (erro na posição %1)").arg(error.offset));
    if (!doc.isObject())
        refuse(QStringLiteral("o conteúdo não é um objeto JSON"));
    return doc.object();
}

bool hasSections(const QJsonObject& o)
{
    // An object counts as this format when it has any of the format's section keys and no
    // "formato" key.
    return !o.contains(QLatin1String("formato")) &&
           std::any_of(kSections.begin(), kSections.end(), [&](QLatin1String s) { return o.contains(s); });
}

} // namespace

// Keys follow the format's own order; empty texts and empty sections are left out, while meta
// always carries the data file's object.
QByteArray writeJsonResume(const core::Resume& r)
{
    Writer w;
    w.begin(nullptr, '{');
    w.string("$schema", QString::fromLatin1(kSchemaUrl));

    w.begin("basics", '{');
    const core::Person& p = r.person;
    w.text("name", p.name);
    w.text("label", r.positionSought);
    // The photo travels whole, as a data URI, and ownObject leaves it out of meta.sovranel.
    if (!r.photo.isEmpty())
        w.string("image",
                 QString::fromLatin1("data:" + mimeOf(r.photo) + ";base64," + r.photo.bytes.toBase64()));
    // The format checks the address's shape; the text as typed stays in meta.sovranel.
    if (p.email.contains(u'@'))
        w.string("email", p.email);
    // The first phone, or the second when the first is empty.
    w.text("phone", (p.phone1.isEmpty() ? p.phone2 : p.phone1).shortPrinted());
    w.text("summary", r.profile.summary);
    // Only an address webAddress accepts is written, in the form it returns.
    if (const auto site = core::webAddress(r.profile.website))
        w.string("url", *site);
    if (const auto linkedin = core::webAddress(r.profile.linkedin)) {
        w.begin("profiles", '[');
        w.begin(nullptr, '{');
        w.string("network", QStringLiteral("LinkedIn"));
        w.string("url", *linkedin);
        w.end('}');
        w.end(']');
    }
    const core::Address& a = p.address;
    // Location appears when any part of the address is filled, and then always with Brazil's code.
    if (!(a.street + a.number + a.complement + a.neighbourhood + a.city + a.state).isEmpty()) {
        w.begin("location", '{');
        w.text("address", addressLine(a));
        w.text("city", a.city);
        w.string("countryCode", QStringLiteral("BR"));
        w.text("region", a.state);
        w.end('}');
    }
    w.end('}');

    // A job with neither company nor position is left out, whatever its dates.
    auto filledJob = [](const core::Job& j) { return !j.company.isEmpty() || !j.position.isEmpty(); };
    if (std::any_of(r.jobs.begin(), r.jobs.end(), filledJob)) {
        w.begin("work", '[');
        for (const core::Job& job : r.jobs) {
            if (!filledJob(job))
                continue;
            w.begin(nullptr, '{');
            w.text("name", job.company);
            w.text("position", job.position);
            // The start date is always written; the end date only when the job shows its exit.
            w.string("startDate", isoDate(job.entry));
            if (job.exitShown)
                w.string("endDate", isoDate(job.exit));
            w.text("summary", job.remark);
            w.end('}');
        }
        w.end(']');
    }

    const core::Schooling& s = r.schooling;
    // The schooling is one education entry.
    if (!(s.level + s.course + s.school).isEmpty()) {
        w.begin("education", '[');
        w.begin(nullptr, '{');
        w.text("institution", s.school);
        w.text("area", s.course);
        w.text("studyType", s.level);
        w.end('}');
        w.end(']');
    }

    // The courses are short courses beside the schooling, each with its school: certificates,
    // which résumé themes show in a section of their own as the printed résumé does, while a
    // reader of `education` finds the schooling alone.
    auto filledCourse = [](const core::Course& c) { return !c.name.isEmpty() || !c.school.isEmpty(); };
    if (std::any_of(r.courses.begin(), r.courses.end(), filledCourse)) {
        w.begin("certificates", '[');
        for (const core::Course& course : r.courses) {
            if (!filledCourse(course))
                continue;
            w.begin(nullptr, '{');
            w.text("name", course.name);
            w.text("issuer", course.school);
            w.end('}');
        }
        w.end(']');
    }

    if (std::any_of(r.profile.languages.begin(), r.profile.languages.end(),
                    [](const core::Language& l) { return !l.language.isEmpty(); })) {
        w.begin("languages", '[');
        for (const core::Language& l : r.profile.languages) {
            if (l.language.isEmpty())
                continue;
            w.begin(nullptr, '{');
            w.text("language", l.language);
            w.text("fluency", l.level);
            w.end('}');
        }
        w.end(']');
    }
    // The skills as the printed résumé lists them.
    if (const QStringList skills = core::printedSkills(r.profile); !skills.isEmpty()) {
        w.begin("skills", '[');
        for (const QString& skill : skills) {
            w.begin(nullptr, '{');
            w.text("name", skill);
            w.end('}');
        }
        w.end(']');
    }

    w.begin("meta", '{');
    // The data file's own object, indented into place by Writer::raw, lets readJsonResume restore
    // everything the format has no key for.
    w.raw("sovranel", ownObject(r));
    w.end('}');
    w.end('}');
    return w.take();
}

// Parses, checks that the object is a JSON Resume, then reads it as a file written here when
// meta.sovranel exists, or as another tool's otherwise.
JsonImport readJsonResume(const QByteArray& bytes, const core::PhotoCheck& checkPhoto)
{
    const QJsonObject file = parsed(bytes);
    if (!hasSections(file))
        refuse(QStringLiteral("o conteúdo não é um currículo JSON Resume (não tem nenhuma das seções "
                              "basics, work, education …)"));
    const QJsonValue meta = file.value(QLatin1String("meta"));
    // meta.sovranel is looked for only inside an object meta; its value is then checked by
    // fromOwnData.
    if (meta.isObject() && meta.toObject().contains(QLatin1String("sovranel")))
        return fromOwnData(file, meta.toObject().value(QLatin1String("sovranel")), checkPhoto);
    return fromForeign(file, checkPhoto);
}

// A quiet test for the shape readJsonResume accepts: input too large, unparsable or not an object
// gives false rather than an error.
bool isJsonResume(const QByteArray& bytes)
{
    if (bytes.size() > core::kMaxDataFileBytes)
        return false;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes);
    return doc.isObject() && hasSections(doc.object());
}

} // namespace exports
