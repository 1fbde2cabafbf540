#include "FormBinding.h"

#include "FieldLimits.h"
#include "Photo.h"
#include "Unit1.h"

#include "ui/DateField.h"
#include "ui/ListField.h"
#include "ui/PhoneEdit.h"
#include "ui/PictureBox.h"
#include "ui/SentenceBox.h"

#include <QBuffer>
#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>

#include <utility>

namespace {

using Control = FormBinding::Control;
using core::FieldKind;
using Notify = std::function<void()>;

core::DataField keyOf(const QWidget* control, FieldKind kind)
{
    core::DataField key;
    key.key = control->objectName();
    key.kind = kind;
    return key;
}

// The kinds of control. Each takes the control and its part of the résumé (a function that
// gives where the part is in a résumé, const or not), and tells the binding when the user
// changes the control.
struct Kinds {
    QObject* context;
    Notify notify;

    template <class Part> Control text(QLineEdit* edit, Part part) const
    {
        QObject::connect(edit, &QLineEdit::textChanged, context, notify);
        core::DataField key = keyOf(edit, FieldKind::Text);
        key.maxLength = fieldMaxLength(EntryKind::Text);
        return {key, [=](core::Resume& r) { *part(r) = edit->text(); },
                [=](const core::Resume& r) { edit->setText(*part(r)); }};
    }

    template <class Part> Control phone(ui::PhoneEdit* edit, Part part) const
    {
        QObject::connect(edit, &QLineEdit::textChanged, context, notify);
        return {keyOf(edit, FieldKind::Phone), [=](core::Resume& r) { *part(r) = edit->phone(); },
                [=](const core::Resume& r) { edit->setPhone(*part(r)); }};
    }

    template <class Part> Control date(ui::DateField* field, Part part) const
    {
        QObject::connect(field, &QDateEdit::dateChanged, context, notify);
        core::DataField key = keyOf(field, FieldKind::Date);
        key.minDate = field->minimumDate();
        key.maxDate = field->maximumDate();
        return {key, [=](core::Resume& r) { *part(r) = field->date(); },
                [=](const core::Resume& r) { field->setDate(*part(r)); }};
    }

    // Whether the person gave the date of a date field (see ui::DateField::isConfirmed).
    template <class Part> Control confirmation(ui::DateField* field, Part part) const
    {
        QObject::connect(field, &ui::DateField::confirmedChanged, context, notify);
        core::DataField key = keyOf(field, FieldKind::Mark);
        key.key += QStringLiteral("_confirmada");
        return {key, [=](core::Resume& r) { *part(r) = field->isConfirmed(); },
                [=](const core::Resume& r) { field->setConfirmed(*part(r)); }};
    }

    template <class Part> Control list(ui::ListField* field, Part part) const
    {
        QObject::connect(field, &QComboBox::currentIndexChanged, context, notify);
        core::DataField key = keyOf(field, FieldKind::List);
        for (int i = 0; i < field->count(); ++i)
            key.items << field->itemText(i);
        return {key, [=](core::Resume& r) { *part(r) = field->text(); },
                [=](const core::Resume& r) {
                    field->setCurrentIndex(field->findText(*part(r), Qt::MatchExactly));
                }};
    }

    // The handlers run on the change, as on a click: exit dates, the sentence box.
    template <class Part> Control check(QCheckBox* box, Part part) const
    {
        QObject::connect(box, &QCheckBox::toggled, context, notify);
        return {keyOf(box, FieldKind::Option), [=](core::Resume& r) { *part(r) = box->isChecked(); },
                [=](const core::Resume& r) { box->setChecked(*part(r)); }};
    }

    // One of the closing sentences' options: ticked when it is the résumé's choice. Read in order,
    // the last one ticked is the choice (the form ticks one at most); put in order, ticking the
    // choice runs the handler that unticks the others.
    Control sentenceOption(QCheckBox* box, core::ClosingSentence option) const
    {
        QObject::connect(box, &QCheckBox::toggled, context, notify);
        return {keyOf(box, FieldKind::Option),
                [=](core::Resume& r) {
                    if (box->isChecked())
                        r.sentence = option;
                },
                [=](const core::Resume& r) { box->setChecked(r.sentence == option); }};
    }

