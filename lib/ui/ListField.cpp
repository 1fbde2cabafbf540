/*
 * Wraps QComboBox as a field read and written by text. setItems and allowTyping leave nothing
 * picked, and text() and setText() treat index -1 as empty, with the line edit taking over when
 * typing is allowed.
 */
#include "ui/ListField.h"

#include "ui/TextLimit.h"

#include <QLineEdit>

namespace ui {

ListField::ListField(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    setMaxVisibleItems(12);
}

void ListField::setItems(const QStringList& items)
{
    clear();
    addItems(items);
    setCurrentIndex(-1);
}

void ListField::allowTyping(int maxLength)
{
    setEditable(true);
    // What is typed is the field's text, never a new item of the list.
    setInsertPolicy(QComboBox::NoInsert);
    limitCharacters(lineEdit(), maxLength);
    setCurrentIndex(-1);
    setEditText(QString());
}

void ListField::setEmptyText(const QString& text)
{
    if (isEditable())
        lineEdit()->setPlaceholderText(text);
    else
        setPlaceholderText(text);
}

QString ListField::text() const
{
    if (isEditable())
        return currentText();
    // Index -1, nothing picked, reads empty rather than whatever the box shows.
    return currentIndex() < 0 ? QString() : currentText();
}

void ListField::setText(const QString& text)
{
    setCurrentIndex(findText(text, Qt::MatchExactly));
    if (isEditable())
        setEditText(text);
}

} // namespace ui
