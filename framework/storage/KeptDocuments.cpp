#include "KeptDocuments.h"

#include "DocumentRow.h"
#include "MessageBox.h"
#include "SavedFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString kRowFile = QStringLiteral(".row");
const QString kDocumentFile = QStringLiteral(".document");
constexpr QFileDevice::Permissions kOwnerFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions kOwnerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

bool makeOwnFolder(const QString& path)
{
    return (QDir(path).exists() || QDir().mkpath(path)) && QFile::setPermissions(path, kOwnerFolder);
}

// The row's name as people know it: its table and key values, fit for a file name.
QString rowName(const CDocumentRow& row)
{
    QStringList parts{QString(row.table()).remove(QLatin1Char('[')).remove(QLatin1Char(']'))};
    for (const auto& pair : row.key())
        parts << pair.second.toString();
    QString name = parts.join(QLatin1Char(' '));
    for (QChar& c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    name = name.left(120).trimmed();
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    return name.isEmpty() ? QStringLiteral("Document") : name;
}

} // namespace

namespace KeptDocuments {

QString Folder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("Unsaved documents"));
}

QString Keep(const CDocumentRow& row, const QByteArray& document, const QStringList& files, QString* error)
{
    const QDir folder(Folder());
    const QString name = rowName(row);
    QString kept = folder.filePath(name);
    for (int n = 2; QFileInfo::exists(kept); ++n)
        kept = folder.filePath(QStringLiteral("%1 (%2)").arg(name).arg(n));
    bool done = makeOwnFolder(folder.path()) && QDir().mkdir(kept) && makeOwnFolder(kept);
    for (const QString& file : files) {
        if (!done)
            break;
        const QString copy = QDir(kept).filePath(QFileInfo(file).fileName());
        done = QFile::copy(file, copy) && QFile::setPermissions(copy, kOwnerFile);
    }
    QString reason;
    done = done && CSavedFile::WriteWhole(QDir(kept).filePath(kDocumentFile), document, &reason, kOwnerFile) &&
           CSavedFile::WriteWhole(QDir(kept).filePath(kRowFile), row.Identity().toUtf8(), &reason, kOwnerFile);
    if (done)
        return kept;
    if (error)
        *error = CSavedFile::Message(
            QStringLiteral("The edited document could not be kept in %1.").arg(QDir::toNativeSeparators(kept)), reason);
    return QString();
}

int OfferToStore(CDatabase& db)
{
    int stored = 0;
    const QDir folder(Folder());
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        QDir kept(entry.filePath());
        QFile rowFile(kept.filePath(kRowFile));
        QFile documentFile(kept.filePath(kDocumentFile));
        if (entry.isSymLink() || !rowFile.open(QIODevice::ReadOnly) || !documentFile.open(QIODevice::ReadOnly))
            continue;
        const std::optional<CDocumentRow> row = CDocumentRow::FromIdentity(QString::fromUtf8(rowFile.readAll()));
        const QByteArray document = documentFile.readAll();
        if (!row || document.isEmpty())
            continue;
        const QString where = QDir::toNativeSeparators(kept.path());
        if (AfxMessageBox(QStringLiteral("An edited document that could not be stored when it was closed is "
                                         "kept in %1.\n\nStore it in the database now? It replaces what the "
                                         "document holds. No leaves it where it is.")
                              .arg(where),
                          MB_YESNO | MB_ICONQUESTION) != IDYES)
            continue;
        QString error;
        if (!row->Write(db, document, std::nullopt, &error)) {
            AfxMessageBox(QStringLiteral("The document could not be stored.\n\n%1\n\nIt stays in %2.").arg(error, where),
                          MB_OK | MB_ICONEXCLAMATION);
            continue;
        }
        kept.removeRecursively();
        ++stored;
    }
    return stored;
}

} // namespace KeptDocuments
