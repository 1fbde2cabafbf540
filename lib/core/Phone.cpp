#include "core/Phone.h"

#include <algorithm>
#include <array>

namespace core {
namespace {

// Positions of the value: 0 "(", 1-2 area code, 3 ")", then the number: a landline's 4-7,
// "-" at 8, 9-12; a mobile's 4-8, "-" at 9, 10-13.
constexpr int kNumberFirst = 4;

bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool onlyDigits(QStringView s) { return std::all_of(s.begin(), s.end(), isAsciiDigit); }

QString digitsOf(QStringView s)
{
    QString digits;
    for (const QChar c : s)
        if (isAsciiDigit(c))
            digits += c;
    return digits;
}

// The value of an area code (two digits or none) and eight or nine digits.
QString compose(const QString& area, const QString& number)
{
    const int beforeDash = number.size() > 8 ? 5 : 4;
    return QLatin1Char('(') + area.rightJustified(2, QLatin1Char(' ')) + QLatin1Char(')') +
           number.left(beforeDash) + QLatin1Char('-') + number.mid(beforeDash);
}

// Collects the digits of `s`; false when it has anything but digits, blanks, dashes and dots.
bool collectDigits(QStringView s, QString& digits)
{
    for (const QChar c : s) {
        if (isAsciiDigit(c))
            digits += c;
        else if (!c.isSpace() && c != QLatin1Char('-') && c != QLatin1Char('.'))
            return false;
    }
    return true;
}

} // namespace

std::optional<Phone> Phone::fromValue(QStringView value)
{
    if (value.size() != kLength && value.size() != kMobileLength)
        return std::nullopt;
    const int dash = value.size() == kMobileLength ? 9 : 8;
    for (int i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        const bool ok = i == 0      ? c == QLatin1Char('(')
                        : i == 3    ? c == QLatin1Char(')')
                        : i == dash ? c == QLatin1Char('-')
                                    : isAsciiDigit(c) || c == QLatin1Char(' ');
        if (!ok)
            return std::nullopt;
    }
    return Phone(value.toString());
}

std::optional<Phone> Phone::parse(const QString& text)
{
    QStringView s = QStringView(text).trimmed();
    bool country = false;
    if (s.startsWith(QLatin1Char('+'))) {
        s = s.mid(1).trimmed();
        if (!s.startsWith(QLatin1String("55")))
            return std::nullopt;
        s = s.mid(2).trimmed();
        country = true;
    }
    QString area;
    QString digits;
    if (const qsizetype open = s.indexOf(QLatin1Char('(')); open >= 0) {
        // "(21)", "(021)" or the field's own "(  )": what the parentheses hold is the area code.
        const qsizetype close = s.indexOf(QLatin1Char(')'), open);
        if (close < 0 || !s.left(open).trimmed().isEmpty())
            return std::nullopt;
        area = s.mid(open + 1, close - open - 1).trimmed().toString();
        if (!onlyDigits(area))
            return std::nullopt;
        if (area.size() == 3 && area.startsWith(QLatin1Char('0')))
            area.remove(0, 1); // the long-distance prefix
        if (!area.isEmpty() && area.size() != 2)
            return std::nullopt;
        if (!collectDigits(s.mid(close + 1), digits))
            return std::nullopt;
    } else {
        if (!collectDigits(s, digits))
            return std::nullopt;
        if (!country && (digits.size() == 12 || digits.size() == 13) &&
            digits.startsWith(QLatin1String("55")))
            digits.remove(0, 2);
        if ((digits.size() == 11 || digits.size() == 12) && digits.startsWith(QLatin1Char('0')))
            digits.remove(0, 1);
        if (digits.size() == 10 || digits.size() == 11) {
            area = digits.left(2);
            digits.remove(0, 2);
        }
    }
    if (digits.size() != 8 && digits.size() != 9)
        return std::nullopt;
    return Phone(compose(area, digits));
}

std::optional<Phone> Phone::normalise(const QString& text)
{
    if (text.isEmpty() || text == Phone().value() || text == QStringLiteral("(  )     -    "))
        return Phone();
    std::optional<Phone> phone = parse(text);
    if (!phone || !phone->isComplete())
        return std::nullopt;
    return phone;
}

std::optional<Phone> Phone::read(const QString& text)
{
    if (std::optional<Phone> kept = fromValue(text))
        return kept;
    // Written text has no line break or other control character; no file of ours writes one.
    if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Other_Control; }))
        return std::nullopt;
    return normalise(text);
}

bool Phone::isEmpty() const { return std::none_of(m_value.begin(), m_value.end(), isAsciiDigit); }

QString Phone::shortPrinted() const
{
    if (isEmpty())
        return QString();
    return areaCode().isEmpty() ? m_value.mid(m_value.indexOf(u')') + 1).trimmed() : m_value;
}

QString Phone::areaCode() const { return digitsOf(QStringView(m_value).mid(1, 2)); }

QString Phone::number() const { return digitsOf(QStringView(m_value).mid(kNumberFirst)); }

Phone::Problem Phone::problem() const
{
    const qsizetype digits = number().size();
    if (digits != 8 && digits != 9)
        return Problem::Incomplete;
    // Both positions blank is no area code; one digit alone is none that exists.
    const QStringView area = QStringView(m_value).mid(1, 2);
    if (area == QLatin1String("  ") || isAreaCode(area))
        return Problem::None;
    return Problem::UnknownAreaCode;
}

bool Phone::isAreaCode(QStringView digits)
{
    // The area codes of the national numbering plan.
    static constexpr std::array<int, 67> kCodes = {
        11, 12, 13, 14, 15, 16, 17, 18, 19, // São Paulo
        21, 22, 24, 27, 28,                 // Rio de Janeiro, Espírito Santo
        31, 32, 33, 34, 35, 37, 38,         // Minas Gerais
        41, 42, 43, 44, 45, 46, 47, 48, 49, // Paraná, Santa Catarina
        51, 53, 54, 55,                     // Rio Grande do Sul
        61, 62, 63, 64, 65, 66, 67, 68, 69, // Centre-West, Tocantins, Acre, Rondônia
        71, 73, 74, 75, 77, 79,             // Bahia, Sergipe
        81, 82, 83, 84, 85, 86, 87, 88, 89, // North-East
        91, 92, 93, 94, 95, 96, 97, 98, 99, // North, Maranhão
    };
    if (digits.size() != 2 || !onlyDigits(digits))
        return false;
    return std::binary_search(kCodes.begin(), kCodes.end(), digits.toInt());
}

} // namespace core
