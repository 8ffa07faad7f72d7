#pragma once

#include <QString>

#include <array>
#include <functional>

class CBasePage;
class CProfileSet;

// The pages of the employee record window, in tab order.
enum class EmpPage
{
    Main,
    Address,
    NextOfKin,
    Medical,
    Picture,
    Bank,
    Notes,
    Documents,
    UserTab,
    InitialJob,
    Work,
    InitialHoliday,
    Work2,
    JobHistory,
    SalaryHistory,
    Leaver,
    Benefits,
    Benefit2,
    CarHistory,
    Absence,
    Holidays,
    HolidayProfiles,
    Disciplinary,
    Grievances,
    Appraisal,
    Qualifications,
    TrainingNeeds,
    TrainingProfiles,
    Training,
    Count
};

// One page of the window: whether it is shown for an existing and for a new employee, the
// access right that hides it (1) or makes it read-only (2), and whether the window applies
// the read-only state (the list pages) or the page reads its right itself.
struct EmpPageRow
{
    EmpPage page;
    int captionId; // the tab's caption; 0 for the page's own
    bool existing;
    bool newEmployee;
    int CProfileSet::*right; // null: the page has no right
    bool windowAppliesReadOnly;
};

namespace EmpPageTable {

const std::array<EmpPageRow, size_t(EmpPage::Count)>& Rows();
const EmpPageRow& Row(EmpPage page);

// The subsystem that builds a page registers how to make it; a page nobody registered is
// left out of the window as a page the user may not see.
using Factory = std::function<CBasePage*()>;
void Register(EmpPage page, Factory factory);
const Factory& FactoryOf(EmpPage page);

// Whether the window builds the page: for an existing employee unless its right is 1, for a
// new one when the page belongs to the wizard (the user's tab only when it has a designed
// layout); never when no subsystem registered it.
bool IsBuilt(EmpPage page, bool existing, const CProfileSet* profile, bool userTabDesigned);
// The right's value for the page: 0 when it has none or there is no profile.
int RightOf(EmpPage page, const CProfileSet* profile);

} // namespace EmpPageTable
