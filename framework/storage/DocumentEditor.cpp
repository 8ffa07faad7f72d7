#include "DocumentEditor.h"

#include "DBException.h"
#include "Database.h"
#include "DocumentMark.h"
#include "KeptDocuments.h"
#include "KybApp.h"
#include "MessageBox.h"
#include "SavedFile.h"
#include "Settings.h"
#include "TemporaryFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>

namespace {

const QString kInUse = QStringLiteral("Document is in use and cannot be opened");
const QString kNoServer = QStringLiteral("Failed to create item.  Server application not found.");
const QString kEmpty = QStringLiteral("The document is empty.");
const QString kNotSaved = QStringLiteral("The document could not be saved.");

// The stored name chooses the application by its extension; it never chooses the folder.
// Two items of one name each get a file of their own.
QString editingFileName(const COleItem& item, int index, const QStringList& taken)
{
    QString name = QFileInfo(item.name).fileName();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("Document");
    const auto used = [&taken](const QString& candidate) {
        return std::any_of(taken.cbegin(), taken.cend(), [&candidate](const QString& path) {
            return QFileInfo(path).fileName() == candidate;
        });
    };
    const QString base = name;
    for (int n = index + 1; used(name); ++n)
        name = QString::number(n) + QLatin1Char(' ') + base;
    return name;
}

QByteArray readWhole(const QString& path, bool* ok)
{
    QFile file(path);
    *ok = file.open(QIODevice::ReadOnly);
    return *ok ? file.readAll() : QByteArray();
}

} // namespace

CDocumentEditor::CDocumentEditor(CDatabase* db, CDocumentRow row, QObject* parent)
    : QObject(parent), m_db(db), m_row(std::move(row))
{
    // Ending the program stores the last save like closing the window does.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &CDocumentEditor::Close);
}

CDocumentEditor::~CDocumentEditor()
{
    Close();
}

QStringList CDocumentEditor::OpenerCommand()
{
    return QProcess::splitCommand(
        Settings::value(QStringLiteral("Programs/DocumentOpener"), QStringLiteral("xdg-open")).toString());
}

QString CDocumentEditor::TemporaryFolder() const
{
    return m_folder ? m_folder->path() : QString();
}

