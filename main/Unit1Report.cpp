// The main window's commands that generate the résumé, and the filling they share with the
// style and save dialogs.
#include "Unit1.h"

#include "FormBinding.h"
#include "Layouts.h"
#include "ModernTemplate.h"
#include "Unit3.h"
#include "Unit6.h"

#include "report/PreviewWindow.h"
#include "ui/Dialogs.h"
#include "ui/PictureBox.h"

#include <QLineEdit>
#include <QProgressBar>

#include <map>

namespace {

// Where the generation command puts its progress bar after each stage of the filling;
// stages not listed leave it where it is.
const std::map<FillStage, int> kGenerationProgress = {
    {FillStage::Font, 10},        {FillStage::Colour, 15},      {FillStage::PageCounter, 20},
    {FillStage::Identity, 25},    {FillStage::Photo, 30},       {FillStage::Experience1, 35},
    {FillStage::Experience2, 40}, {FillStage::Experience3, 45}, {FillStage::Experience4, 50},
    {FillStage::Experience5, 55}, {FillStage::Course5, 70},     {FillStage::Information, 90},
};

} // namespace

void TForm1::GerarCurrculo1Click()
{
    const ui::DialogButton answer = ui::askYesNo(
        QStringLiteral("Configurações Avançadas"),
        QStringLiteral("Gostaria de configurar cores e estilo do seu Currículo?"), ui::DialogButton::Yes);
    if (answer == ui::DialogButton::Yes) {
        impressao->exec();
        return;
    }
    Progresso->setVisible(true);
    Progresso->setValue(0);
    Progresso->setValue(5);
    FillOptions options;
    // The personal data the person chose in the style dialog hold here too.
    options.personal = impressao->personalData();
    options.progress = [this](FillStage stage) {
        const auto it = kGenerationProgress.find(stage);
        if (it != kGenerationProgress.end())
            Progresso->setValue(it->second);
    };
    prepareResume(options);
    Progresso->setValue(100);
    VisualizarCurriculo();
    Progresso->setVisible(false);
}

void TForm1::BitBtn3Click() { GerarCurrculo1Click(); }

void TForm1::PreencherCurriculo(const QString& fontName, const QColor& colour, bool pageCounter)
{
    FillOptions options;
    options.fontName = fontName;
    options.colour = colour;
    options.pageCounter = pageCounter;
    PreencherCurriculo(options);
}

void TForm1::PreencherCurriculo(const FillOptions& options)
{
    m_filledLayout = options.layout;
    // The photo's picture is decoded already; the layout need not decode it again.
    const core::Resume resume = m_formData->resume();
    if (options.layout == PageLayout::Moderno)
        fillModern(modernTemplate(), resume, options, Image1->image());
    else
        fillClassic(*Curriculo, resume, options, Image1->image());
}

report::Report& TForm1::filledReport() const
{
    return m_filledLayout == PageLayout::Moderno ? modernTemplate().report() : Curriculo->report();
}

void TForm1::TotalDePaginas()
{
    if (m_filledLayout == PageLayout::Moderno)
        writePageTotal(modernTemplate());
    else
        writePageTotal(*Curriculo);
}

void TForm1::TituloDoCurriculo() { filledReport().title = resumeTitle(edt_nome->text()); }

void TForm1::VisualizarCurriculo()
{
    report::PreviewWindow::showAndWait(filledReport().prepare(), savedNotice());
}

void TForm1::prepareResume(const FillOptions& options)
{
    PreencherCurriculo(options);
    TotalDePaginas();
    TituloDoCurriculo();
}
