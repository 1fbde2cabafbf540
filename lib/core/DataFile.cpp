#include "core/DataFile.h"

#include "core/PhotoFile.h"
#include "core/Text.h"
#include "core/WebAddress.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <unordered_map>
#include <variant>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace core {
namespace {

// One of the closing-sentence options: ticked when the résumé ends with `option`.
template <class Choice> struct SentenceOption {
    Choice& chosen;
    ClosingSentence option;
};

DataField field(FieldKind kind, const QString& key, QStringList items = {})
{
    DataField f;
    f.key = key;
    f.kind = kind;
    f.items = std::move(items);
    if (kind == FieldKind::Text || kind == FieldKind::WebAddress)
        f.maxLength = kMaxTextLength;
    if (kind == FieldKind::Sentence)
        f.maxLength = kMaxSentenceLength;
    if (kind == FieldKind::Date) {
        // What a date field takes.
        f.minDate = QDate(1900, 1, 1);
        f.maxDate = QDate(9999, 12, 31);
    }
    return f;
}

DataField text(const QString& key) { return field(FieldKind::Text, key); }
DataField bounded(FieldKind kind, const QString& key, int maxLength)
{
    DataField f = field(kind, key);
    f.maxLength = maxLength;
    return f;
}
DataField mark(const DataField& date)
{
    return field(FieldKind::Mark, date.key + QStringLiteral("_confirmada"));
}
DataField numbered(FieldKind kind, const char* key, int n, QStringList items = {})
{
    return field(kind, QString::fromLatin1(key).arg(n), std::move(items));
}

// Calls visit(field, part) for every key of the file, in the file's order, with the part of the
// résumé it holds: a QString (text, list item, sentence), a Phone, a QDate, a bool, a
// SentenceOption or the Photo. `R` is Resume or const Resume.
template <class R, class Visit> void forEachField(R& r, Visit&& visit)
{
    static const QStringList sexes = {"Masculino", "Feminino"};
    static const QStringList maritalStates = {"Solteiro", "Casado", "Divorciado", "Viúvo"};
    static const QStringList states = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO",
                                       "MA", "MT", "MS", "MG", "PA", "PB", "PR", "PE", "PI",
                                       "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};
    static const QStringList levels = {"1º Grau Incompleto", "1º Grau Completo",   "2º Grau Incompleto",
                                       "2º Grau Completo",   "3º Grau Incompleto", "3º Grau Completo",
                                       "Formação Superior"};
    static const QStringList languageLevels = {"Básico", "Intermediário", "Avançado", "Fluente", "Nativo"};
    static const QStringList durations = {"1 Mes",   "2 Meses",       "3 Meses", "4 Meses",
                                          "5 Meses", "6 Meses",       "1 Ano",   "1 Ano e Meio",
                                          "2 Anos",  "2 Anos e Meio", "3 Anos"};
    using Choice = std::conditional_t<std::is_const_v<R>, const ClosingSentence, ClosingSentence>;

    auto& person = r.person;
    visit(text(QStringLiteral("edt_nome")), person.name);
    const DataField birth = field(FieldKind::Date, QStringLiteral("edt_nasc"));
    visit(birth, person.birthDate);
    visit(mark(birth), person.birthDateConfirmed);
    visit(field(FieldKind::List, QStringLiteral("edt_sexo"), sexes), person.sex);
    visit(field(FieldKind::List, QStringLiteral("edt_ec"), maritalStates), person.maritalStatus);
    visit(field(FieldKind::Phone, QStringLiteral("edt_tel1")), person.phone1);
    visit(field(FieldKind::Phone, QStringLiteral("edt_tel2")), person.phone2);
    visit(text(QStringLiteral("edt_rua")), person.address.street);
    visit(text(QStringLiteral("edt_numero")), person.address.number);
    visit(text(QStringLiteral("edt_complemento")), person.address.complement);
    visit(text(QStringLiteral("edt_bairro")), person.address.neighbourhood);
    visit(text(QStringLiteral("edt_cidade")), person.address.city);
    visit(field(FieldKind::List, QStringLiteral("edt_uf"), states), person.address.state);
    visit(text(QStringLiteral("edt_natural")), person.birthplace);
    visit(text(QStringLiteral("edt_email")), person.email);
    // The profile came with the third version.
    auto& profile = r.profile;
    auto third = [](DataField f) {
        f.since = 3;
        return f;
    };
    visit(third(bounded(FieldKind::Sentence, QStringLiteral("edt_resumo"), kMaxSummaryLength)),
          profile.summary);
    for (int n = 1; n <= Profile::kLanguages; ++n) {
        auto& language = profile.languages[size_t(n - 1)];
        // A language the list lacks is typed, so any text is one.
        visit(third(bounded(FieldKind::Text, QStringLiteral("edt_idioma%1").arg(n), kMaxLanguageLength)),
              language.language);
        visit(third(numbered(FieldKind::List, "edt_nivel%1", n, languageLevels)), language.level);
    }
    visit(third(bounded(FieldKind::Text, QStringLiteral("edt_habilidades"), kMaxSkillsLength)),
          profile.skills);
    visit(third(field(FieldKind::WebAddress, QStringLiteral("edt_linkedin"))), profile.linkedin);
    visit(third(field(FieldKind::WebAddress, QStringLiteral("edt_site"))), profile.website);
    for (int n = 1; n <= Resume::kJobs; ++n) {
        auto& job = r.jobs[size_t(n - 1)];
        visit(numbered(FieldKind::Text, "edt_exnome%1", n), job.company);
        visit(numbered(FieldKind::Text, "edt_excargo%1", n), job.position);
        visit(numbered(FieldKind::Text, "edt_exobs%1", n), job.remark);
        const DataField entry = numbered(FieldKind::Date, "edt_exentrada%1", n);
        visit(entry, job.entry);
        visit(mark(entry), job.entryConfirmed);
        const DataField exit = numbered(FieldKind::Date, "edt_exsaida%1", n);
        visit(exit, job.exit);
        visit(mark(exit), job.exitConfirmed);
        visit(numbered(FieldKind::Phone, "edt_extelefone%1", n), job.phone);
        // The first page's option has always been named without its number.
        visit(n == 1 ? field(FieldKind::Option, QStringLiteral("informar_saida"))
                     : numbered(FieldKind::Option, "informar_saida%1", n),
              job.exitShown);
    }
    visit(field(FieldKind::List, QStringLiteral("edt_escolaridade"), levels), r.schooling.level);
    visit(text(QStringLiteral("edt_curso")), r.schooling.course);
    visit(text(QStringLiteral("edt_escola")), r.schooling.school);
    for (int n = 1; n <= Resume::kCourses; ++n) {
        auto& course = r.courses[size_t(n - 1)];
        visit(numbered(FieldKind::Text, "edt_cucurso%1", n), course.name);
        visit(numbered(FieldKind::Text, "edt_cuobs%1", n), course.remark);
        visit(numbered(FieldKind::Text, "edt_cuescola%1", n), course.school);
        visit(numbered(FieldKind::List, "edt_cuduracao%1", n, durations), course.duration);
    }
    visit(field(FieldKind::Photo, QStringLiteral("Image1")), r.photo);
    visit(text(QStringLiteral("edt_rg")), r.documents.rg);
    visit(text(QStringLiteral("edt_cpf")), r.documents.cpf);
    visit(text(QStringLiteral("edt_cp")), r.documents.workCard);
    visit(text(QStringLiteral("edt_te")), r.documents.voterCard);
    visit(text(QStringLiteral("edt_cargo")), r.positionSought);
    visit(text(QStringLiteral("edt_salario")), r.salarySought);
    const ClosingSentence options[] = {ClosingSentence::First, ClosingSentence::Second,
                                       ClosingSentence::Third, ClosingSentence::Own};
    for (int n = 1; n <= 4; ++n)
        visit(numbered(FieldKind::Option, "frase%1", n), SentenceOption<Choice>{r.sentence, options[n - 1]});
    visit(field(FieldKind::Sentence, QStringLiteral("frase")), r.ownSentence);
}

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Whether a text has a shape character for character: '9' stands for a digit, any other
// character for itself. (Reading a file needs no regular expression engine loaded for this.)
bool hasShape(QStringView text, QLatin1String shape)
{
    if (text.size() != shape.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char want = shape[i].toLatin1();
        if (want == '9' ? !isAsciiDigit(c) : c != QLatin1Char(want))
            return false;
    }
    return true;
}

[[noreturn]] void refuse(const QString& key, const QString& why)
{
    throw DataFileError(QStringLiteral("chave \"%1\": %2").arg(key, why).toStdString());
}

[[noreturn]] void refuse(const QString& why) { throw DataFileError(why.toStdString()); }

// Paths to a photo beside a sample are short; anything longer is no path we wrote.
constexpr int kMaxPhotoPathLength = 4096;

QString quoted(const QString& text, int max = 60)
{
    return QLatin1Char('"') + (text.size() > max ? text.left(max) + QStringLiteral("…") : text) +
           QLatin1Char('"');
}

QString stringOf(const QString& key, const QJsonValue& v)
{
    if (!v.isString())
        refuse(key, QStringLiteral("esperava um texto entre aspas"));
    const QString s = v.toString();
    // A lone surrogate would not survive being written as UTF-8 again.
    if (!QStringView(s).isValidUtf16())
        refuse(key, QStringLiteral("o texto tem caracteres inválidos"));
    return s;
}

// A text the person typed: tabs and line breaks may stand in it, no other control character
// (no field holds one; a NUL would cut the text short in other programs), and its length is
// counted in characters as the person counts them.
QString boundedText(const DataField& field, const QJsonValue& v)
{
    const QString s = stringOf(field.key, v);
    if (std::any_of(s.begin(), s.end(), [](QChar c) { return isRefusedControl(c.unicode()); }))
        refuse(field.key, QStringLiteral("o texto tem caracteres de controle"));
    const qsizetype length = characterCount(s);
    if (length > field.maxLength)
        refuse(field.key, QStringLiteral("o texto tem %1 caracteres, e o limite deste campo é %2")
                              .arg(length)
                              .arg(field.maxLength));
    return s;
}

// More keys than any object of a data file can hold (the form has about 130 controls): an
// object with more is refused for its unknown keys anyway.
constexpr qsizetype kMaxKeys = 1024;

// QJsonDocument keeps the last of two equal keys without a word, so a second "formato" could
// hide behind the first. The content has been parsed already, so this scan takes its syntax as
// sound and looks only at strings and brackets; it is linear in the content.
void refuseRepeatedKeys(const QByteArray& bytes)
{
    std::vector<QSet<QString>> keys; // per open object
    std::vector<bool> isObject;      // per open object or array
    const char* p = bytes.constData();
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = p[i];
        if (c == '{' || c == '[') {
            isObject.push_back(c == '{');
            if (c == '{')
                keys.emplace_back();
        } else if ((c == '}' || c == ']') && !isObject.empty()) {
            if (isObject.back())
                keys.pop_back();
            isObject.pop_back();
        } else if (c == '"') {
            const qsizetype start = ++i;
            bool escaped = false;
            for (; i < n && p[i] != '"'; ++i)
                if (p[i] == '\\') {
                    escaped = true;
                    ++i;
                }
            if (isObject.empty() || !isObject.back())
                continue;
            qsizetype next = i + 1;
            while (next < n && (p[next] == ' ' || p[next] == '\t' || p[next] == '\n' || p[next] == '\r'))
                ++next;
            if (next >= n || p[next] != ':')
                continue; // a value, not a key
            const QByteArray raw = bytes.mid(start - 1, i - start + 2);
            const QString key = escaped ? QJsonDocument::fromJson('[' + raw + ']').array().at(0).toString()
                                        : QString::fromUtf8(raw.mid(1, raw.size() - 2));
            if (keys.back().contains(key))
                refuse(key.left(80), QStringLiteral("a chave aparece mais de uma vez"));
            if (keys.back().size() == kMaxKeys)
                return; // the reader refuses the file for a key it does not know
            keys.back().insert(key);
        }
    }
}

