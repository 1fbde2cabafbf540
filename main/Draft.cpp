#include "Draft.h"

#include "FormBinding.h"
#include "Unit1.h"

#include "core/SafeFile.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"
#include "ui/StatusBar.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <stdexcept>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kFileName = QStringLiteral("rascunho.json");
constexpr int kNoticeMs = 5000;

QString folderRefuses(const QString& folder)
{
    return QStringLiteral("a pasta \"%1\" não permite gravar").arg(QDir::toNativeSeparators(folder));
}

// Writes the draft in its own folder and nowhere else: whatever stands at its name (a link
// too) is replaced by a new file readable by the user alone, never written through.
void writeInFolder(const QString& path, const QByteArray& content)
{
    try {
        core::writeFile(path, content, {.privateFile = true, .followLinks = false});
    } catch (const core::WriteError& e) {
        const bool refused = e.code() == EACCES || e.code() == EPERM || e.code() == EROFS;
        throw std::runtime_error(
            (refused ? folderRefuses(QFileInfo(path).absolutePath()) : e.reason()).toStdString());
    }
}

// Whether anything at all stands at the path, a dangling link included.
bool somethingAt(const QString& path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

} // namespace

Draft::Draft(TForm1& form, const QString& folder)
    : m_form(form), m_folder(folder), m_lock(QDir(folder).filePath(kFileName + QStringLiteral(".lock"))),
      m_writer(writeInFolder)
{
    // A lock is stale only when the copy that took it is gone, however long it has run.
    m_lock.setStaleLockTime(0);
    m_timer.setSingleShot(true);
    m_timer.setInterval(kDelayMs);
    connect(&m_timer, &QTimer::timeout, this, &Draft::write);
}

Draft::~Draft()
{
    flush();
    m_form.removeEventFilter(this);
}

QString Draft::defaultFolder() { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }

QString Draft::path() const { return QDir(m_folder).filePath(kFileName); }

QString Draft::setAsidePath() const { return path() + QStringLiteral(".invalido"); }

bool Draft::start()
{
    QDir folder(m_folder);
    if (!folder.exists()) {
        folder.mkpath(QStringLiteral("."));
        // The draft holds document numbers and a photo: the folder is the user's alone.
        QFile::setPermissions(m_folder,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    if (!m_lock.tryLock(0) && m_lock.error() != QLockFile::LockFailedError) {
        // No lock can be made there (a folder the user may not write, a full disk): no draft
        // can be written either, but one that is there is still put back.
        m_writable = false;
        m_whyUnwritable = m_lock.error() == QLockFile::PermissionError
                              ? folderRefuses(m_folder)
                              : QStringLiteral("a pasta \"%1\" não aceita arquivos; o disco pode estar cheio")
                                    .arg(QDir::toNativeSeparators(m_folder));
    } else if (!m_lock.isLocked()) {
        keepNone(QStringLiteral("O Sovranel já está aberto: esta janela não guarda rascunho."));
        return false;
    }
    FormBinding& binding = m_form.formData();
    if (somethingAt(path())) {
        try {
            binding.apply(readFormResumeFile(path(), core::DataSource::Draft));
            if (m_writable) {
                m_form.showStatusNotice(QStringLiteral("Rascunho recuperado."), kNoticeMs);
            } else {
                m_form.showStatusNotice(QStringLiteral("Rascunho recuperado; não é possível guardá-lo aqui."),
                                        kNoticeMs);
                m_form.StatusBar1->setPanelText(1, QStringLiteral("Rascunho só para leitura"));
            }
        } catch (const core::NewerDataFileError&) {
            // A newer Sovranel wrote it: it stays as it is for that one, and this copy keeps
            // none, so as not to write over it.
            m_lock.unlock();
            keepNone(QStringLiteral("O rascunho é de uma versão mais nova do Sovranel: ele fica como está, "
                                    "e esta janela não guarda rascunho."));
            return false;
        } catch (const std::exception& e) {
            binding.reset();
            setAside();
            const QString why = QString::fromUtf8(e.what());
            if (somethingAt(path()))
                ui::showErrorBox(
                    QStringLiteral("O rascunho do último currículo não pôde ser recuperado.\n%1").arg(why));
            else
                ui::showErrorBox(
                    QStringLiteral("O rascunho do último currículo não pôde ser recuperado e foi "
                                   "guardado à parte em \"%1\".\n%2")
                        .arg(QDir::toNativeSeparators(setAsidePath()), why));
        }
    } else if (!m_writable) {
        ui::showErrorBox(QStringLiteral("O rascunho do currículo não pode ser guardado na pasta \"%1\"; "
                                        "salve os dados do currículo antes de fechar o Sovranel.")
                             .arg(QDir::toNativeSeparators(m_folder)));
    }
    m_keeping = true;
    connect(&binding, &FormBinding::changed, this, &Draft::changed);
    connect(&binding, &FormBinding::erased, this, &Draft::erased);
    m_form.installEventFilter(this);
    return true;
}

void Draft::keepNone(const QString& why)
{
    m_form.showStatusNotice(why, kNoticeMs);
    m_form.StatusBar1->setPanelText(1, QStringLiteral("Sem rascunho"));
}

void Draft::setAside()
{
    if (!m_writable)
        return;
    // Renamed as it stands: a link is moved, never what it points to.
    const QByteArray from = QFile::encodeName(path()), to = QFile::encodeName(setAsidePath());
    ::unlink(to.constData());
    ::rename(from.constData(), to.constData());
}

void Draft::changed()
{
    m_pending = true;
    m_unkept = true;
    // Not restarted by later changes: someone typing without a pause is written every second.
    if (m_writable && !m_timer.isActive())
        m_timer.start();
}

void Draft::erased()
{
    m_timer.stop();
    m_pending = false;
    m_unkept = false;
    QFile::remove(path());
}

void Draft::flush()
{
    if (m_pending)
        write();
}

void Draft::write()
{
    m_timer.stop();
    if (!m_keeping || !m_writable)
        return;
    m_pending = false;
    try {
        m_writer(path(), core::writeResume(m_form.formData().storedResume()));
        m_failed = false;
        m_unkept = false;
    } catch (const std::exception& e) {
        m_unkept = true;
        m_whyUnwritable = QString::fromUtf8(e.what());
        // Said once: the next change tries again, quietly until a write succeeds.
        if (!std::exchange(m_failed, true))
            ui::showErrorBox(QStringLiteral("O rascunho não pôde ser guardado em \"%1\" (%2).")
                                 .arg(QDir::toNativeSeparators(path()), m_whyUnwritable));
    }
}

bool Draft::mayClose()
{
    if (m_pending) {
        m_failed = true; // a failure here is told in the question below, not in a box of its own
        write();
    }
    if (!m_unkept)
        return true;
    const ui::DialogButton answer = ui::askYesNoCancel(
        QStringLiteral("Não foi possível guardar o rascunho (%1). Deseja salvar os dados do "
                       "currículo em outro lugar antes de sair?")
            .arg(m_whyUnwritable),
        ui::DialogButton::Yes);
    if (answer == ui::DialogButton::No)
        return true;
    if (answer != ui::DialogButton::Yes)
        return false;
    // Closed once the data is in a file; a cancelled or failed save keeps the window open.
    bool saved = false;
    ui::guarded([&] { saved = m_form.saveFormData(); });
    if (saved)
        m_unkept = false;
    return saved;
}

bool Draft::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_form && event->type() == QEvent::Close && !mayClose()) {
        event->ignore();
        return true;
    }
    return false;
}
