/*
 * Fills in the shared hooks and the employee page table, so that code elsewhere reaches the
 * absence pages, the attendance record, the holiday card and the deletion of holidays through
 * registered functions. Pages are registered as factories, and a page is created only when its
 * factory is called.
 */
#include "AbsenceServices.h"

#include "AttendanceRecordWindows.h"
#include "BaseView.h"
#include "EARControls.h"
#include "EmpDeleteHooks.h"
#include "EmpPage17.h"
#include "EmpPage24.h"
#include "EmpPage8.h"
#include "EmpPageInitialHoliday.h"
#include "EmpPageTable.h"
#include "EmpWindowHooks.h"
#include "HolidayDeletes.h"
#include "KybApp.h"
#include "LeaverAbsence.h"
#include "RepHol.h"

void InstallAbsenceServices()
{
    GetEmpDeleteHooks().deleteRows[QStringLiteral("absence")] = DeleteEmployeeHolidays;
    EmpPageTable::Register(EmpPage::Absence, [] { return new CEmpPage8; });
    EmpPageTable::Register(EmpPage::HolidayProfiles, [] { return new CEmpPage24; });
    EmpPageTable::Register(EmpPage::Holidays, [] { return new CEmpPage17; });
    EmpPageTable::Register(EmpPage::InitialHoliday, [] { return new CEmpPageInitialHoliday; });
    RegisterAttendanceControls();
    GetEmpWindowHooks().openAttendanceRecord = OpenAttendanceRecord;
    GetEmpWindowHooks().openHolidayCard = OpenHolidayCard;
    InstallLeaverAbsenceHooks();
    // Report previews wait for the open-ended absence check.
    CBaseView::SetAbsenceCheckRunning([] {
        // Without an application object the answer is false; otherwise the check counts as running
        // until the event is set.
        const CKybApp* app = CKybApp::instance();
        return app && !app->m_eventAbsencesIdle.IsSet();
    });
}
