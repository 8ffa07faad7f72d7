#include "ShiftList.h"

#include "DataExchange.h"
#include "Exchange.h"
#include "MessageBox.h"
#include "ShiftSet.h"
#include "SqlText.h"
#include "StandardExchange.h"
#include "TotalSets.h"
#include "TypedListCtrl.h"

namespace {
const QString kJobsOfShift = QStringLiteral("[e-jobs] where [e-jobs].Shift = '%1'");

CodeListSpec ShiftSpec()
{
    CodeListSpec spec;
    spec.helpId = CShiftDlg::IDD;
    spec.headings = QStringLiteral("Shift                          ,In Use,");
    spec.selectSql = QStringLiteral("[v-shift] where [v-shift].ShiftCode = '%1'");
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
    if (m_strMode == QLatin1String("UPDATE") && m_strName != m_strLoadedName) {
        const long jobs = CountRows(kJobsOfShift.arg(EscapeSqlQuotes(m_strLoadedName)));
        if (jobs != 0) {
            if (jobs > 0)
                AfxMessageBox(QStringLiteral("This shift is in use. It cannot be renamed."), MB_OK);
            GotoDlgCtrl(GetDlgItem(IDC_NAME));
            return false;
        }
    }
    set->m_ShiftCode = m_strName;
    set->m_InUse = m_nInUse != 0;
    return true;
}
