#include "LeaverAbsence.h"

#include "AbsenceSet.h"
#include "EmpAbsenceHooks.h"
#include "KybApp.h"

namespace {

QString openEndedRows(long empid)
{
    return QStringLiteral("[e-absence] WHERE [e-absence].[empid] = %1 AND [e-absence].[OpenEnded] = TRUE").arg(empid);
}

} // namespace

void InstallLeaverAbsenceHooks()
{
    EmpAbsenceHooks& hooks = GetEmpAbsenceHooks();
    hooks.openEndedAbsenceStart = [](long empid, QString& start) {
        CAbsenceSet set;
        if (!OpenSet(openEndedRows(empid), &set, CRecordset::forwardOnly, CRecordset::readOnly) || set.IsEOF())
            return false;
        start = set.m_datefrom;
        return true;
    };
    hooks.deleteOpenEndedAbsence = [](long empid) {
        CAbsenceSet set;
        set.m_pDatabase = CKybApp::instance()->GetDatabase(false);
        set.Open(CRecordset::dynaset, openEndedRows(empid));
        if (!set.IsEOF())
            set.Delete();
    };
    hooks.closeOpenEndedAbsence = CloseOpenEndedAbsence;
}
