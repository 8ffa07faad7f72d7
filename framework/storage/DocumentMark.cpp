#include "DocumentMark.h"

#include "DBException.h"
#include "ConnectionClosing.h"
#include "Database.h"
#include "DocumentMarks.h"
#include "EmployeeTables.h"
#include "KybApp.h"
#include "MessageBox.h"
#include "OdbcStatement.h"
#include "ProgramEnd.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QMutex>
#include <QThread>
#include <QTimer>
#include <QUuid>

#include <algorithm>

namespace {

SQLLEN markStatement(CDatabase& db, const QString& sql, const std::vector<QVariant>& params)
{
    OdbcStatement st(db);
    st.prepare(db.rewrite(sql));
    st.bindParameters(params);
    st.execute();
    return st.rowCount();
}

// Every taking of the program, for its end; never destroyed, so that an end through exit()
// finds them after the statics have gone.
struct Takings
{
    QMutex lock;
    QList<CDocumentMark*> all;
};

Takings& takings()
{
    static Takings* every = [] {
        SetConnectionClosingHook(&CDocumentMark::ReleaseOnConnection);
        return new Takings;
    }();
    return *every;
}

QString currentLogin()
{
    const CKybApp* app = CKybApp::instance();
    return app ? app->GetUserInitials() : QString();
}

} // namespace

CDocumentMark::CDocumentMark(CDocumentRow row, QObject* parent) : QObject(parent), m_row(std::move(row))
{
    QMutexLocker locked(&takings().lock);
    takings().all << this;
}

CDocumentMark::~CDocumentMark()
{
    {
        QMutexLocker locked(&takings().lock);
        takings().all.removeOne(this);
    }
    Release();
}

void CDocumentMark::ReleaseEveryHeld()
{
    QList<CDocumentMark*> own;
    {
        QMutexLocker locked(&takings().lock);
        for (CDocumentMark* mark : takings().all)
            if (mark->IsHeld() && mark->thread() == QThread::currentThread())
                own << mark;
    }
    for (CDocumentMark* mark : own)
        mark->Release();
}

void CDocumentMark::ReleaseOnConnection(CDatabase& db)
{
    QList<CDocumentMark*> on;
    {
        QMutexLocker locked(&takings().lock);
        for (CDocumentMark* mark : takings().all)
            if (mark->m_db == &db)
                on << mark;
    }
    // Released while the connection can still write; a release it refuses lets the note go
    // as counted gone. Either way the mark no longer names the connection.
    for (CDocumentMark* mark : on) {
        if (db.IsOpen())
            mark->Release();
        else if (mark->IsHeld())
            DocumentMarks::LetGo(mark->m_taking);
        if (mark->m_renew)
            mark->m_renew->stop();
        mark->m_taking.clear();
        mark->m_db = nullptr;
    }
}

QString CDocumentMark::HeldBy(const QString& holder)
{
    return holder.isEmpty() ? QString() : QStringLiteral("\n\n%1 has it open.").arg(holder);
}

bool CDocumentMark::TakeForDelete(CDatabase& db, bool heldWhenAsked)
{
    QString holder;
    QString error;
    if (Take(db, heldWhenAsked ? Way::Over : Way::WhenFree, &holder, &error))
        return true;
    AfxMessageBox(error.isEmpty()
                      ? QStringLiteral("Another user opened the document while you were asked, so it has not been deleted.") +
                            HeldBy(holder)
                      : error,
                  MB_OK | MB_ICONEXCLAMATION);
    return false;
}

QString CDocumentMark::WithHolder(const QString& question, const QString& holder)
{
    const qsizetype last = question.lastIndexOf(QLatin1String("\n\n"));
    if (last < 0)
        return question + HeldBy(holder);
    return question.left(last) + HeldBy(holder) + question.mid(last);
}

bool CDocumentMark::Take(CDatabase& db, Way way, QString* holder, QString* error)
{
    bool again = true;
    // A holder found gone whose note changed meanwhile (someone took or renewed it) is
    // looked at again.
    for (int attempt = 0; attempt < 3 && again; ++attempt) {
        again = false;
        if (TakeOnce(db, way, QString(), holder, error, &again))
            return true;
    }
    return false;
}

QString CDocumentMark::HandOver()
{
    if (m_renew)
        m_renew->stop();
    return std::exchange(m_taking, QString());
}

