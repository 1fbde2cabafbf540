/*
 * Copies the main form's fields into a core::Resume value, one section after another. photoOf
 * turns the picture box into photo bytes and a format name. The job loop and the course loop take
 * their counts from the résumé's arrays and use the same index into the form's page arrays, so
 * each pair must have the same length.
 */
#include "ResumeFromForm.h"

#include "Unit1.h"

#include "ui/DateField.h"
#include "ui/ListField.h"
#include "ui/PhoneEdit.h"
#include "ui/PictureBox.h"
#include "ui/SentenceBox.h"

#include <QBuffer>
#include <QCheckBox>
#include <QLineEdit>

namespace {

// A frame the program made is encoded without loss, once: generating again with the same
// frame reuses the bytes (a webcam frame takes tens of milliseconds to encode).
QByteArray encodedFrame(const QImage& image)
{
    // The cache holds a single frame, identified by the image's cacheKey; a new frame replaces the
    // stored bytes. The emptiness check forces an encode on the first call whatever the key holds.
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
    // A picture loaded from a file keeps its own bytes and format; only a bitmap frame goes
    // through the PNG encoding.
    switch (box.kind()) {
    case ui::PictureKind::Empty:
        return {};
    case ui::PictureKind::File:
        return {box.encoded(), box.format()};
    case ui::PictureKind::Bitmap:
        return {encodedFrame(box.image()), "PNG"};
    }
    // Reached only for a kind the switch does not list, which then yields an empty photo.
    return {};
}

} // namespace

core::Resume resumeFromForm(const TForm1& f)
{
    core::Resume r;
    core::Person& p = r.person;
    p.name = f.edt_nome->text();
    p.birthDate = f.edt_nasc->date();
    p.sex = f.edt_sexo->text();
    p.maritalStatus = f.edt_ec->text();
    p.phone1 = f.edt_tel1->phone();
    p.phone2 = f.edt_tel2->phone();
    p.email = f.edt_email->text();
    p.birthplace = f.edt_natural->text();
    p.address = {f.edt_rua->text(),    f.edt_numero->text(), f.edt_complemento->text(),
                 f.edt_bairro->text(), f.edt_cidade->text(), f.edt_uf->text()};

    for (size_t i = 0; i < r.jobs.size(); ++i) {
        const ExperiencePage& page = f.experiencias[i];
        core::Job& job = r.jobs[i];
        job.company = page.edt_exnome->text();
        job.position = page.edt_excargo->text();
        job.remark = page.edt_exobs->text();
        job.entry = page.edt_exentrada->date();
        job.exit = page.edt_exsaida->date();
        // exitShown copies the tick on its own, so the exit date is read and kept even when it is
        // not to be shown.
        job.exitShown = page.informar_saida->isChecked();
        job.phone = page.edt_extelefone->phone();
    }

    r.schooling = {f.edt_escolaridade->text(), f.edt_curso->text(), f.edt_escola->text()};

    for (size_t i = 0; i < r.courses.size(); ++i) {
        const CoursePage& page = f.cursos[i];
        r.courses[i] = {page.edt_cucurso->text(), page.edt_cuobs->text(), page.edt_cuescola->text(),
                        page.edt_cuduracao->text()};
    }

    r.photo = photoOf(*f.Image1);
    r.documents = {f.edt_rg->text(), f.edt_cpf->text(), f.edt_cp->text(), f.edt_te->text()};
    r.positionSought = f.edt_cargo->text();
    r.salarySought = f.edt_salario->text();

    // The form ticks one sentence at most; were several ticked, the last one would print.
    const std::pair<QCheckBox*, core::ClosingSentence> options[] = {
        {f.frase1, core::ClosingSentence::First},
        {f.frase2, core::ClosingSentence::Second},
        {f.frase3, core::ClosingSentence::Third},
        {f.frase4, core::ClosingSentence::Own},
    };
    for (const auto& [box, sentence] : options)
        if (box->isChecked())
            r.sentence = sentence;
    // The typed sentence is copied whether or not the Own option is ticked.
    r.ownSentence = f.frase->text();
    return r;
}