    template <class Part> Control sentence(ui::SentenceBox* box, Part part) const
    {
        QObject::connect(box, &QPlainTextEdit::textChanged, context, notify);
        core::DataField key = keyOf(box, FieldKind::Sentence);
        key.maxLength = fieldMaxLength(EntryKind::Sentence);
        return {key, [=](core::Resume& r) { *part(r) = box->text(); },
                [=](const core::Resume& r) { box->setPlainText(*part(r)); }};
    }
};

// A frame the program made is encoded without loss, once: generating again with the same
// frame reuses the bytes (a webcam frame takes tens of milliseconds to encode).
QByteArray encodedFrame(const QImage& image)
{
    static qint64 key = 0;
    static QByteArray bytes;
    if (bytes.isEmpty() || image.cacheKey() != key) {
        bytes.clear();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        key = image.cacheKey();
    }
    return bytes;
}

core::Photo photoOf(const ui::PictureBox& box)
{
    switch (box.kind()) {
    case ui::PictureKind::Empty:
        return {};
    case ui::PictureKind::File:
        return {box.encoded(), box.format()};
    case ui::PictureKind::Bitmap:
        return {encodedFrame(box.image()), "PNG"};
    }
    return {};
}

} // namespace

FormBinding::FormBinding(TForm1& form) : QObject(&form), m_form(form)
{
    const Kinds kind{this, [this] { changedByUser(); }};
    auto add = [this](Control control) { m_controls.push_back(std::move(control)); };

    // In the order of the data file's keys, which is the pages' own: an experience page's
    // option after its fields, the photo before the document numbers, the sentence's options
    // before the sentence.
    TForm1& f = form;
    add(kind.text(f.edt_nome, [](auto& r) { return &r.person.name; }));
    add(kind.date(f.edt_nasc, [](auto& r) { return &r.person.birthDate; }));
    add(kind.confirmation(f.edt_nasc, [](auto& r) { return &r.person.birthDateConfirmed; }));
    add(kind.list(f.edt_sexo, [](auto& r) { return &r.person.sex; }));
    add(kind.list(f.edt_ec, [](auto& r) { return &r.person.maritalStatus; }));
    add(kind.phone(f.edt_tel1, [](auto& r) { return &r.person.phone1; }));
    add(kind.phone(f.edt_tel2, [](auto& r) { return &r.person.phone2; }));
    add(kind.text(f.edt_rua, [](auto& r) { return &r.person.address.street; }));
    add(kind.text(f.edt_numero, [](auto& r) { return &r.person.address.number; }));
    add(kind.text(f.edt_complemento, [](auto& r) { return &r.person.address.complement; }));
    add(kind.text(f.edt_bairro, [](auto& r) { return &r.person.address.neighbourhood; }));
    add(kind.text(f.edt_cidade, [](auto& r) { return &r.person.address.city; }));
    add(kind.list(f.edt_uf, [](auto& r) { return &r.person.address.state; }));
    add(kind.text(f.edt_natural, [](auto& r) { return &r.person.birthplace; }));
    add(kind.text(f.edt_email, [](auto& r) { return &r.person.email; }));
    for (size_t i = 0; i < f.experiencias.size(); ++i) {
        const ExperiencePage& page = f.experiencias[i];
        add(kind.text(page.edt_exnome, [i](auto& r) { return &r.jobs[i].company; }));
        add(kind.text(page.edt_excargo, [i](auto& r) { return &r.jobs[i].position; }));
        add(kind.text(page.edt_exobs, [i](auto& r) { return &r.jobs[i].remark; }));
        add(kind.date(page.edt_exentrada, [i](auto& r) { return &r.jobs[i].entry; }));
        add(kind.confirmation(page.edt_exentrada, [i](auto& r) { return &r.jobs[i].entryConfirmed; }));
        add(kind.date(page.edt_exsaida, [i](auto& r) { return &r.jobs[i].exit; }));
        add(kind.confirmation(page.edt_exsaida, [i](auto& r) { return &r.jobs[i].exitConfirmed; }));
        add(kind.phone(page.edt_extelefone, [i](auto& r) { return &r.jobs[i].phone; }));
        add(kind.check(page.informar_saida, [i](auto& r) { return &r.jobs[i].exitShown; }));
    }
    add(kind.list(f.edt_escolaridade, [](auto& r) { return &r.schooling.level; }));
    add(kind.text(f.edt_curso, [](auto& r) { return &r.schooling.course; }));
    add(kind.text(f.edt_escola, [](auto& r) { return &r.schooling.school; }));
    for (size_t i = 0; i < f.cursos.size(); ++i) {
        const CoursePage& page = f.cursos[i];
        add(kind.text(page.edt_cucurso, [i](auto& r) { return &r.courses[i].name; }));
        add(kind.text(page.edt_cuobs, [i](auto& r) { return &r.courses[i].remark; }));
        add(kind.text(page.edt_cuescola, [i](auto& r) { return &r.courses[i].school; }));
        add(kind.list(page.edt_cuduracao, [i](auto& r) { return &r.courses[i].duration; }));
    }

    // The picture: the résumé has its bytes; the box, the decoded image; a data file, the
    // bytes it keeps (m_storedPhoto), made once per photo.
    ui::PictureBox* box = f.Image1;
    connect(box, &ui::PictureBox::changed, this, [this, box] {
        if (m_applying)
            return;
        m_storedPhoto.clear();
        if (!box->isEmpty())
            m_storedPhoto = storedPhoto(box->image(), box->encoded(), box->format());
        emit changed();
    });
    add({keyOf(box, FieldKind::Photo), [box](core::Resume& r) { r.photo = photoOf(*box); },
         [this, box](const core::Resume& r) {
             if (r.photo.isEmpty()) {
                 box->clear();
                 m_storedPhoto.clear();
                 return;
             }
             // Decoded by apply() before any control changed.
             box->setFilePicture(m_incoming.photo, r.photo.bytes, r.photo.format);
             m_storedPhoto = m_incoming.storedPhoto;
         }});

    add(kind.text(f.edt_rg, [](auto& r) { return &r.documents.rg; }));
    add(kind.text(f.edt_cpf, [](auto& r) { return &r.documents.cpf; }));
    add(kind.text(f.edt_cp, [](auto& r) { return &r.documents.workCard; }));
    add(kind.text(f.edt_te, [](auto& r) { return &r.documents.voterCard; }));
    add(kind.text(f.edt_cargo, [](auto& r) { return &r.positionSought; }));
    add(kind.text(f.edt_salario, [](auto& r) { return &r.salarySought; }));
    add(kind.sentenceOption(f.frase1, core::ClosingSentence::First));
    add(kind.sentenceOption(f.frase2, core::ClosingSentence::Second));
    add(kind.sentenceOption(f.frase3, core::ClosingSentence::Third));
    add(kind.sentenceOption(f.frase4, core::ClosingSentence::Own));
    add(kind.sentence(f.frase, [](auto& r) { return &r.ownSentence; }));

    m_startValues = resume();
}

