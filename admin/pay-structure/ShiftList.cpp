#include "ShiftList.h"

#include "CodeReferences.h"
#include "DBException.h"
#include "DataExchange.h"
#include "Exchange.h"
#include "ExecuteStatement.h"
#include "MessageBox.h"
#include "RecordConflict.h"
#include "RecordHold.h"
#include "ShiftSet.h"
#include "StandardExchange.h"
#include "TypedListCtrl.h"

namespace {
// The tables whose rows name a shift.
QStringList ShiftUseTables()
{
    QStringList tables;
    for (const QString& rows : CodeUses(QStringLiteral("v-shift")))
        tables << rows.section(QLatin1Char(' '), 0, 0);
    return tables;
}

CodeListSpec ShiftSpec()
{
    CodeListSpec spec;
    spec.helpId = CShiftDlg::IDD;
    spec.headings = QStringLiteral("Shift                          ,In Use,");
    spec.selectSql = QStringLiteral("[v-shift] where [v-shift].ShiftCode = ?");
    spec.makeSet = [] { return std::make_unique<CShiftSet>(); };
    spec.columns = {CodeColumn(&CShiftSet::m_ShiftCode, CTypedListCtrl::kString),
                    CodeColumn(&CShiftSet::m_InUse, CTypedListCtrl::kBool)};
    spec.reinsertOnUpdate = true;
    spec.record = [](CBaseSet* set, const QString& mode) {
        CShiftDlg dlg;
        dlg.m_strMode = mode;
        dlg.m_pSet = set;
        if (mode == QLatin1String("ADD"))
            dlg.m_nInUse = 1;
        return dlg.DoModal() == IDOK;
    };
    spec.inUse = CodeListSpec::UsesOf(QStringLiteral("v-shift"), QStringLiteral("This shift is in use. Cannot delete."));
    spec.deleteQuestion = QStringLiteral("Do you want to permanently delete this shift ?");
    return spec;
}
} // namespace

CShiftList::CShiftList(QWidget* parent) : CCodeList(ShiftSpec(), parent) {}

CShiftDlg::CShiftDlg(QWidget* parent) : CBaseMaintDlg(IDD, parent) {}

void CShiftDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_NAME, m_strName);
    DDV_MaxChars(pDX, m_strName, 50);
    DDX_Check(pDX, IDC_INUSE, m_nInUse);
    DDV_Required(pDX, IDC_NAME, QStringLiteral("Shift description must be entered."));
    DDV_NoInvalidChars(pDX, IDC_NAME, m_strName, 187);
}

bool CShiftDlg::TransferRecord(bool save)
{
    auto* set = static_cast<CShiftSet*>(m_pSet);
    if (!save) {
        m_strName = m_strLoadedName = set->m_ShiftCode;
        m_nInUse = set->m_InUse ? 1 : 0;
        return UpdateData(false);
    }
    if (!UpdateData(true))
        return false;
    // A new name takes the old one from every job that names it, so the old name's uses are
    // counted as a delete of the code counts them: under the hold its key's change takes (its
    // row locked for update on PostgreSQL, the write lock on SQLite), which a job's save naming
    // the shift waits for, and which waits for such a save under way; the count then sees
    // the job that save stored, and a save coming after finds the old name gone.
    if (m_strMode == QLatin1String("UPDATE") && m_strName != m_strLoadedName) {
        int used = -1;
        try {
            if (!HoldRecord(*set->m_pDatabase, QStringLiteral("[v-shift]"), QStringLiteral("[ShiftCode]"),
                            m_strLoadedName)) {
                AfxMessageBox(ChangedByAnotherUser().m_strError, MB_OK | MB_ICONEXCLAMATION);
                return false;
            }
            if (HoldTablesFromWriters(ShiftUseTables()))
                used = CodeInUse(QStringLiteral("v-shift"), m_strLoadedName);
        } catch (const CDBException& e) {
            AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        if (used != 0) {
            if (used > 0)
                AfxMessageBox(QStringLiteral("This shift is in use. It cannot be renamed."), MB_OK);
            GotoDlgCtrl(GetDlgItem(IDC_NAME));
            return false;
        }
    }
    set->m_ShiftCode = m_strName;
    set->m_InUse = m_nInUse != 0;
    return true;
}
