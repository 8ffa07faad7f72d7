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

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

// What a kept folder holds besides the edited files: the document as it was kept (for the
// items' kinds, names and links; the bytes of an item with a file come from that file) and
// what the edit is (its row, its database, what the row held, the file of each item).
const QString kDocumentFile = QStringLiteral(".document");
const QString kEditFile = QStringLiteral(".kept");
// In a folder an earlier version kept: the user has been told where it is.
const QString kToldFile = QStringLiteral(".told");
// What an earlier version kept of the row, in place of kEditFile.
const QString kOlderRowFile = QStringLiteral(".row");
constexpr QFileDevice::Permissions kOwnerFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions kOwnerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// A name the folder's own files have, or none a file can have: an edited file is never
// kept under it.
bool reservedName(const QString& name)
{
    return name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name == kDocumentFile ||
           name == kEditFile || name == kToldFile;
}

// The name an item's edited file is kept by: the editing copy's own (which the user may have
// seen), made another where it is one of the folder's own names. Two items never share one.
QString keptFileName(const QString& editing, const QStringList& taken)
{
    QString name = editing;
    for (int n = 2; reservedName(name) || taken.contains(name); ++n)
        name = QString::number(n) + QLatin1Char(' ') + (editing.isEmpty() ? QStringLiteral("Document") : editing);
    return name;
}

// Makes the folder, and those above it that are missing, private to the user; false with
// the folder that could not be made (or kept private) and the system's reason.
bool makeOwnFolder(const QString& path, QString* reason)
{
    QStringList missing;
    for (QString folder = QDir::cleanPath(QFileInfo(path).absoluteFilePath()); !QFileInfo(folder).isDir();
         folder = QFileInfo(folder).path()) {
        missing.prepend(folder);
        if (folder == QFileInfo(folder).path())
            break;
    }
    for (const QString& folder : std::as_const(missing))
        if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0) {
            const int error = errno;
            if (error == EEXIST && QFileInfo(folder).isDir())
                continue; // made meanwhile
            *reason = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(folder),
                                                   QString::fromLocal8Bit(std::strerror(error)));
            return false;
        }
    if (::chmod(QFile::encodeName(path).constData(), 0700) != 0) {
        *reason = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path),
                                               QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    return true;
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

// The row a kept edit's description names.
std::optional<CDocumentRow> rowOfEdit(const QJsonObject& edit)
{
    return CDocumentRow::FromIdentity(
        QString::fromUtf8(QJsonDocument(edit.value(QStringLiteral("row")).toObject()).toJson(QJsonDocument::Compact)));
}

// One kept edit as its folder describes it.
struct KeptEdit
{
    CDocumentRow row;
    KeptDocuments::Origin origin;
    QStringList files; // per item: the file's name in the folder, empty for none
};

// A folder this version (or the one before, which named the database by its id and its
// description alone) kept; nothing for a folder an earlier version kept, which names no
// database, or one whose description cannot be read.
std::optional<KeptEdit> readEdit(const QDir& kept)
{
    QFile file(kept.filePath(kEditFile));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonObject edit = QJsonDocument::fromJson(file.readAll()).object();
    const std::optional<CDocumentRow> row = rowOfEdit(edit);
    const auto text = [&edit](const char* key) { return edit.value(QLatin1String(key)).toString(); };
    if (!row || !edit.contains(QStringLiteral("database")))
        return std::nullopt;
    KeptEdit read{*row, {text("database"), text("place"), text("databaseName"), text("user"), {}}, {}};
    if (read.origin.databaseId.isEmpty() && read.origin.place.isEmpty() && read.origin.database.isEmpty())
        return std::nullopt;
    read.origin.held.length = qint64(edit.value(QStringLiteral("heldLength")).toDouble());
    read.origin.held.digest = text("heldDigest");
    for (const QJsonValue& name : edit.value(QStringLiteral("files")).toArray()) {
        // A name of the folder's own files only, whatever the file says.
        const QString fileName = name.toString();
        if (!fileName.isEmpty() && (QFileInfo(fileName).fileName() != fileName || reservedName(fileName)))
            return std::nullopt;
        read.files << fileName;
    }
    return read;
}

// How a kept edit stands to the database logged into.
enum class Match
{
    None,  // another database: not mentioned
    Own,   // the database it was kept in
    Copy,  // the same id elsewhere: made from that database (a copied file, a restored dump)
    Named, // no id on one side: the same place and name, which is all there is to go by
};