bool CDocumentEditor::Activate(const GoOnInUse& goOnInUse)
{
    Close();
    const auto goOn = [&goOnInUse](const QString& holder) {
        if (goOnInUse)
            return goOnInUse(holder);
        AfxMessageBox(kInUse + CDocumentMark::HeldBy(holder), MB_OK);
        return false;
    };
    CDocumentMark::Way way = CDocumentMark::Way::WhenFree;
    if (const std::optional<QString> holder = m_row.Holder(*m_db)) {
        if (!goOn(*holder))
            return false;
        way = CDocumentMark::Way::Over;
    }
    std::optional<QByteArray> bytes;
    try {
        bytes = m_row.ReadDocument(*m_db);
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_OK);
        return false;
    }
    if (!bytes) {
        // Renamed or deleted by another user since the window listed it: nothing to open, and
        // the user is told rather than left wondering why nothing opened.
        AfxMessageBox(DocumentDeletedMessage(), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    QString error;
    COleContainer container;
    // A document that cannot be read is never written back: that would replace it with an
    // empty one.
    if (!container.Read(*bytes, &error)) {
        AfxMessageBox(error, MB_OK);
        return false;
    }
    if (container.items.isEmpty()) {
        AfxMessageBox(kEmpty, MB_OK);
        return false;
    }
    // The mark is this editing's own, taken only when nobody holds it (or over the holder
    // the user was told of and chose to go on past): someone who took it since the look is
    // told of in his turn, and a refusal of the database's is said with its reason (a
    // read-only database, a lost connection, the row gone).
    m_mark = std::make_unique<CDocumentMark>(m_row, this);
    QString holder;
    QString refused;
    bool taken = m_mark->Take(*m_db, way, &holder, &refused);
    if (!taken && refused.isEmpty() && goOn(holder))
        taken = m_mark->Take(*m_db, CDocumentMark::Way::Over, &holder, &refused);
    if (!taken) {
        m_mark.reset();
        if (!refused.isEmpty())
            AfxMessageBox(QStringLiteral("The document cannot be opened.\n\n") + refused, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    m_stored = std::move(container);
    m_open = true;
    m_changed = false;
    // Read while the database answers: a refused store later may find it gone.
    const CKybApp* app = CKybApp::instance();
    m_origin = KeptDocuments::OriginOf(*m_db, app ? app->GetUserInitials() : QString(),
                                       CDocumentRow::FingerprintOf(*bytes));
    m_kept.clear();
    m_keepError.clear();
    m_folder = std::make_unique<QTemporaryDir>(TemporaryFiles::Template(QStringLiteral("edit-XXXXXX")));
    if (!m_folder->isValid()) {
        AfxMessageBox(QStringLiteral("The document could not be opened: no temporary folder could be made."), MB_OK);
        m_folder.reset();
        m_open = false;
        m_mark.reset();
        return false;
    }
    QFile::setPermissions(m_folder->path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    m_watcher = new QFileSystemWatcher(this);
    m_settle = new QTimer(this);
    m_settle->setSingleShot(true);
    m_settle->setInterval(150);
    connect(m_settle, &QTimer::timeout, this, &CDocumentEditor::storeBack);
    // Applications that save by writing a new file and renaming it over the old one show as
    // a change of the folder; both end in one store.
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &CDocumentEditor::fileChanged);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &CDocumentEditor::fileChanged);
    m_files.clear();
    // Every editing copy is written whole before any application opens one: a copy cut short
    // (a full disk) opened and saved would be stored over the document.
    for (int i = 0; i < m_stored.items.size(); ++i) {
        const COleItem& item = m_stored.items[i];
        if (item.kind == COleItem::Linked) {
            m_files << QString();
            continue;
        }
        const QString path = m_folder->filePath(editingFileName(item, i, m_files));
        QString reason;
        if (!CSavedFile::WriteWhole(path, item.data, &reason)) {
            AfxMessageBox(CSavedFile::Message(QStringLiteral("The document could not be opened: its editing copy "
                                                             "could not be written."),
                                              reason),
                          MB_OK);
            Close();
            return false;
        }
        m_files << path;
        m_watcher->addPath(path);
    }
    bool started = false;
    for (int i = 0; i < m_stored.items.size(); ++i)
        started = startOpener(m_files[i].isEmpty() ? QFileInfo(m_stored.items[i].path).absoluteFilePath() : m_files[i]) ||
                  started;
    m_watcher->addPath(m_folder->path());
    if (!started) {
        AfxMessageBox(kNoServer, MB_OK);
        Close();
        return false;
    }
    return true;
}

bool CDocumentEditor::startOpener(const QString& file)
{
    QStringList command = OpenerCommand();
    if (command.isEmpty())
        return false;
    auto* process = new QProcess(this);
    process->setProgram(command.takeFirst());
    process->setArguments(command << file);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    connect(process, &QProcess::finished, this, [this, process] { openerFinished(process); });
    process->start();
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    m_openers << process;
    return true;
}

void CDocumentEditor::openerFinished(QProcess* process)
{
    m_openers.removeOne(process);
    process->deleteLater();
    // A save made just before the application ended counts as a change.
    if (m_settle->isActive()) {
        m_settle->stop();
        storeBack();
    }
    // An opener that ends at once without a change has handed the file on to the application
    // for its type: the editing goes on until the holder closes it. Otherwise the application
    // itself has ended (or was ended), and its last save is the document.
    const bool handedOn =
        process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0 && !m_changed;
    if (m_openers.isEmpty() && !handedOn)
        Close();
}

void CDocumentEditor::fileChanged()
{
    if (!m_open)
        return;
    for (const QString& path : std::as_const(m_files))
        if (!path.isEmpty() && !m_watcher->files().contains(path) && QFile::exists(path))
            m_watcher->addPath(path);
    m_settle->start();
}

void CDocumentEditor::storeBack()
{
    QString error;
    if (store(&error))
        return;
    // What becomes of the edit: stored by a later save, unless another user's store (or the
    // row renamed or deleted) means it is never stored over what is there now.
    bool overtaken = false;
    try {
        const std::optional<CDocumentRow::Fingerprint> held = m_row.ReadFingerprint(*m_db);
        overtaken = !held || *held != m_origin.held;
    } catch (const CDBException&) {
        // The database does not answer: a later save may still reach it.
    }
    const QString later =
        overtaken ? QStringLiteral("The document was stored by another user, renamed or deleted since it was opened, "
                                   "so the program does not store this edit over it; when the program next starts, "
                                   "it offers to store it again.")
                  : QStringLiteral("The program stores the edit at the document's next save, or when it is closed.");
    // The user is told where the edit is meanwhile: a kill before the next store leaves it
    // there.
    QStringList parts{kNotSaved, CDBException::WithoutRetryAdvice(error), later};
    if (m_keepError.isEmpty() && !m_kept.isEmpty()) {
        parts.back() += QStringLiteral(" Until then it is kept in %1.").arg(QDir::toNativeSeparators(m_kept));
    } else {
        parts << m_keepError
              << QStringLiteral("Until then it is only in %1, which is deleted when the program ends, or when it next "
                                "starts should it be killed.")
                     .arg(QDir::toNativeSeparators(m_folder->path()));
    }
    parts.removeAll(QString());
    AfxMessageBox(parts.join(QStringLiteral("\n\n")), MB_OK | MB_ICONEXCLAMATION);
}

COleContainer CDocumentEditor::DocumentFromFiles(COleContainer document, const QStringList& files, bool* whole)
{
    *whole = true;
    for (int i = 0; i < files.size() && i < document.items.size(); ++i) {
        if (files[i].isEmpty())
            continue;
        bool ok = false;
        const QByteArray bytes = readWhole(files[i], &ok);
        // A file the application is in the middle of replacing is read on its next change.
        if (ok)
            document.items[i].data = bytes;
        else
            *whole = false;
    }
    return document;
}

void CDocumentEditor::keep(const COleContainer& edited)
{
    m_keepError.clear();
    const QString kept = KeptDocuments::Keep(m_row, m_origin, edited, m_files, m_kept, &m_keepError);
    if (!kept.isEmpty())
        m_kept = kept;
}

void CDocumentEditor::dropKept()
{
    if (!m_kept.isEmpty())
        QDir(m_kept).removeRecursively();
    m_kept.clear();
    m_keepError.clear();
}

bool CDocumentEditor::store(QString* error)
{
    if (!m_open)
        return true;
    // The edits are compared with what the row holds, not with what was last tried: a
    // refused store is tried again with the next change and at closing.
    bool whole = false;
    COleContainer edited = DocumentFromFiles(m_stored, m_files, &whole);
    if (edited == m_stored) {
        // The row holds the edit (the user went back to it): nothing is left to keep.
        if (whole)
            dropKept();
        return true;
    }
    m_changed = true;
    const QByteArray bytes = edited.Write();
    if (bytes.isEmpty())
        *error = QStringLiteral("The document could not be written.");
    // Written only over what this editing read or last stored: a row another user stored
    // meanwhile is refused, and the edit kept, rather than silently replaced.
    if (bytes.isEmpty() || !m_row.Write(*m_db, bytes, std::nullopt, error, &m_origin.held)) {
        // Kept at once: a program killed before the next store would lose it with its
        // temporary folder.
        keep(edited);
        return false;
    }
    m_stored = std::move(edited);
    m_origin.held = CDocumentRow::FingerprintOf(bytes);
    dropKept();
    return true;
}

void CDocumentEditor::Close()
{
    if (!m_open)
        return;
    if (m_settle)
        m_settle->stop();
    QString error;
    const bool stored = store(&error);
    m_open = false;
    // Only this editing's mark: a window or program that holds the document beside it keeps it.
    m_mark.reset();
    for (QProcess* process : std::exchange(m_openers, {})) {
        process->disconnect(this);
        process->kill();
        process->waitForFinished(1000);
        delete process;
    }
    delete m_watcher;
    m_watcher = nullptr;
    delete m_settle;
    m_settle = nullptr;
    // The edit the row refused was kept where the program's end does not take it; the user
    // is told where. Should even that fail, the temporary folder stays for as long as the
    // program runs.
    if (!stored) {
        QString where;
        QString kept = m_kept;
        if (m_keepError.isEmpty() && !kept.isEmpty()) {
            where = QStringLiteral("The edited document is kept in %1. When the program next starts, it offers to "
                                   "store it again.");
        } else {
            m_folder->setAutoRemove(false);
            kept = m_folder->path();
            where = (m_keepError.isEmpty() ? QString() : m_keepError + QStringLiteral("\n\n")) +
                    QStringLiteral("It is only in %1, which is deleted when the program ends, or when it next starts "
                                   "should it be killed: save it elsewhere now.");
        }
        AfxMessageBox(kNotSaved + QStringLiteral("\n\n") + CDBException::WithoutRetryAdvice(error) +
                          QStringLiteral("\n\n") + where.arg(QDir::toNativeSeparators(kept)),
                      MB_OK | MB_ICONEXCLAMATION);
    }
    m_kept.clear();
    m_keepError.clear();
    m_folder.reset();
    m_files.clear();
    emit closed();
}
