#pragma once

#include "review/Review.h"

#include <QDialog>
#include <QList>

#include <functional>

class QLabel;
class QListWidget;
class QPushButton;

// The review window "Revise o seu currículo": what deserves a second look in the résumé, one
// line each in the form's order, each naming its page and field. Enter or a double-click on a
// line chooses it (the caller then goes to that field); the first button goes on as if
// nothing was found ("Gerar assim mesmo" before a generation, "Fechar" when the person only
// asked for the review), and "Revisar" or Escape go back to the form.
class Trevisao : public QDialog {
    Q_OBJECT
  public:
    enum class Purpose { Generation, Check };
    enum class Choice { GoOn, Revise, GoTo };

    Trevisao(const QList<review::Finding>& findings, Purpose purpose, QWidget* parent = nullptr);

    const QList<review::Finding>& findings() const { return m_findings; }
    Choice choice() const { return m_choice; }
    // The finding whose line was chosen (Choice::GoTo), else null.
    const review::Finding* chosen() const;

    // Shows the window modally and returns how the person left it. While a test has set a
    // hook, the window is handed to the hook instead of being shown, and the hook leaves it as
    // a person would (its buttons, its lines).
    Choice ask();
    using Hook = std::function<void(Trevisao&)>;
    static void setHook(Hook hook);

    QLabel* Label1 = nullptr;
    QListWidget* lista = nullptr;
    QPushButton* BitBtn1 = nullptr; // "Gerar assim mesmo", or "Fechar"
    QPushButton* BitBtn2 = nullptr; // "Revisar"

  public slots:
    void BitBtn1Click();
    void BitBtn2Click();
    // Goes to the finding of line `row` (from 0).
    void listaChoose(int row);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void reject() override;

  private:
    QList<review::Finding> m_findings;
    Choice m_choice = Choice::Revise;
    int m_row = -1;
};