QDate dateOf(const DataField& field, const QJsonValue& v)
{
    const QString s = stringOf(field.key, v);
    const QDate d = hasShape(s, QLatin1String("9999-99-99")) ? QDate::fromString(s, Qt::ISODate) : QDate();
    if (!d.isValid())
        refuse(field.key, QStringLiteral("%1 não é uma data válida (AAAA-MM-DD)").arg(quoted(s)));
    if ((field.minDate.isValid() && d < field.minDate) || (field.maxDate.isValid() && d > field.maxDate))
        refuse(field.key,
               QStringLiteral("a data %1 está fora do intervalo aceito (%2 a %3)")
                   .arg(s, field.minDate.toString(Qt::ISODate), field.maxDate.toString(Qt::ISODate)));
    return d;
}

// A phone as the file gives it (see Phone::read). A whole number in the field's shape keeps
// the field's rule, no area code or one that exists, except in the draft, which holds the
// field as it was left; one with a gap in it is kept as typed.
Phone phoneOf(const DataField& field, const QJsonValue& v, DataSource source)
{
    const QString s = stringOf(field.key, v);
    const std::optional<Phone> phone = Phone::read(s);
    const bool whole = phone && phone->number().size() == (phone->isMobile() ? 9 : 8);
    if (!phone ||
        (source == DataSource::File && whole && phone->problem() == Phone::Problem::UnknownAreaCode))
        refuse(field.key, QStringLiteral("%1 não é um número de telefone").arg(quoted(s)));
    return *phone;
}

