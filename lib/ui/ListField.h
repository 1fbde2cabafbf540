#pragma once

#include <QComboBox>

namespace ui {

// A pick-only list: the user chooses one item of a fixed list and cannot type. Nothing is
// picked at first, and until then it reads as the empty text. A list that allows typing takes
// any text besides its items (a language the list does not name), and reads as what it shows.
class ListField : public QComboBox {
    Q_OBJECT
  public:
    explicit ListField(QWidget* parent = nullptr);
    void setItems(const QStringList& items);

    // Lets the user type a text of at most `maxLength` characters besides picking an item.
    void allowTyping(int maxLength);
    bool allowsTyping() const { return isEditable(); }

    // What the list shows, greyed, while it holds nothing.
    void setEmptyText(const QString& text);

    QString text() const;
    // Picks the item with exactly this text; a list that allows typing shows any other text as
    // typed, a pick-only one picks nothing for it.
    void setText(const QString& text);
};

} // namespace ui
