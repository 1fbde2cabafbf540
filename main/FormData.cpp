#include "FormData.h"

#include "Photo.h"
#include "ui/PhoneEdit.h"
#include "ui/TextLimit.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Whether a text has a shape character for character: '9' stands for a digit, '_' for a
// digit or a blank, any other character for itself. (Reading a file needs no regular
// expression engine loaded for this.)
bool hasShape(QStringView text, QLatin1String shape)
{
    if (text.size() != shape.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char want = shape[i].toLatin1();
        if (want == '9'   ? !isAsciiDigit(c)
            : want == '_' ? !(isAsciiDigit(c) || c == u' ')
                          : c != QLatin1Char(want))
            return false;
    }
    return true;
}

[[noreturn]] void refuse(const QString& key, const QString& why)
{
    throw FormDataError(QStringLiteral("chave \"%1\": %2").arg(key, why).toStdString());
}

[[noreturn]] void refuse(const QString& why) { throw FormDataError(why.toStdString()); }

// A message of another layer, which is a whole sentence, as part of one of ours, which adds
// its own full stop.
QString withoutFullStop(QString message)
{
    while (message.endsWith(QLatin1Char('.')))
        message.chop(1);
    return message;
}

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
QString boundedText(const FieldSpec& field, const QJsonValue& v)
{
    const QString s = stringOf(field.name, v);
    if (std::any_of(s.begin(), s.end(), [](QChar c) { return ui::isRefusedControl(c.unicode()); }))
        refuse(field.name, QStringLiteral("o texto tem caracteres de controle"));
    const qsizetype length = ui::characterCount(s);
    if (length > field.maxLength)
        refuse(field.name, QStringLiteral("o texto tem %1 caracteres, e o limite deste campo é %2")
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

QDate dateOf(const FieldSpec& field, const QJsonValue& v)
{
    const QString s = stringOf(field.name, v);
    const QDate d = hasShape(s, QLatin1String("9999-99-99")) ? QDate::fromString(s, Qt::ISODate) : QDate();
    if (!d.isValid())
        refuse(field.name, QStringLiteral("%1 não é uma data válida (AAAA-MM-DD)").arg(quoted(s)));
    if ((field.minDate.isValid() && d < field.minDate) || (field.maxDate.isValid() && d > field.maxDate))
        refuse(field.name,
               QStringLiteral("a data %1 está fora do intervalo aceito (%2 a %3)")
                   .arg(s, field.minDate.toString(Qt::ISODate), field.maxDate.toString(Qt::ISODate)));
    return d;
}

FormPhoto photoOf(const QString& key, const QJsonValue& v, const QDir& base)
{
    LoadedPicture picture;
    if (v.isObject()) {
        const QJsonObject o = v.toObject();
        if (o.size() != 1 || !o.contains(QLatin1String("jpeg")) || !o.value(QLatin1String("jpeg")).isString())
            refuse(key, QStringLiteral("esperava {\"jpeg\": \"<base64>\"}"));
        const auto decoded = QByteArray::fromBase64Encoding(
            o.value(QLatin1String("jpeg")).toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            refuse(key, QStringLiteral("a foto não está em base64 válido"));
        try {
            picture = decodePicture(*decoded, QStringLiteral("foto"), "jpeg");
        } catch (const std::exception& e) {
            refuse(key, withoutFullStop(QString::fromUtf8(e.what())));
        }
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
            picture = loadPicture(target);
        } catch (const std::exception& e) {
            refuse(key, withoutFullStop(QString::fromUtf8(e.what())));
        }
    } else {
        refuse(key, QStringLiteral("esperava {\"jpeg\": \"<base64>\"} ou o caminho de uma imagem"));
    }
    FormPhoto photo;
    photo.image = picture.image;
    photo.source = picture.bytes;
    photo.format = picture.format;
    try {
        photo.jpeg = storedPhoto(picture.image, picture.bytes, picture.format);
    } catch (const std::exception& e) {
        refuse(key, withoutFullStop(QString::fromUtf8(e.what())));
    }
    return photo;
}

void checkFormat(const QJsonValue& v)
{
    const QString key = QStringLiteral("formato");
    if (!v.isString())
        refuse(key, QStringLiteral("esperava um texto entre aspas"));
    const QString format = v.toString();
    if (format == QLatin1String(kDataFormat))
        return;
    const QLatin1String family("sovranel-dados/");
    const QStringView number = QStringView(format).mid(family.size());
    if (format.startsWith(family) && !number.isEmpty() && number.size() <= 9 &&
        std::all_of(number.begin(), number.end(), isAsciiDigit) && number.toInt() > 1)
        refuse(key, QStringLiteral("o arquivo é da versão %1 do formato, mais nova que a deste programa (1); "
                                   "atualize o Sovranel para abri-lo")
                        .arg(number.toInt()));
    refuse(key, QStringLiteral("%1 não é um formato de dados do Sovranel").arg(quoted(format)));
}

// JSON's string escapes, with the text kept as UTF-8.
void appendString(QByteArray& out, const QString& s)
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

} // namespace

std::optional<QString> phoneValue(const QString& text, DataSource source)
{
    // A field's own text, a landline's 13 characters or a mobile's 14, is kept as it stands
    // while the number is incomplete, so a draft keeps a number its owner has not finished
    // typing. A whole one follows the field's rule: no area code, or one that exists.
    if (hasShape(text, QLatin1String("(__)____-____")) || hasShape(text, QLatin1String("(__)_____-____"))) {
        const QStringView number = QStringView(text).mid(4);
        const bool whole = std::count_if(number.begin(), number.end(), isAsciiDigit) == number.size() - 1;
        const QStringView area = QStringView(text).mid(1, 2);
        if (source == DataSource::Draft || !whole || area == QLatin1String("  ") ||
            ui::PhoneEdit::isAreaCode(area))
            return text;
        return std::nullopt;
    }
    // Anything else is a number as people write it: its digits, or with blanks and "+55";
    // never with a line break or another control character, which no file of ours writes.
    if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Other_Control; }))
        return std::nullopt;
    return ui::PhoneEdit::normalise(text);
}

