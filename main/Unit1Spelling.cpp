// Spelling in the main window: which fields are checked, the dictionary's load and the switch.
#include "Unit1.h"

#include "spell/SpellChecker.h"
#include "ui/Application.h"
#include "ui/SentenceBox.h"
#include "ui/SpellMarks.h"
#include "ui/StatusBar.h"

#include <QAction>
#include <QLineEdit>

void TForm1::wireSpelling()
{
    m_speller = std::make_unique<spell::SpellChecker>();
    m_spellMarks = std::make_unique<ui::SpellMarks>(*m_speller);
    // What a person writes in their own words. Names of people, companies, schools, streets and
    // places, the e-mail, numbers, dates and documents are left alone: no dictionary holds them.
    for (const ExperiencePage& e : experiencias) {
        checkSpelling(e.edt_excargo);
        checkSpelling(e.edt_exobs);
    }
    checkSpelling(edt_curso);
    for (const CoursePage& c : cursos) {
        checkSpelling(c.edt_cucurso);
        checkSpelling(c.edt_cuobs);
    }
    checkSpelling(edt_cargo);
    checkSpelling(frase);

    connect(VerificarOrtografia1, &QAction::toggled, this,
            ui::guard(this, &TForm1::VerificarOrtografia1Click));
    connect(m_speller.get(), &spell::SpellChecker::unavailable, this, [this](const QString& reason) {
        VerificarOrtografia1->setChecked(false);
        VerificarOrtografia1->setEnabled(false);
        VerificarOrtografia1->setStatusTip(reason);
        showStatusNotice(reason, 10000);
    });
}

void TForm1::checkSpelling(QWidget* field) { m_spellMarks->watch(field); }

void TForm1::startSpelling()
{
    if (m_spellingStarted || m_env.spellingDictionary.isEmpty())
        return;
    m_spellingStarted = true;
    m_speller->load(m_env.personalWordList, m_env.spellingDictionary);
}

void TForm1::VerificarOrtografia1Click() { m_spellMarks->setOn(VerificarOrtografia1->isChecked()); }

const spell::WordCheck* TForm1::wordCheck() const
{
    return m_speller->isReady() && VerificarOrtografia1->isChecked() ? m_speller.get() : nullptr;
}