Match matchOf(const KeptDocuments::Origin& kept, const KeptDocuments::Origin& here)
{
    // An edit kept before places were recorded is placed by its description.
    const bool samePlace = kept.place.isEmpty() ? kept.database == here.database : kept.place == here.place;
    if (!kept.databaseId.isEmpty() && !here.databaseId.isEmpty()) {
        if (kept.databaseId != here.databaseId)
            return Match::None;
        return samePlace ? Match::Own : Match::Copy;
    }
    return samePlace ? Match::Named : Match::None;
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

// Whether the asker may be told where a folder that names no database is: the
// administrator may; another user when the row the folder names is of no employee, or of
// one the user may see. A folder whose row cannot be read is named to the administrator
// alone.
bool mayBeToldOf(const QDir& kept, const KeptDocuments::Asker& asker)
{
    if (asker.administrator)
        return true;
    std::optional<CDocumentRow> row;
    for (const QString& name : {kEditFile, kOlderRowFile}) {
        QFile file(kept.filePath(name));
        if (row || !file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        row = name == kEditFile ? rowOfEdit(QJsonDocument::fromJson(bytes).object())
                                : CDocumentRow::FromIdentity(QString::fromUtf8(bytes));
    }
    if (!row)
        return false;
    const QString empid = keyValue(*row, QStringLiteral("[empid]"));
    return empid.isEmpty() || (asker.maySeeEmployee && asker.maySeeEmployee(empid.toLongLong()));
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
    bool done = makeOwnFolder(folder.path(), &reason) && makeOwnFolder(kept, &reason);
    QJsonArray names;
    QStringList taken;
    for (int i = 0; i < document.items.size(); ++i) {
        const QString name =
            i < files.size() && !files[i].isEmpty() ? keptFileName(QFileInfo(files[i]).fileName(), taken) : QString();
        taken << name;
        names.append(name);
        if (done && !name.isEmpty())
            done = CSavedFile::WriteWhole(QDir(kept).filePath(name), document.items[i].data, &reason, kOwnerFile);
    }
    const QJsonObject edit{{QStringLiteral("row"), QJsonDocument::fromJson(row.Identity().toUtf8()).object()},
                           {QStringLiteral("database"), origin.databaseId},
                           {QStringLiteral("place"), origin.place},
                           {QStringLiteral("databaseName"), origin.database},
                           {QStringLiteral("user"), origin.user},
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

Origin OriginOf(CDatabase& db, const QString& user, const CDocumentRow::Fingerprint& held)
{
    Origin origin{QString(), DatabaseIdentity::Place(db), DatabaseIdentity::Described(db), user, held};
    try {
        origin.databaseId = DatabaseIdentity::Of(db);
    } catch (const CDBException&) {
        // Kept all the same, and matched by where the database is.
    }
    return origin;
}

int OfferToStore(CDatabase& db, const Asker& asker)
{
    const Origin here = OriginOf(db, asker.user, {});
    int stored = 0;
    const QDir folder(Folder());
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QDir kept(entry.filePath());
        const std::optional<KeptEdit> edit = entry.isSymLink() ? std::nullopt : readEdit(kept);
        const Match match = edit ? matchOf(edit->origin, here) : Match::None;
        if (match == Match::None)
            continue;
        // Another program user is not told of it; an edit kept before users were recorded
        // goes to whoever may see its employee.
        if (!edit->origin.user.isEmpty() && edit->origin.user.compare(asker.user, Qt::CaseInsensitive) != 0)
            continue;
        if (const QString empid = keyValue(edit->row, QStringLiteral("[empid]"));
            !empid.isEmpty() && !(asker.maySeeEmployee && asker.maySeeEmployee(empid.toLongLong())))
            continue;
        const QString where = QDir::toNativeSeparators(kept.path());
        const QString document = documentNamed(db, edit->row);
        const QString keptIn = edit->origin.database.isEmpty() ? here.database : edit->origin.database;
        // Discarded here, it is gone for the database it belongs to as well.
        const auto discardConfirmed = [&] {
            QString whose;
            if (match == Match::Copy)
                whose = QStringLiteral(" It belongs to the database of %1, not to the one you are logged into.").arg(keptIn);
            else if (match == Match::Named)
                whose = QStringLiteral(" It was kept in the database of %1, which may be another than this one.").arg(keptIn);
            if (AfxMessageBox(QStringLiteral("Discard the edit of %1 kept in %2?%3 It is deleted for good.")
                                  .arg(document, where, whose),
                              MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) == IDYES)
                QDir(kept).removeRecursively();
        };
        // Escape answers No here and Cancel below: either keeps the edit.
        const std::optional<QByteArray> bytes = keptDocument(kept, *edit);
        if (!bytes) {
            if (AfxMessageBox(QStringLiteral("An edit of %1 is kept in %2, but its files there cannot all be read, so "
                                             "it cannot be stored.\n\nYes discards it; No keeps it there.")
                                  .arg(document, where),
                              MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) == IDYES)
                discardConfirmed();
            continue;
        }
        std::optional<CDocumentRow::Fingerprint> now;
        try {
            now = edit->row.ReadFingerprint(db);
        } catch (const CDBException&) {
        }
        const bool holdsTheEdit = now && *now == CDocumentRow::FingerprintOf(*bytes);
        // A copy that already holds the edit has nothing to be asked about.
        if (match == Match::Copy && holdsTheEdit)
            continue;
        QString state;
        if (!now)
            state = QStringLiteral("\n\nThe document cannot be found in the database now: it may have been renamed "
                                   "or deleted since.");
        else if (holdsTheEdit)
            state = QStringLiteral("\n\nThe document in the database holds this edit already.");
        else if (*now != edit->origin.held)
            state = QStringLiteral("\n\nThe document has changed in the database since this edit was kept: "
                                   "storing the edit replaces the newer document.");
        QString belongs;
        if (match == Match::Own)
            belongs = QStringLiteral("It belongs to the database of %1.").arg(keptIn);
        else if (match == Match::Copy)
            belongs = QStringLiteral("It was kept in the database of %1. The database you are logged into, %2, is "
                                     "another database than that one, made from it (a copy, or a restored "
                                     "backup): storing the edit here does not store it there, and it stays kept "
                                     "for its own database until you discard it.")
                          .arg(keptIn, here.database);
        else
            belongs = QStringLiteral("It was kept in the database of %1. The database you are logged into, %2, has "
                                     "the same name, but it cannot be told from another database of that name: "
                                     "store the edit only if it is the one the edit was made in.")
                          .arg(keptIn, here.database);
        const bool sure = match == Match::Own && (state.isEmpty() || holdsTheEdit);
        const int answer = AfxMessageBox(
            QStringLiteral("An edit of %1 that the database refused is kept in %2.\n%3%4\n\nYes stores the edit, as "
                           "its files there are now, in the document; No discards it; Cancel keeps it in that folder "
                           "for later.")
                .arg(document, where, belongs, state),
            MB_YESNOCANCEL | MB_ICONQUESTION | (sure ? MB_DEFBUTTON1 : MB_DEFBUTTON3));
        if (answer == IDNO) {
            discardConfirmed();
            continue;
        }
        if (answer != IDYES)
            continue;
        // Stored only over what the user was told the document holds: another user's store
        // since the question is not replaced unseen.
        QString error;
        // Never under another user who has the document open: his edit would be replaced unseen.
        if (!now || !edit->row.Write(db, *bytes, std::nullopt, &error, &*now, true)) {
            if (!now)
                error = QStringLiteral("The document cannot be found in the database.");
            AfxMessageBox(QStringLiteral("The document could not be stored.\n\n%1\n\nThe edit stays in %2; the "
                                         "program offers it again when it next starts.")
                              .arg(CDBException::WithoutRetryAdvice(error), where),
                          MB_OK | MB_ICONEXCLAMATION);
            continue;
        }
        // The database it was kept for has not had it yet: the user is told where it waits.
        if (match != Match::Copy)
            QDir(kept).removeRecursively();
        else
            AfxMessageBox(QStringLiteral("The edit is stored in %1. It stays kept in %2 for the database it belongs "
                                         "to, and is offered again at the next login to the database of %3. Should "
                                         "that be this database, moved, the edit is in it now and the folder can "
                                         "be deleted.")
                              .arg(here.database, where, keptIn),
                          MB_OK | MB_ICONINFORMATION);
        ++stored;
    }
    return stored;
}

int TellOfOlderFolders(const Asker& asker)
{
    QStringList older;
    const QDir folder(Folder());
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QDir kept(entry.filePath());
        if (!entry.isSymLink() && !readEdit(kept) && !QFileInfo::exists(kept.filePath(kToldFile)) &&
            mayBeToldOf(kept, asker))
            older << kept.path();
    }
    if (older.isEmpty())
        return 0;
    QStringList named;
    for (const QString& path : std::as_const(older))
        named << QDir::toNativeSeparators(path);
    AfxMessageBox(QStringLiteral("Edited documents that the database refused were kept by an earlier version of the "
                                 "program in:\n\n%1\n\nThey do not say which database they belong to, so they are "
                                 "not offered for storing: their files there are the edits, to be put into their "
                                 "documents by hand. They stay until you delete them.")
                      .arg(named.join(QLatin1Char('\n'))),
                  MB_OK | MB_ICONINFORMATION);
    // Said once: a note in each folder. A note that cannot be written only means the folder
    // is named again at the next login.
    for (const QString& path : std::as_const(older))
        CSavedFile::WriteWhole(QDir(path).filePath(kToldFile), QByteArray(), nullptr, kOwnerFile);
    return older.size();
}

} // namespace KeptDocuments