Photo takenAsItIs(const PhotoInput& in)
{
    QByteArray format = in.format.isEmpty() ? commonPictureFormat(in.bytes) : in.format;
    if (format.isEmpty())
        format = in.suffix.toLatin1();
    return Photo{in.bytes, format.toUpper()};
}

Photo photoOf(const QString& key, const QJsonValue& v, const QDir& base, const PhotoCheck& check)
{
    PhotoInput input;
    if (v.isObject()) {
        const QJsonObject o = v.toObject();
        if (o.size() != 1 || !o.contains(QLatin1String("jpeg")) || !o.value(QLatin1String("jpeg")).isString())
            refuse(key, QStringLiteral("esperava {\"jpeg\": \"<base64>\"}"));
        const auto decoded = QByteArray::fromBase64Encoding(
            o.value(QLatin1String("jpeg")).toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            refuse(key, QStringLiteral("a foto não está em base64 válido"));
        input = PhotoInput{*decoded, QStringLiteral("foto"), "jpeg", {}};
    } else if (v.isString()) {
        const QString path = stringOf(key, v);
        if (path.isEmpty() || path.size() > kMaxPhotoPathLength)
            refuse(key, QStringLiteral("o caminho da foto está vazio ou é longo demais"));
        if (std::any_of(path.begin(), path.end(),
                        [](QChar c) { return c.category() == QChar::Other_Control; }))
            refuse(key, QStringLiteral("o caminho da foto tem caracteres de controle"));
        const QString outside = QStringLiteral("a foto deve estar na pasta do arquivo: %1").arg(quoted(path));
        // A photo beside the file, or in a folder below it: a file never reaches elsewhere,
        // neither by its text nor through a link.
        if (QDir::isAbsolutePath(path) || QDir::cleanPath(path).startsWith(QLatin1String("..")))
            refuse(key, outside);
        const QString folder = QFileInfo(base.absolutePath()).canonicalFilePath();
        const QString target = QFileInfo(base.absoluteFilePath(path)).canonicalFilePath();
        if (target.isEmpty())
            refuse(key,
                   QStringLiteral("Não foi possível abrir o arquivo \"%1\"").arg(QFileInfo(path).fileName()));
        if (folder.isEmpty() ||
            !target.startsWith(folder.endsWith(QLatin1Char('/')) ? folder : folder + u'/'))
            refuse(key, outside);
        try {
            const PhotoFile file = readPhotoFile(target);
            input = PhotoInput{file.bytes, file.name, {}, file.suffix};
        } catch (const std::exception& e) {
            refuse(key, withoutFullStop(QString::fromUtf8(e.what())));
        }
    } else {
        refuse(key, QStringLiteral("esperava {\"jpeg\": \"<base64>\"} ou o caminho de uma imagem"));
    }
    try {
        return check ? check(input) : takenAsItIs(input);
    } catch (const std::exception& e) {
        refuse(key, withoutFullStop(QString::fromUtf8(e.what())));
    }
}

// The version a "formato" names, 1 to kDataFileVersion.
int versionOf(const QJsonValue& v)
{
    const QString key = QStringLiteral("formato");
    if (!v.isString())
        refuse(key, QStringLiteral("esperava um texto entre aspas"));
    const QString format = v.toString();
    const QLatin1String family("sovranel-dados/");
    const QStringView number = QStringView(format).mid(family.size());
    if (format.startsWith(family) && !number.isEmpty() && number.size() <= 9 && number[0] != u'0' &&
        std::all_of(number.begin(), number.end(), isAsciiDigit)) {
        const int version = number.toInt();
        if (version <= kDataFileVersion)
            return version;
        throw NewerDataFileError(
            QStringLiteral("chave \"formato\": o arquivo é da versão %1 do formato, mais nova que a deste "
                           "programa (%2); atualize o Sovranel para abri-lo")
                .arg(version)
                .arg(kDataFileVersion)
                .toStdString());
    }
    refuse(key, QStringLiteral("%1 não é um formato de dados do Sovranel").arg(quoted(format)));
}

// A key's value once checked; monostate for a photo given as null (no photo).
using Value = std::variant<std::monostate, QString, Phone, QDate, bool, Photo>;

} // namespace