bool CDocumentMark::TakeHandedOver(CDatabase& db, const QString& taking, QString* holder, QString* error)
{
    bool again = false;
    if (!taking.isEmpty() && TakeOnce(db, Way::WhenFree, taking, holder, error, &again))
        return true;
    return Take(db, Way::WhenFree, holder, error);
}

bool CDocumentMark::HeldFlagSet(CDatabase& db) const
{
    // The row held before its flag is read: a taking committed between a read and this
    // transaction's first write would leave SQLite's reader unable to write at all.
    m_row.HoldRow(db);
    return m_row.FlagSet(db);
}

bool CDocumentMark::TakeOnce(CDatabase& db, Way way, const QString& handedOver, QString* holder, QString* error,
                             bool* again)
{
    if (IsHeld())
        return true;
    const QString table = m_row.table();
    const QString key = CDocumentRow::KeyText(m_row.key());
    if (!db.BeginTrans()) {
        if (error)
            *error = QStringLiteral("The database connection is not open.");
        return false;
    }
    try {
        // Advice between users kept in the row, not a change of the employee's documents.
        const EmployeeWriteNeedsNoHold advice("a document's in-use mark, which holds nothing of the employee");
        bool marked = false;
        if (!handedOver.isEmpty()) {
            // Still noted: this taking holds it from now on, its lease renewed.
            if (markStatement(db,
                              QStringLiteral("UPDATE [DocumentMarks] SET %1 WHERE [MarkTable] = ? AND [MarkKey] = ? "
                                             "AND [Taking] = ?")
                                  .arg(DocumentMarks::Renewal(db)),
                              {table, key, handedOver}) != 1) {
                db.Rollback();
                return false;
            }
            if (!db.CommitTrans())
                throw CDBException(QStringLiteral("The database did not commit the change."));
            m_taking = handedOver;
            NoteTaking(db);
            return true;
        } else if (way == Way::Over || !HeldFlagSet(db)) {
            // Free as the flag is read everywhere (another program's "N" is free, its "Y" in
            // use); then the condition and its row count decide between two takers at once,
            // since every taking stores yes in one form.
            std::vector<QVariant> params{true};
            QString sql = QStringLiteral("UPDATE %1 SET [InUse] = ? WHERE %2").arg(table, m_row.KeyCondition(params));
            if (way == Way::WhenFree) {
                sql += QStringLiteral(" AND ([InUse] IS NULL OR [InUse] <> ?)");
                params.push_back(true);
            }
            marked = markStatement(db, sql, params) == 1;
        }
        if (marked && way == Way::Over) {
            // Taken over whoever holds it: the notes of holders gone go with it, each only as
            // read; the living stay beside this taking.
            for (const DocumentMarks::Note& note : DocumentMarks::NotesOf(db, table, m_row.key()))
                if (DocumentMarks::Gone(note))
                    DocumentMarks::DropGone(db, table, m_row.key(), {note});
        }
        if (!marked) {
            if (!m_row.Exists(db))
                throw CDBException(QStringLiteral("The document was renamed or deleted meanwhile."));
            // Marked already: free only when every holder is gone.
            const QList<DocumentMarks::Note> notes = DocumentMarks::NotesOf(db, table, m_row.key());
            const auto living = std::find_if(notes.cbegin(), notes.cend(),
                                             [](const DocumentMarks::Note& note) { return !DocumentMarks::Gone(note); });
            if (notes.isEmpty() || living != notes.cend()) {
                db.Rollback();
                if (holder)
                    *holder = living != notes.cend() ? living->user : QString();
                if (error)
                    error->clear();
                return false;
            }
            if (!DocumentMarks::DropGone(db, table, m_row.key(), notes)) {
                db.Rollback();
                *again = true;
                return false;
            }
        }
        const QString taking = QUuid::createUuid().toString(QUuid::WithoutBraces);
        markStatement(db,
                      QStringLiteral("INSERT INTO [DocumentMarks] ([MarkTable], [MarkKey], [Host], [Owner], [Taking], "
                                     "[UserID], [Renewed], [Renewals]) VALUES (?, ?, ?, ?, ?, ?, %1, 0)")
                          .arg(DocumentMarks::Clock(db)),
                      {table, key, DocumentMarks::Machine(),
                       DocumentMarks::OwnerOf(QCoreApplication::applicationPid()), taking, currentLogin()});
        if (!db.CommitTrans())
            throw CDBException(QStringLiteral("The database did not commit the change."));
        m_taking = taking;
    } catch (const CDBException& e) {
        db.Rollback();
        if (error)
            *error = DocumentWriteRefusal(db, e);
        return false;
    }
    NoteTaking(db);
    return true;
}

