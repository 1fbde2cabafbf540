#pragma once

#include "spell/Words.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

class QLineEdit;
class QMenu;
class QPlainTextEdit;

namespace spell {
class SpellChecker;
} // namespace spell

namespace ui {

// Draws a red wavy line under the misspelled words of the fields it watches (one-line fields and
// sentence boxes), and starts a marked word's context menu with the checker's suggestions,
// "Ignorar" and "Adicionar ao dicionário" before the field's own entries.
//
// A word is judged once it is finished: the word the person is typing stays unmarked until a
// blank or a punctuation mark follows it, the cursor moves away or the focus leaves the field.
// Nothing is marked until the checker is ready, nor while the marks are switched off.
class SpellMarks : public QObject {
    Q_OBJECT
  public:
    explicit SpellMarks(spell::SpellChecker& checker, QObject* parent = nullptr);
    ~SpellMarks() override;

    // Checks the words of `field`, a QLineEdit or a QPlainTextEdit, from now on.
    void watch(QWidget* field);
    bool isWatched(const QWidget* field) const;

    // Whether words are marked at all; on from the start.
    void setOn(bool on);
    bool isOn() const { return m_on; }

    // The words of `field` marked now, in its text's order.
    QList<spell::WordRange> marks(const QWidget* field) const;

    // The context menu of `field` over the text position `position`: the field's usual entries,
    // after the suggestions and the two commands of the word there when that word is marked.
    // The caller owns the menu.
    QMenu* contextMenu(QWidget* field, int position);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Field;
    Field* fieldOf(const QObject* object) const;
    void refresh(Field& f, bool force = false);
    void refreshAll();
    void show(Field& f);
    void paintLine(Field& f, QLineEdit* line);
    void replace(Field& f, spell::WordRange word, const QString& with);

    spell::SpellChecker& m_checker;
    bool m_on = true;
    std::vector<std::unique_ptr<Field>> m_fields;
};

} // namespace ui
