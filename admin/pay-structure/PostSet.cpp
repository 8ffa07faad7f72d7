/*
 * Maps [v-position] to its recordset and decides whether a post can take another holder.
 * IsPostFull reads the post for its capacity, then counts the current jobs on it and compares the
 * two. A saving caller first calls HoldPost in its transaction, so that the count cannot be
 * overtaken by another save. Failures travel as CDBException with a text fit to show to the user.
 */
#include "PostSet.h"

#include "RecordHold.h"
#include "KybApp.h"
#include "SqlText.h"
#include "TotalSets.h"

#include <QDate>

CPostSet::CPostSet(CDatabase* database) : CBaseSet(database)
{
    // Must equal the number of RFX calls below.
    m_nFields = 5;
}

QString CPostSet::GetDefaultSQL()
{
    return QStringLiteral("[v-position]");
}

void CPostSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Text(pFX, "[keyfield]", m_keyfield);
    RFX_Text(pFX, "[reportsto]", m_reportsto);
    RFX_Int(pFX, "[number]", m_number);
    RFX_Int(pFX, "[shares]", m_shares);
    RFX_Bool(pFX, "[inuse]", m_inuse);
}

bool HoldPost(CDatabase& db, const QString& post)
{
    return HoldRecord(db, QStringLiteral("[v-position]"), QStringLiteral("[keyfield]"), post);
}

QString PostDeletedMessage()
{
    return QStringLiteral("This post has been deleted by another user.");
}

bool IsPostFull(const QString& post, int empId)
{
    if (post.isEmpty())
        return false;
    CPostSet set;
    CTotalSet total;
    if (CKybApp::instance()) {
        set.m_pDatabase = CKybApp::instance()->GetDatabase(false);
        total.m_pDatabase = set.m_pDatabase;
    }
    // A count that cannot run is never taken for a free place: the post would then take
    // more holders than its number.
    try {
        // The name is bound as a parameter, so quotes in it need no escaping.
        set.m_params = {post};
        set.Open(CRecordset::snapshot, QStringLiteral("[v-position] WHERE [v-position].[keyfield] = ?"),
                 CRecordset::readOnly);
        if (set.IsEOF())
            return false;
        // Two positions of three shares give six places: five other holders leave room, six make
        // the post full. A post with zero positions is full even with no holders.
        const long capacity = long(set.m_number) * set.m_shares;

        // An open job's end date is stored either as NULL or as the empty date 30/12/1899.
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        // The employee's own jobs are left out of the count, so saving again someone who already
        // holds the last place is not refused. Both date bounds are inclusive: a job that ends
        // today still takes a place, one that starts tomorrow does not yet.
        total.m_params = {post};
        total.Open(CRecordset::forwardOnly,
                   QStringLiteral(
                       "SELECT COUNT(*) AS [Total] FROM [e-jobs], [Employee] WHERE [e-jobs].[empid] <> %1 "
                       "AND [e-jobs].[position] = ? AND [Employee].[EmpID] = [e-jobs].[EmpID] AND "
                       "[Employee].[Left] = FALSE AND ([e-jobs].[datefrom] <= #%2# AND "
                       "([e-jobs].[DateTo] >= #%2# OR [e-jobs].[DateTo] IS NULL OR [e-jobs].[DateTo] = "
                       "#1899-12-30 00:00:00#))")
                       .arg(QString::number(empId), today),
                   CRecordset::readOnly);
        // A count query should return a row even for zero holders, so no row counts as a failure.
        // The handler below turns it into the message without a reason.
        if (total.IsEOF())
            throw CDBException(QString());
        return long(total.m_Total) >= capacity;
    } catch (const CDBException& e) {
        throw CDBException(PostCountFailedMessage(e.m_strError));
    }
}

QString PostCountFailedMessage(const QString& reason)
{
    QString text = QStringLiteral("The holders of this post could not be counted, so the place cannot be given.");
    if (!reason.trimmed().isEmpty())
        text += QStringLiteral("\n\n") + reason.trimmed();
    return text;
}
