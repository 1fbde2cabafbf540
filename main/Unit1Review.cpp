// The review of the résumé before it is made, and "Verificar Currículo".
#include "Unit1.h"

#include "FormBinding.h"
#include "Unit6.h"
#include "Unit8.h"

#include "review/Review.h"
#include "ui/Application.h"
#include "ui/ColourBox.h"
#include "ui/DateField.h"
#include "ui/Dialogs.h"
#include "ui/PhoneEdit.h"
#include "ui/SentenceBox.h"
#include "ui/WebAddressEdit.h"

#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>

namespace {

// The entry control a finding names.
QWidget* fieldOf(const TForm1& f, const review::Finding& finding)
{
    // The item is clamped into 0..4, so it always indexes one of the five experience or course
    // pages; an item of 7 reads page index 4 and an item of -1 reads page index 0.
    const size_t n = size_t(std::clamp(finding.item, 0, 4));
    switch (finding.field) {
    case review::Field::Name:
        return f.edt_nome;
    case review::Field::BirthDate:
        return f.edt_nasc;
    case review::Field::Phone1:
        return f.edt_tel1;
    case review::Field::Email:
        return f.edt_email;
    case review::Field::Summary:
        return f.edt_resumo;
    case review::Field::Skills:
        return f.edt_habilidades;
    case review::Field::LinkedIn:
        return f.edt_linkedin;
    case review::Field::Website:
        return f.edt_site;
    case review::Field::JobCompany:
        return f.experiencias[n].edt_exnome;
    case review::Field::JobPosition:
        return f.experiencias[n].edt_excargo;
    case review::Field::JobRemark:
        return f.experiencias[n].edt_exobs;
    case review::Field::JobEntry:
        return f.experiencias[n].edt_exentrada;
    case review::Field::JobExit:
        return f.experiencias[n].edt_exsaida;
    case review::Field::SchoolingCourse:
        return f.edt_curso;
    case review::Field::CourseName:
        return f.cursos[n].edt_cucurso;
    case review::Field::CourseRemark:
        return f.cursos[n].edt_cuobs;
    case review::Field::PositionSought:
        return f.edt_cargo;
    case review::Field::OwnSentence:
        return f.frase;
    // The colour has no entry control on this window, so it falls through to nullptr; showFinding
    // deals with it before ever asking here.
    case review::Field::Colour:
        break;
    }
    return nullptr;
}

// Brings every page that holds `w` to the front, the outer ones first.
void reveal(QWidget* w)
{
    // Pairs of tab control and page, collected innermost first while climbing and then prepended,
    // so the loop below runs from the outermost tab control inwards.
    QList<QPair<QTabWidget*, QWidget*>> pages;
    // A widget whose parent is a QStackedWidget owned by a QTabWidget is one of that tab control's
    // pages.
    for (QWidget* child = w; child; child = child->parentWidget())
        if (auto* stack = qobject_cast<QStackedWidget*>(child->parentWidget()))
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
                pages.prepend({tabs, child});
    for (const auto& [tabs, page] : pages)
        tabs->setCurrentWidget(page);
}

} // namespace

QList<review::Finding> TForm1::reviewFindings(const QColor& colour) const
{
    // The findings rest on the résumé as the form holds it now, today's date, the spelling check
    // (null while spelling is off or its dictionary is not ready) and the colour given.
    return review::findings(m_formData->resume(), {m_env.now().date(), wordCheck(), colour});
}

bool TForm1::reviewBeforeGenerating(const QColor& colour, QDialog* behind)
{
    const QList<review::Finding> found = reviewFindings(colour);
    if (found.isEmpty())
        return true;
    // When a dialog is behind, the review window is parented to it so that it opens above that
    // dialog rather than above the main window.
    Trevisao window(found, Trevisao::Purpose::Generation, behind ? static_cast<QWidget*>(behind) : this);
    const Trevisao::Choice choice = window.ask();
    if (choice == Trevisao::Choice::GoOn)
        return true;
    const review::Finding* chosen = window.chosen();
    // A colour finding raised from the style dialog keeps that dialog open; false stops only the
    // generation.
    if (chosen && chosen->field == review::Field::Colour && behind == impressao) {
        // The colour is chosen right there (again once the review window is gone, as the
        // window system hands the dialog back its activation).
        impressao->cor->setFocus(Qt::OtherFocusReason);
        QTimer::singleShot(0, impressao, [] {
            impressao->activateWindow();
            impressao->cor->setFocus(Qt::OtherFocusReason);
        });
        return false;
    }
    // Any other finding leads to the main window's fields, so the dialog behind is closed first.
    if (behind)
        behind->reject();
    if (chosen)
        showFinding(*chosen);
    return false;
}

void TForm1::VerificarCurriculo1Click()
{
    // The colour the style dialog would print with.
    const QList<review::Finding> found = reviewFindings(impressao->cor->selectedColour());
    if (found.isEmpty()) {
        ui::showMessage(QStringLiteral("Nenhum problema encontrado."));
        return;
    }
    Trevisao window(found, Trevisao::Purpose::Check, this);
    // Only a GoTo answer moves the focus; closing or going on leaves the form as it was.
    if (window.ask() == Trevisao::Choice::GoTo)
        showFinding(*window.chosen());
}

void TForm1::showFinding(const review::Finding& finding)
{
    // The colour lives in the style dialog, so that dialog is opened with its colour box focused.
    if (finding.field == review::Field::Colour) {
        // Opened from the event loop, once the review and a dialog behind it are gone.
        QTimer::singleShot(0, this, ui::guard([] {
                               impressao->cor->setFocus(Qt::OtherFocusReason);
                               impressao->exec();
                           }));
        return;
    }
    QWidget* field = fieldOf(*this, finding);
    if (!field)
        return;
    // Pages are brought forward before the focus is set, since a field on a hidden page would not
    // take it.
    reveal(field);
    activateWindow();
    field->setFocus(Qt::OtherFocusReason);
}
