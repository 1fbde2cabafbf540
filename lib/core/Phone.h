#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace core {

// A Brazilian phone number as the résumé keeps it: the phone field's value. That is "(", the
// area code's two positions, ")", then a landline's four positions, "-", four (13 characters)
// or a mobile's five, "-", four (14), with a blank in every empty position and a short area
// code right-aligned: "(11)3256-4789", "(21)99999-8888", "(  )3256-4789" without area code,
// "(  )    -    " for a field nobody touched.
//
// It holds whatever the field held, an unfinished number too ("(11)32  -    "), since drafts
// and data files keep those; isComplete() tells whether the number is whole. A whole number
// has eight digits (a landline; old eight-digit mobiles that start with 9 too) or nine (a
// mobile) after an area code that exists in Brazil or none.
class Phone {
  public:
    static constexpr int kLength = 13;       // a landline's value
    static constexpr int kMobileLength = 14; // a mobile's value

    // Why a number is not whole.
    enum class Problem { None, Incomplete, UnknownAreaCode };

    // The untouched field.
    Phone() = default;

    // A value as the field gives it, kept exactly: 13 or 14 characters, the literals at their
    // places, a digit or a blank at every other. Nothing for any other text.
    static std::optional<Phone> fromValue(QStringView value);
    // A whole number as people write it: as the field shows it ("(21)99999-8888",
    // "(  )3256-4789"), as its digits ("21999998888", "32564789"), or with blanks, dots, a
    // long-distance 0 or the country code ("(21) 99999-8888", "+55 21 99999-8888",
    // "(021) 3256-4789", "55 11 3256 4789"). The area code is not checked here: isComplete()
    // tells. Nothing for any other text or an incomplete number.
    static std::optional<Phone> parse(const QString& text);
    // What a field takes from written text: the untouched field for "" (and for the untouched
    // field's own text), else a whole number whose area code exists, as parse() reads it.
    static std::optional<Phone> normalise(const QString& text);
    // What a data file may give: a value as fromValue() keeps it (an unfinished number stays
    // as typed), else text as normalise() takes it, never with a control character.
    static std::optional<Phone> read(const QString& text);

    // The 13- or 14-character value described above.
    const QString& value() const { return m_value; }
    // Whether it is in a mobile's form (14 characters). A number read whole takes the form
    // its count of digits names; a mobile with a gap left in it keeps the mobile's form.
    bool isMobile() const { return m_value.size() == kMobileLength; }
    // Whether it holds no digit at all (the untouched field, or one emptied again).
    bool isEmpty() const;
    Problem problem() const;
    bool isComplete() const { return problem() == Problem::None; }
    // The digits between the parentheses ("" without area code) and those after them.
    QString areaCode() const;
    QString number() const;
    // What a résumé prints: nothing when it holds no digit, else the value.
    QString printed() const { return isEmpty() ? QString() : m_value; }
    // The same without the brackets of an area code left out: "3256-4789".
    QString shortPrinted() const;

    // Whether two digits are an area code in use in Brazil (67 of them).
    static bool isAreaCode(QStringView digits);

    friend bool operator==(const Phone&, const Phone&) = default;

  private:
    explicit Phone(QString value) : m_value(std::move(value)) {}

    QString m_value = QStringLiteral("(  )    -    ");
};

} // namespace core
