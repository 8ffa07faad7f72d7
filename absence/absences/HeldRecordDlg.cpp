#include "HeldRecordDlg.h"

#include "BaseSet.h"
#include "DataExchange.h"
#include "DateClash.h"
#include "HistoryDates.h"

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
    if (!m_pSet || !UpdateData(true))
        return;
    m_bUnderHold = true;
    const bool saved = SaveWithDesignedFields([this] {
        return HoldEmployeeForSave(*m_pSet->m_pDatabase, EmpId()) && TransferRecord(true);
    });
    m_bUnderHold = false;
    if (saved) {
        OnRecordSaved();
        EndDialog(IDOK);
    }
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
        Refuse(pDX, control, QString(), 0);
    static const std::array<QString, 3> singular = {
        QStringLiteral(" training course "), QStringLiteral(" holiday "), QStringLiteral("n absence ")};
    if (found & (1u << kind))
        Refuse(pDX, control,
               QStringLiteral("There is already a") + singular[kind] + QStringLiteral("within this date range."),
               MB_ICONEXCLAMATION);
    if (found & ~m_passedClashes)
        Refuse(pDX, control,
               QStringLiteral("Another user has added a record of this employee on these dates since this one was "
                              "checked. Nothing has been stored: please save again."),
               MB_ICONEXCLAMATION);
}
