#pragma once

#include "FormData.h"

#include <QObject>

#include <functional>
#include <vector>

class TForm1;

// The entry window's controls bound to the résumé they show: each control is paired with its
// part of a core::Resume, and its kind (text, phone, date, list, option, closing sentence,
// picture) knows how to read that part from the control and put it back; a date field gives
// its date's confirmation too. Tells when the user changed a control.
class FormBinding : public QObject {
    Q_OBJECT
  public:
    // Made by the window once its controls exist; what they hold then are the start-up values.
    explicit FormBinding(TForm1& form);

    // The résumé the form holds. The photo as the picture box has it: a file's own bytes, a
    // picture the program made (a webcam frame) encoded as PNG.
    core::Resume resume() const;

    // The same with the photo as data files keep it (a JPEG, see storedPhoto()).
    core::Resume storedResume() const;

    // The controls as the keys of a data file, in the binding's order (the order a file is
    // written in and the controls are set in).
    std::vector<core::DataField> fields() const;

    // Puts the résumé into the form, every control, in the binding's order; the options run
    // their handlers, as a click would. Moves no focus, changes no page, and is no change
    // (changed() is not emitted). A photo not decoded yet is decoded here.
    void apply(const FormResume& data);
    void apply(const core::Resume& resume) { apply(FormResume{resume, {}, {}}); }

    // Every control back to its start-up value, the photo emptied; no change either.
    void reset();

    // "Novo Currículo": reset(), then erased().
    void erase();

    // Data opened by the user: apply(), and that is a change.
    void replace(const FormResume& data);

    // Whether the form holds anything but its start-up values.
    bool holdsData() const;

  signals:
    // A control changed while the user worked (typing, a pick, a date, an option, the sentence,
    // the photo); not while apply() or reset() runs.
    void changed();

    // The user erased the form as a whole.
    void erased();

  public:
    // One control and its part of the résumé.
    struct Control {
        core::DataField key;
        std::function<void(core::Resume&)> read;        // control → résumé
        std::function<void(const core::Resume&)> write; // résumé → control
    };

  private:
    void changedByUser();
    void quietly(const std::function<void()>& change);

    TForm1& m_form;
    std::vector<Control> m_controls;
    core::Resume m_startValues;
    FormResume m_incoming;    // while apply() runs: the photo as read, decoded
    QByteArray m_storedPhoto; // encoded once per photo change
    bool m_applying = false;
};
