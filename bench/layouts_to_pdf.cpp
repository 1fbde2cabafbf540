// layouts_to_pdf SAMPLE.json OUT.pdf: the résumé made as a program without windows makes it, for
// the whole-process figures: a GUI application and no widget, the sample read into a
// core::Resume, the classic layout filled into a fresh template, counted, titled, prepared and
// written as PDF. No preview, no style options: the figures are those of the path alone.
#include "Layouts.h"
#include "Unit3.h"

#include "core/DataFile.h"
#include "report/Output.h"

#include <QGuiApplication>

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "uso: layouts_to_pdf DADOS.json SAIDA.pdf\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    report::setProduct(resumeProduct());
    try {
        const core::Resume resume = core::readResumeFile(QString::fromLocal8Bit(argv[1]));
        TCurriculo form;
        fillClassic(form, resume, FillOptions());
        writePageTotal(form);
        form.report().title = resumeTitle(resume.person.name);
        report::writePdf(form.report().prepare(), QString::fromLocal8Bit(argv[2]));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "layouts_to_pdf: %s\n", e.what());
        return 1;
    }
    return 0;
}