void CDocumentMark::NoteTaking(CDatabase& db)
{
    m_db = &db;
    // A thread without an event loop (a run's worker) renews at its steps.
    if (!QThread::currentThread()->eventDispatcher())
        return;
    if (!m_renew) {
        m_renew = new QTimer(this);
        m_renew->setInterval(DocumentMarks::kLeaseSeconds * 1000 / 4);
        connect(m_renew, &QTimer::timeout, this, &CDocumentMark::Renew);
    }
    m_renew->start();
}

bool CDocumentMark::Renew()
{
    // Never inside another save's transaction, which its end would take with it.
    if (!IsHeld() || m_db->InTransaction())
        return true;
    try {
        if (markStatement(*m_db,
                          QStringLiteral("UPDATE [DocumentMarks] SET %1 WHERE [MarkTable] = ? AND [MarkKey] = ? AND "
                                         "[Taking] = ?")
                              .arg(DocumentMarks::Renewal(*m_db)),
                          {m_row.table(), CDocumentRow::KeyText(m_row.key()), m_taking}) == 1)
            return true;
    } catch (const CDBException&) {
        // Tried again at the next renewal; the lease is longer than several.
        return true;
    }
    // Another program counted this taking gone and dropped its note: taken again when
    // nobody holds the document now, else the user is told who has it.
    if (m_renew)
        m_renew->stop();
    m_taking.clear();
    QString holder;
    QString error;
    if (Take(*m_db, Way::WhenFree, &holder, &error))
        return true;
    if (m_renew) {
        QString name;
        for (const auto& [column, value] : m_row.key())
            if (column == QLatin1String("[Description]"))
                name = value.toString();
        AfxMessageBox(QStringLiteral("The document \"%1\" is no longer marked as open by you: another program took "
                                     "your hold on it for one that had ended.")
                              .arg(name) +
                          (error.isEmpty() ? HeldBy(holder) : QStringLiteral("\n\n") + error) +
                          QStringLiteral("\n\nWhat you save is stored unless another user stored the document "
                                         "first; then it is kept for you."),
                      MB_OK | MB_ICONEXCLAMATION);
    }
    return false;
}

bool CDocumentMark::Release(QString* error)
{
    if (!IsHeld())
        return true;
    if (m_renew)
        m_renew->stop();
    const QString taking = std::exchange(m_taking, QString());
    CDatabase& db = *m_db;
    // Not a save of the user's: the program's end lets it through, so that nobody waits for
    // a program that has gone.
    const ProgramEnd::ReleasingOwnMarks releasing;
    const QString table = m_row.table();
    const QString key = CDocumentRow::KeyText(m_row.key());
    try {
        if (!db.BeginTrans())
            throw CDBException(QStringLiteral("The database connection is not open."));
        const EmployeeWriteNeedsNoHold advice("a document's in-use mark, which holds nothing of the employee");
        // Only this taking's note goes; the flag with it when no other taking holds the row.
        // A note already gone (taken over as a holder gone) leaves the row to its new holder.
        if (markStatement(db,
                          QStringLiteral("DELETE FROM [DocumentMarks] WHERE [MarkTable] = ? AND [MarkKey] = ? AND "
                                         "[Taking] = ?"),
                          {table, key, taking}) == 1) {
            std::vector<QVariant> params{false};
            const QString condition = m_row.KeyCondition(params);
            params.push_back(table);
            params.push_back(key);
            markStatement(db,
                          QStringLiteral("UPDATE %1 SET [InUse] = ? WHERE %2 AND NOT EXISTS (SELECT 1 FROM "
                                         "[DocumentMarks] WHERE [MarkTable] = ? AND [MarkKey] = ?)")
                              .arg(table, condition),
                          params);
        }
        if (!db.CommitTrans())
            throw CDBException(QStringLiteral("The database did not commit the change."));
    } catch (const CDBException& e) {
        db.Rollback();
        // Its note counts as gone from now on, here and wherever this program looks.
        DocumentMarks::LetGo(taking);
        if (error)
            *error = DocumentWriteRefusal(db, e);
        return false;
    }
    return true;
}
