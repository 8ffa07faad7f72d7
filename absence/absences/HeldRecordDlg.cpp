#include "HeldRecordDlg.h"

#include "BaseSet.h"
#include "DBException.h"
#include "DataExchange.h"
#include "DateClash.h"
#include "EmployeeHold.h"
#include "WaitCursor.h"

#include <array>

namespace {

// The kinds of the employee's records that overlap the range, as bits (1 << kind); failed is
// set when a query could not run (its error has been shown).
unsigned OverlappingKinds(long empId, const QString& start, const QString& end, int kind, const QString& ownStart,
                          bool* failed)
{
    const auto own = [&](int k) { return k == kind ? ownStart : QString(); };
    unsigned kinds = 0;
    if (HasCourseBookingClash(empId, start, end, own(kClashTrainingCourse), failed))
        kinds |= 1u << kClashTrainingCourse;
    if (HolidayOverlaps(empId, start, end, own(kClashHoliday), failed))
        kinds |= 1u << kClashHoliday;
    if (AbsenceOverlaps(empId, start, end, own(kClashAbsence), failed))
        kinds |= 1u << kClashAbsence;
    return kinds;
}

} // namespace

void CHeldRecordDlg::OnOK()
{
    m_bUnderHold = false;
    if (!UpdateData(true))
        return;
    m_bUnderHold = true;
    m_strRefusal.clear();
    const bool saved = m_pSet && m_pSet->SaveRecord(m_strMode, [this] {
        return HoldEmployeeUnderSave() && TransferRecord(true);
    });
    m_bUnderHold = false;
    if (saved) {
        OnRecordSaved();
        EndDialog(IDOK);
    } else if (!m_strRefusal.isEmpty()) {
        AfxMessageBox(m_strRefusal, MB_OK | MB_ICONEXCLAMATION);
    }
}

bool CHeldRecordDlg::HoldEmployeeUnderSave()
{
    try {
        const CWaitCursor wait; // another user's save can keep the hold waiting
        if (HoldEmployee(*m_pSet->m_pDatabase, EmpId()))
            return true;
        m_strRefusal = EmployeeDeletedMessage();
    } catch (const CDBException& e) {
        m_strRefusal = e.m_strError;
    }
    return false;
}

void CHeldRecordDlg::RefuseSave(CDataExchange* pDX, int control, const QString& message)
{
    if (!m_bUnderHold)
        Refuse(pDX, control, message, MB_ICONEXCLAMATION);
    m_strRefusal = message;
    pDX->PrepareEditCtrl(control);
    pDX->Fail();
}

void CHeldRecordDlg::CheckClashes(CDataExchange* pDX, int control, const QString& start, const QString& end,
                                  int kind, const QString& ownStart)
{
    bool failed = false;
    const unsigned found = OverlappingKinds(EmpId(), start, end, kind, ownStart, &failed);
    if (!m_bUnderHold) {
        // What the question lets pass is what was found before it was asked: a record added
        // since is one the user was not asked about.
        m_passedClashes = found;
        CheckDateClash(pDX, control, start, end, EmpId(), kind, ownStart);
        return;
    }
    if (failed)
        pDX->Fail();
    static const std::array<QString, 3> singular = {
        QStringLiteral(" training course "), QStringLiteral(" holiday "), QStringLiteral("n absence ")};
    if (found & (1u << kind))
        RefuseSave(pDX, control, QStringLiteral("There is already a") + singular[kind] +
                                     QStringLiteral("within this date range."));
    if (found & ~m_passedClashes)
        RefuseSave(pDX, control,
                   QStringLiteral("Another user has added a record of this employee on these dates since this one "
                                  "was checked. Nothing has been stored: please save again."));
}
