// The main window's commands that generate the résumé, and the filling they share with the
// style and save dialogs.
#include "Unit1.h"

#include "FormBinding.h"
#include "Layouts.h"
#include "ModernTemplate.h"
#include "Unit3.h"
#include "Unit6.h"

#include "core/SafeFile.h"
#include "export/Writers.h"
#include "reportview/PreviewWindow.h"
#include "ui/Dialogs.h"
#include "ui/PictureBox.h"

#include <QDir>
#include <QLineEdit>
#include <QProgressBar>

#include <map>
#include <stdexcept>

namespace {

// Where the generation command puts its progress bar after each stage of the filling;
// stages not listed leave it where it is.
const std::map<FillStage, int> kGenerationProgress = {
    {FillStage::Font, 10},        {FillStage::Colour, 15},      {FillStage::PageCounter, 20},
    {FillStage::Identity, 25},    {FillStage::Photo, 30},       {FillStage::Experience1, 35},
    {FillStage::Experience2, 40}, {FillStage::Experience3, 45}, {FillStage::Experience4, 50},
    {FillStage::Experience5, 55}, {FillStage::Course5, 70},     {FillStage::Information, 90},
};

// The formats a generation's preview offers: the pages as printed, and the editable documents
// written from the résumé and style of that generation (a form changed since then does not
// reach a preview that is open).
std::vector<report::SaveFormat> generationFormats(const core::Resume& resume, const exports::Style& style)
{
    const auto pages = [](const char* suffix) {
        for (const report::SaveFormat& f : report::saveFormats())
            if (f.suffix == QLatin1String(suffix))
                return f;
        throw std::logic_error(suffix);
    };
    const auto editable = [&](const char* description, const char* suffix, exports::Format format) {
        return report::SaveFormat{QString::fromUtf8(description), QString::fromLatin1(suffix),
                                  [resume, style, format](const report::PreparedPages&, const QString& path) {
                                      const QByteArray bytes = exports::exportResume(resume, style, format);
                                      // Only a container can come out empty, when it could not be made.
                                      if (bytes.isEmpty() && format != exports::Format::Text)
                                          throw std::runtime_error(
                                              QStringLiteral("Não foi possível criar o documento \"%1\"")
                                                  .arg(QDir::toNativeSeparators(path))
                                                  .toStdString());
                                      core::writeFile(path, bytes);
                                  }};
    };
    return {pages("pdf"),
            editable("Word (*.docx)", "docx", exports::Format::Docx),
            editable("LibreOffice (*.odt)", "odt", exports::Format::Odt),
            pages("html"),
            editable("Texto (*.txt)", "txt", exports::Format::Text),
            pages("qrp")};
}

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
    if (!reviewBeforeGenerating(FillOptions().colour))
        return;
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
    m_filledResume = resume;
    m_filledStyle = {options.fontName, options.colour,
                     options.layout == PageLayout::Moderno ? exports::Layout::Moderno
                                                           : exports::Layout::Classico};
    m_filledStyle.personal = options.personal;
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
    report::PreviewWindow::showAndWait(filledReport().prepare(), savedNotice(),
                                       generationFormats(m_filledResume, m_filledStyle));
}

void TForm1::prepareResume(const FillOptions& options)
{
    PreencherCurriculo(options);
    TotalDePaginas();
    TituloDoCurriculo();
}
