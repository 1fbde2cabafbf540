#include "ui/TextLimit.h"

#include <QLineEdit>
#include <QValidator>

namespace ui {

QString leftCharacters(const QString& text, qsizetype count)
{
    qsizetype units = 0;
    for (; units < text.size() && count > 0; --count)
        units +=
            (text[units].isHighSurrogate() && units + 1 < text.size() && text[units + 1].isLowSurrogate())
                ? 2
                : 1;
    return text.left(units);
}

QString withoutRefusedControls(const QString& text)
{
    QString out = text;
    out.removeIf([](QChar c) { return isRefusedControl(c.unicode()); });
    return out;
}

namespace {

// Fixes the text in place: the toolkit's validators may change what they are given, and the
// field then takes the fixed text.
class CharacterLimit : public QValidator {
  public:
    CharacterLimit(int max, QObject* parent) : QValidator(parent), m_max(max) {}

    State validate(QString& input, int& pos) const override
    {
        for (qsizetype i = 0; i < input.size();) {
            if (isRefusedControl(input[i].unicode())) {
                input.remove(i, 1);
                if (i < pos)
                    --pos;
            } else {
                ++i;
            }
        }
        qsizetype excess = characterCount(input) - m_max;
        // What was just put in ends at the cursor: cut from there backwards, then from the end.
        while (excess > 0 && pos > 0) {
            const int width =
                (pos >= 2 && input[pos - 1].isLowSurrogate() && input[pos - 2].isHighSurrogate()) ? 2 : 1;
            input.remove(pos - width, width);
            pos -= width;
            --excess;
        }
        if (excess > 0)
            input = leftCharacters(input, m_max);
        return Acceptable;
    }

  private:
    int m_max;
};

} // namespace

void limitCharacters(QLineEdit* field, int max)
{
    // The toolkit counts UTF-16 units; twice the characters is never the tighter bound.
    field->setMaxLength(2 * max);
    field->setValidator(new CharacterLimit(max, field));
}

} // namespace ui