const std::vector<DataField>& dataFileFields()
{
    static const std::vector<DataField> fields = [] {
        std::vector<DataField> all;
        Resume any;
        forEachField(any, [&](const DataField& f, auto&&) { all.push_back(f); });
        return all;
    }();
    return fields;
}

Resume readResume(const QByteArray& bytes, const QDir& base, const ReadOptions& options)
{
    if (bytes.size() > kMaxDataFileBytes)
        refuse(QStringLiteral("o arquivo tem %1 MB, e o limite é %2 MB")
                   .arg((bytes.size() + 1024 * 1024 - 1) / (1024 * 1024))
                   .arg(kMaxDataFileBytes / (1024 * 1024)));
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        refuse(QStringLiteral("o conteúdo não é um arquivo de dados válido (erro na posição %1)")
                   .arg(error.offset));
    if (!doc.isObject())
        refuse(QStringLiteral("o conteúdo não é um objeto JSON"));
    refuseRepeatedKeys(bytes);
    const QJsonObject object = doc.object();
    // A sample has no "formato"; it is read as the newest version, but for the confirmations.
    const bool hasFormat = object.contains(QLatin1String("formato"));
    const int version = hasFormat ? versionOf(object.value(QLatin1String("formato"))) : kDataFileVersion;

    static const std::unordered_map<QString, const DataField*> byKey = [] {
        std::unordered_map<QString, const DataField*> map;
        for (const DataField& f : dataFileFields())
            map.emplace(f.key, &f);
        return map;
    }();

    // Every key is checked, in the object's order, before the résumé takes any.
    std::map<QString, Value> values;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString key = it.key();
        if (key == QLatin1String("formato"))
            continue;
        const QJsonValue v = it.value();
        const auto found = byKey.find(key);
        if (found == byKey.end())
            refuse(key.left(80), QStringLiteral("não é um campo do formulário"));
        const DataField& field = *found->second;
        if (field.since > version)
            refuse(key, QStringLiteral("a chave não existe na versão %1 do formato").arg(version));
        switch (field.kind) {
        case FieldKind::Text:
        case FieldKind::Sentence:
            values[key] = boundedText(field, v);
            break;
        case FieldKind::WebAddress: {
            // Kept as the form keeps it, whatever wrote the file: the review points at a text
            // that is no address, and a file the program saved always opens again.
            const QString s = boundedText(field, v);
            values[key] = s.trimmed().isEmpty() ? s : webAddress(s).value_or(s);
            break;
        }
        case FieldKind::Phone:
            values[key] = phoneOf(field, v, options.source);
            break;
        case FieldKind::Date:
            values[key] = dateOf(field, v);
            break;
        case FieldKind::List: {
            const QString s = stringOf(key, v);
            if (!s.isEmpty() && !field.items.contains(s))
                refuse(key, QStringLiteral("%1 não é um item da lista").arg(quoted(s)));
            values[key] = s;
            break;
        }
        case FieldKind::Option:
        case FieldKind::Mark:
            if (!v.isBool())
                refuse(key, QStringLiteral("esperava true ou false"));
            values[key] = v.toBool();
            break;
        case FieldKind::Photo:
            // An explicit null is no photo, as leaving the key out is.
            values[key] = v.isNull() ? Value() : Value(photoOf(key, v, base, options.checkPhoto));
            break;
        }
    }

    // Then taken in the file's order, as the form takes them: of the closing sentences
    // ticked, the last one is the résumé's.
    Resume resume;
    if (!hasFormat || version < 2) {
        // Written before dates were confirmed, or by hand for a real résumé: its dates stand.
        resume.person.birthDateConfirmed = true;
        for (Job& job : resume.jobs)
            job.entryConfirmed = job.exitConfirmed = true;
    }
    forEachField(resume, [&](const DataField& f, auto&& part) {
        const auto it = values.find(f.key);
        if (it == values.end())
            return;
        const Value& value = it->second;
        using Part = std::remove_cvref_t<decltype(part)>;
        if constexpr (std::is_same_v<Part, SentenceOption<ClosingSentence>>) {
            if (std::get<bool>(value))
                part.chosen = part.option;
            else if (part.chosen == part.option)
                part.chosen = ClosingSentence::None;
        } else if constexpr (std::is_same_v<Part, Photo>) {
            if (const Photo* photo = std::get_if<Photo>(&value))
                part = *photo;
        } else {
            part = std::get<Part>(value);
        }
    });
    return resume;
}

