#pragma once

#include <QLineEdit>

namespace ui {

// A one-line field for a web address (see core::webAddress). When the user changed it and
// leaves it, an address is shown as it is kept, with its scheme ("linkedin.com/in/ana" becomes
// "https://linkedin.com/in/ana"), and anything else is refused as a phone field refuses: a
// beep, the standard error box saying what an address looks like, the focus taken back.
// Escape gives back the text it had when the focus entered. An empty field is always left.
class WebAddressEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit WebAddressEdit(QWidget* parent = nullptr);

    // The field's name and an address written as people write it, for the refusal's message.
    void setDescription(const QString& label, const QString& example);

    // Sets the text; not a user change (an address from a file is not checked until edited).
    void setAddress(const QString& text);
    // The text as the résumé keeps it: an address with its scheme, anything else as it is.
    QString address() const;

    // Whether the focus may leave: unchanged since entering, empty, or an address.
    bool mayLeave() const;
    // Refuses as leaving a wrong address does, for callers that check before they move the focus.
    void refuseLeaving();
    QString refusalMessage() const;

  signals:
    // The check refused to let the focus go (after the error box).
    void inputRefused();

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QString m_label;
    QString m_example;
    QString m_textOnEnter;
    bool m_changed = false;
    bool m_refusing = false;
};

} // namespace ui