void FormBinding::changedByUser()
{
    if (!m_applying)
        emit changed();
}

core::Resume FormBinding::resume() const
{
    core::Resume r;
    for (const Control& control : m_controls)
        control.read(r);
    return r;
}

core::Resume FormBinding::storedResume() const
{
    core::Resume r = resume();
    if (!r.photo.isEmpty()) {
        const ui::PictureBox* box = m_form.Image1;
        r.photo = {m_storedPhoto.isEmpty() ? storedPhoto(box->image(), box->encoded(), box->format())
                                           : m_storedPhoto,
                   "JPEG"};
    }
    return r;
}

std::vector<core::DataField> FormBinding::fields() const
{
    std::vector<core::DataField> keys;
    for (const Control& control : m_controls)
        keys.push_back(control.key);
    return keys;
}

void FormBinding::quietly(const std::function<void()>& change)
{
    // What the user looks at stays as it is: the pages in front and the control that has (or
    // will get) the window's focus.
    QTabWidget* pages[] = {m_form.PageControl1, m_form.PageControl2, m_form.PageControl3};
    int shown[3];
    for (int i = 0; i < 3; ++i)
        shown[i] = pages[i]->currentIndex();
    QWidget* focus = m_form.focusWidget();
    const bool wasApplying = std::exchange(m_applying, true);
    change();
    for (int i = 0; i < 3; ++i)
        pages[i]->setCurrentIndex(shown[i]);
    if (m_form.focusWidget() != focus) {
        if (focus)
            focus->setFocus(Qt::OtherFocusReason);
        else if (QWidget* moved = m_form.focusWidget())
            moved->clearFocus();
    }
    m_applying = wasApplying;
}

void FormBinding::apply(const FormResume& data)
{
    // The photo is decoded before any control changes, so a photo that cannot be taken leaves
    // the form as it was.
    FormResume incoming = data;
    if (!incoming.resume.photo.isEmpty() && incoming.photo.isNull()) {
        const core::Photo& photo = incoming.resume.photo;
        const LoadedPicture picture = decodePicture(photo.bytes, QStringLiteral("foto"), photo.format);
        incoming.photo = picture.image;
        incoming.storedPhoto = storedPhoto(picture.image, picture.bytes, picture.format);
    }
    m_incoming = std::move(incoming);
    quietly([&] {
        for (const Control& control : m_controls)
            control.write(m_incoming.resume);
    });
    m_incoming = {};
}

void FormBinding::reset() { apply(m_startValues); }

void FormBinding::erase()
{
    reset();
    emit erased();
}

void FormBinding::replace(const FormResume& data)
{
    apply(data);
    emit changed();
}

bool FormBinding::holdsData() const { return !m_form.Image1->isEmpty() || resume() != m_startValues; }