// JSON's string escapes, with the text kept as UTF-8.
void appendJsonString(QByteArray& out, const QString& s)
{
    out += '"';
    const QByteArray utf8 = s.toUtf8();
    for (const char c : utf8) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (uchar(c) < 0x20) {
                static const char hex[] = "0123456789abcdef";
                out += "\\u00";
                out += hex[uchar(c) >> 4];
                out += hex[uchar(c) & 15];
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

namespace {

QString openingMessage(const QString& path, const QString& why)
{
    return QStringLiteral("Os dados do currículo \"%1\" não podem ser abertos: %2.")
        .arg(QFileInfo(path).fileName(), withoutFullStop(why));
}

} // namespace

QByteArray readPlainFile(const QString& path, bool followLinks)
{
    auto fail = [](const QString& why) { throw DataFileError(why.toStdString()); };
    // Opened without waiting, since opening a pipe waits for a writer, and then taken only as a
    // plain file: a device or a pipe could feed the reader for ever.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDONLY | O_NONBLOCK | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW));
    if (fd < 0)
        fail(errno == ELOOP ? QStringLiteral("o arquivo é um link simbólico, e não um arquivo comum")
                            : QStringLiteral("o arquivo não pôde ser lido (%1)")
                                  .arg(QString::fromLocal8Bit(std::strerror(errno))));
    QFile file;
    file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        fail(QStringLiteral("não é um arquivo comum (é uma pasta, um dispositivo ou um canal)"));
    // The size is checked before the content is read, so a huge file costs nothing.
    if (st.st_size > kMaxDataFileBytes)
        fail(QStringLiteral("o arquivo tem %1 MB, e o limite é %2 MB")
                 .arg((st.st_size + 1024 * 1024 - 1) / (1024 * 1024))
                 .arg(kMaxDataFileBytes / (1024 * 1024)));
    return file.read(kMaxDataFileBytes + 1);
}

QByteArray readDataFileBytes(const QString& path, DataSource source)
{
    try {
        return readPlainFile(path, source != DataSource::Draft);
    } catch (const DataFileError& e) {
        throw DataFileError(openingMessage(path, QString::fromUtf8(e.what())).toStdString());
    }
}

Resume readResumeFile(const QString& path, const ReadOptions& options)
{
    return readResumeFileContent(readDataFileBytes(path, options.source), path, options);
}

Resume readResumeFileContent(const QByteArray& bytes, const QString& path, const ReadOptions& options)
{
    try {
        return readResume(bytes, QFileInfo(path).absoluteDir(), options);
    } catch (const NewerDataFileError& e) {
        throw NewerDataFileError(openingMessage(path, QString::fromUtf8(e.what())).toStdString());
    } catch (const DataFileError& e) {
        throw DataFileError(openingMessage(path, QString::fromUtf8(e.what())).toStdString());
    }
}

QByteArray writeResume(const Resume& resume)
{
    QByteArray out;
    out.reserve(8192 + resume.photo.bytes.size() * 4 / 3);
    out += "{\n  \"formato\": \"";
    out += kDataFileFormat;
    out += '"';
    forEachField(resume, [&](const DataField& f, const auto& part) {
        QByteArray value;
        using Part = std::remove_cvref_t<decltype(part)>;
        if constexpr (std::is_same_v<Part, Photo>) {
            if (part.isEmpty())
                return;
            value = "{\"jpeg\": \"" + part.bytes.toBase64() + "\"}";
        } else if constexpr (std::is_same_v<Part, SentenceOption<const ClosingSentence>>) {
            value = part.chosen == part.option ? "true" : "false";
        } else if constexpr (std::is_same_v<Part, bool>) {
            value = part ? "true" : "false";
        } else if constexpr (std::is_same_v<Part, QDate>) {
            appendJsonString(value, part.toString(Qt::ISODate));
        } else if constexpr (std::is_same_v<Part, Phone>) {
            appendJsonString(value, part.value());
        } else {
            appendJsonString(value, part);
        }
        out += ",\n  ";
        appendJsonString(out, f.key);
        out += ": ";
        out += value;
    });
    out += "\n}\n";
    return out;
}

} // namespace core