FormData readFormData(const QByteArray& bytes, const FormSchema& schema, const QDir& base, DataSource source)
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
    if (object.contains(QLatin1String("formato")))
        checkFormat(object.value(QLatin1String("formato")));

    FormData data;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString key = it.key();
        if (key == QLatin1String("formato"))
            continue;
        const QJsonValue v = it.value();
        const auto field =
            std::find_if(schema.begin(), schema.end(), [&](const FieldSpec& f) { return f.name == key; });
        if (field == schema.end())
            refuse(key.left(80), QStringLiteral("não é um campo do formulário"));
        switch (field->type) {
        case FieldType::Text:
        case FieldType::Sentence:
            data.values[key] = boundedText(*field, v);
            break;
        case FieldType::Phone: {
            const QString s = stringOf(key, v);
            const std::optional<QString> phone = phoneValue(s, source);
            if (!phone)
                refuse(key, QStringLiteral("%1 não é um número de telefone").arg(quoted(s)));
            data.values[key] = *phone;
            break;
        }
        case FieldType::Date:
            data.values[key] = dateOf(*field, v);
            break;
        case FieldType::List: {
            const QString s = stringOf(key, v);
            if (!s.isEmpty() && !field->items.contains(s))
                refuse(key, QStringLiteral("%1 não é um item da lista").arg(quoted(s)));
            data.values[key] = s;
            break;
        }
        case FieldType::Option:
            if (!v.isBool())
                refuse(key, QStringLiteral("esperava true ou false"));
            data.values[key] = v.toBool();
            break;
        case FieldType::Photo:
            // An explicit null is no photo, as leaving the key out is.
            if (!v.isNull())
                data.photo = photoOf(key, v, base);
            break;
        }
    }
    return data;
}

FormData readFormDataFile(const QString& path, const FormSchema& schema, DataSource source)
{
    const QString name = QFileInfo(path).fileName();
    auto fail = [&](const QString& why) {
        throw FormDataError(QStringLiteral("Os dados do currículo \"%1\" não podem ser abertos: %2.")
                                .arg(name, withoutFullStop(why))
                                .toStdString());
    };
    // Opened without waiting, since opening a pipe waits for a writer, and then taken only as a
    // plain file: a device or a pipe could feed the reader for ever.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDONLY | O_NONBLOCK | O_CLOEXEC | (source == DataSource::Draft ? O_NOFOLLOW : 0));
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
    const QByteArray bytes = file.read(kMaxDataFileBytes + 1);
    try {
        return readFormData(bytes, schema, QFileInfo(path).absoluteDir(), source);
    } catch (const FormDataError& e) {
        fail(QString::fromUtf8(e.what()));
    }
    return {};
}

QByteArray writeFormData(const FormData& data, const FormSchema& schema)
{
    QByteArray out;
    out.reserve(8192 + (data.photo ? data.photo->jpeg.size() * 4 / 3 : 0));
    out += "{\n  \"formato\": \"";
    out += kDataFormat;
    out += '"';
    for (const FieldSpec& field : schema) {
        QByteArray value;
        if (field.type == FieldType::Photo) {
            if (!data.photo)
                continue;
            value = "{\"jpeg\": \"" + data.photo->jpeg.toBase64() + "\"}";
        } else {
            const auto it = data.values.find(field.name);
            if (it == data.values.end())
                continue;
            switch (field.type) {
            case FieldType::Date:
                appendString(value, it->second.toDate().toString(Qt::ISODate));
                break;
            case FieldType::Option:
                value = it->second.toBool() ? "true" : "false";
                break;
            default:
                appendString(value, it->second.toString());
                break;
            }
        }
        out += ",\n  ";
        appendString(out, field.name);
        out += ": ";
        out += value;
    }
    out += "\n}\n";
    return out;
}

void saveDataFile(const QString& path, const QByteArray& content)
{
    const QString name = QFileInfo(path).fileName();
    QSaveFile file(path);
    // Unbuffered, so a disk that takes only part of the content is seen as the failure it is.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(content) != content.size() || !file.commit())
        throw std::runtime_error(
            QStringLiteral("Não foi possível salvar os dados do currículo em \"%1\" (%2).")
                .arg(name, file.errorString())
                .toStdString());
}
