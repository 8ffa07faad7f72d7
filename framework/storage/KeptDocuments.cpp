#include "KeptDocuments.h"

#include "DBException.h"
#include "DatabaseIdentity.h"
#include "Database.h"
#include "DocumentEditor.h"
#include "MessageBox.h"
#include "OdbcStatement.h"
#include "OleContainer.h"
#include "SavedFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

namespace {

// What a kept folder holds besides the edited files: the document as it was kept (for the
// items' kinds, names and links; the bytes of an item with a file come from that file) and
// what the edit is (its row, its database, what the row held, the file of each item).
const QString kDocumentFile = QStringLiteral(".document");
const QString kEditFile = QStringLiteral(".kept");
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

// One kept edit as its folder describes it.
struct KeptEdit
{
    CDocumentRow row;
    KeptDocuments::Origin origin;
    QStringList files; // per item: the file's name in the folder, empty for none
};

std::optional<KeptEdit> readEdit(const QDir& kept)
{
    QFile file(kept.filePath(kEditFile));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonObject edit = QJsonDocument::fromJson(file.readAll()).object();
    const std::optional<CDocumentRow> row = CDocumentRow::FromIdentity(
        QString::fromUtf8(QJsonDocument(edit.value(QStringLiteral("row")).toObject()).toJson(QJsonDocument::Compact)));
    const QString databaseId = edit.value(QStringLiteral("database")).toString();
    if (!row || databaseId.isEmpty())
        return std::nullopt;
    KeptEdit read{*row, {databaseId, edit.value(QStringLiteral("databaseName")).toString(), {}}, {}};
    read.origin.held.length = qint64(edit.value(QStringLiteral("heldLength")).toDouble());
    read.origin.held.digest = edit.value(QStringLiteral("heldDigest")).toString();
    for (const QJsonValue& name : edit.value(QStringLiteral("files")).toArray()) {
        // A name of the folder's own files only, whatever the file says.
        const QString fileName = name.toString();
        if (!fileName.isEmpty() && (QFileInfo(fileName).fileName() != fileName || fileName.startsWith(QLatin1Char('.'))))
            return std::nullopt;
        read.files << fileName;
    }
    return read;
}

QString keyValue(const CDocumentRow& row, const QString& column)
{
    for (const auto& [name, value] : row.key())
        if (name.compare(column, Qt::CaseInsensitive) == 0)
            return value.toString();
    return QString();
}

QString employeeName(CDatabase& db, const QString& empid)
{
    try {
        OdbcStatement st(db);
        st.prepare(db.rewrite(QStringLiteral("SELECT [Firstname], [Surname] FROM [Employee] WHERE [empid] = ?")));
        st.bindParameters({empid.toLongLong()});
        st.execute();
        if (st.fetch())
            return QStringList{st.getText(1).trimmed(), st.getText(2).trimmed()}.join(QLatin1Char(' ')).trimmed();
    } catch (const CDBException&) {
    }
    return QString();
}

// The document as the user knows it: its name and whose it is (the employee, the applicant,
// the vacancy), or which standard document it is.
QString documentNamed(CDatabase& db, const CDocumentRow& row)
{
    const QString description = QStringLiteral("\"%1\"").arg(keyValue(row, QStringLiteral("[Description]")));
    if (const QString empid = keyValue(row, QStringLiteral("[empid]")); !empid.isEmpty()) {
        const QString name = employeeName(db, empid);
        return QStringLiteral("the document %1 of employee %2%3")
            .arg(description, empid, name.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(name));
    }
    if (const QString applicant = keyValue(row, QStringLiteral("[ApplicantID]")); !applicant.isEmpty())
        return QStringLiteral("the document %1 of applicant %2").arg(description, applicant);
    if (const QString vacancy = keyValue(row, QStringLiteral("[VacancyRef]")); !vacancy.isEmpty())
        return QStringLiteral("the document %1 of vacancy %2").arg(description, vacancy);
    if (row.table().compare(QLatin1String("[VRStdDoc]"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("the standard recruitment document %1").arg(description);
    return QStringLiteral("the standard document %1").arg(description);
}

// The document the kept files make now: the user may have gone on working on them.
std::optional<QByteArray> keptDocument(const QDir& kept, const KeptEdit& edit)
{
    QFile file(kept.filePath(kDocumentFile));
    COleContainer document;
    if (!file.open(QIODevice::ReadOnly) || !document.Read(file.readAll()) ||
        document.items.size() != edit.files.size())
        return std::nullopt;
    QStringList files;
    for (const QString& name : edit.files)
        files << (name.isEmpty() ? QString() : kept.filePath(name));
    bool whole = false;
    const QByteArray bytes = CDocumentEditor::DocumentFromFiles(document, files, &whole).Write();
    if (!whole || bytes.isEmpty())
        return std::nullopt;
    return bytes;
}

} // namespace

namespace KeptDocuments {

QString Folder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("Unsaved documents"));
}

QString Keep(const CDocumentRow& row, const Origin& origin, const COleContainer& document, const QStringList& files,
             const QString& into, QString* error)
{
    const QDir folder(Folder());
    QString kept = into;
    if (kept.isEmpty() || !QFileInfo(kept).isDir()) {
        const QString name = rowName(row);
        kept = folder.filePath(name);
        for (int n = 2; QFileInfo::exists(kept); ++n)
            kept = folder.filePath(QStringLiteral("%1 (%2)").arg(name).arg(n));
    }
    QString reason;
    bool done = makeOwnFolder(folder.path()) && makeOwnFolder(kept);
    QJsonArray names;
    for (int i = 0; i < document.items.size(); ++i) {
        const QString name = i < files.size() && !files[i].isEmpty() ? QFileInfo(files[i]).fileName() : QString();
        names.append(name);
        if (done && !name.isEmpty())
            done = CSavedFile::WriteWhole(QDir(kept).filePath(name), document.items[i].data, &reason, kOwnerFile);
    }
    const QJsonObject edit{{QStringLiteral("row"), QJsonDocument::fromJson(row.Identity().toUtf8()).object()},
                           {QStringLiteral("database"), origin.databaseId},
                           {QStringLiteral("databaseName"), origin.database},
                           {QStringLiteral("heldLength"), double(origin.held.length)},
                           {QStringLiteral("heldDigest"), origin.held.digest},
                           {QStringLiteral("files"), names}};
    // The description last: a folder without one is not offered, however far the writing got.
    const QByteArray whole = document.Write();
    done = done && !whole.isEmpty() &&
           CSavedFile::WriteWhole(QDir(kept).filePath(kDocumentFile), whole, &reason, kOwnerFile) &&
           CSavedFile::WriteWhole(QDir(kept).filePath(kEditFile), QJsonDocument(edit).toJson(), &reason, kOwnerFile);
    if (done)
        return kept;
    // A folder begun here and not finished holds nothing the editing folder does not.
    if (kept != into)
        QDir(kept).removeRecursively();
    if (error)
        *error = CSavedFile::Message(
            QStringLiteral("The edited document could not be kept in %1.").arg(QDir::toNativeSeparators(kept)), reason);
    return QString();
}

int OfferToStore(CDatabase& db)
{
    QString databaseId;
    try {
        databaseId = DatabaseIdentity::Of(db);
    } catch (const CDBException&) {
        // A database that cannot say which it is is offered nothing: an edit is never stored
        // outside its own database.
        return 0;
    }
    int stored = 0;
    const QDir folder(Folder());
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QDir kept(entry.filePath());
        const std::optional<KeptEdit> edit = entry.isSymLink() ? std::nullopt : readEdit(kept);
        if (!edit || edit->origin.databaseId != databaseId)
            continue;
        const QString where = QDir::toNativeSeparators(kept.path());
        const QString document = documentNamed(db, edit->row);
        const std::optional<QByteArray> bytes = keptDocument(kept, *edit);
        if (!bytes) {
            AfxMessageBox(QStringLiteral("An edit of %1 is kept in %2, but its files there cannot all be read, so it "
                                         "cannot be stored. It stays there.")
                              .arg(document, where),
                          MB_OK | MB_ICONEXCLAMATION);
            continue;
        }
        std::optional<CDocumentRow::Fingerprint> now;
        try {
            now = edit->row.ReadFingerprint(db);
        } catch (const CDBException&) {
        }
        QString state;
        if (!now)
            state = QStringLiteral("\n\nThe document cannot be found in the database now: it may have been renamed "
                                   "or deleted since.");
        else if (*now != edit->origin.held)
            state = QStringLiteral("\n\nThe document has changed in the database since this edit was kept: "
                                   "storing the edit replaces the newer document.");
        const QString database = edit->origin.database.isEmpty() ? DatabaseIdentity::Described(db) : edit->origin.database;
        const int answer = AfxMessageBox(
            QStringLiteral("An edit of %1 that the database refused is kept in %2.\nIt belongs to the database "
                           "of %3.%4\n\nYes stores the edit, as its files there are now, in the document; No "
                           "keeps it in that folder for later; Cancel discards it.")
                .arg(document, where, database, state),
            MB_YESNOCANCEL | MB_ICONQUESTION | (state.isEmpty() ? MB_DEFBUTTON1 : MB_DEFBUTTON2));
        if (answer == IDCANCEL) {
            if (AfxMessageBox(QStringLiteral("Discard the edit of %1 kept in %2? It is deleted for good.")
                                  .arg(document, where),
                              MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) == IDYES)
                QDir(kept).removeRecursively();
            continue;
        }
        if (answer != IDYES)
            continue;
        // Stored only over what the user was told the document holds: another user's store
        // since the question is not replaced unseen.
        QString error;
        if (!now || !edit->row.Write(db, *bytes, std::nullopt, &error, &*now)) {
            if (!now)
                error = QStringLiteral("The document cannot be found in the database.");
            AfxMessageBox(QStringLiteral("The document could not be stored.\n\n%1\n\nThe edit stays in %2; the "
                                         "program offers it again when it next starts.")
                              .arg(CDBException::WithoutRetryAdvice(error), where),
                          MB_OK | MB_ICONEXCLAMATION);
            continue;
        }
        QDir(kept).removeRecursively();
        ++stored;
    }
    return stored;
}

} // namespace KeptDocuments
