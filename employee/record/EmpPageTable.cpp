/*
 * Decides which pages the employee window gets and with what access, from a constant table of rows
 * and a separate table of factories filled at run time. Both are indexed by the EmpPage value.
 * CEmpView::BuildPages walks Rows and calls a page's factory only where IsBuilt agrees, so a page
 * has to be registered before the window is built.
 */
#include "EmpPageTable.h"

#include "ProfileSet.h"

namespace {

using P = CProfileSet;

constexpr EmpPageRow row(EmpPage page, int caption, bool existing, bool newEmployee, int P::*right,
                         bool windowAppliesReadOnly)
{
    return {page, caption, existing, newEmployee, right, windowAppliesReadOnly};
}

constexpr bool Existing = true, NotExisting = false, New = true, NotNew = false, List = true, Record = false;

// Row finds a page by position, so the rows must stand in the order of the enum; one out of place
// would give a page another's right. Pages can share a right: m_Work at 1 hides both Work and
// Work2 for an existing employee.
const std::array<EmpPageRow, size_t(EmpPage::Count)> kRows = {{
    row(EmpPage::Main, 318, Existing, New, &P::m_Main, Record),
    row(EmpPage::Address, 319, Existing, New, &P::m_Address, Record),
    row(EmpPage::NextOfKin, 320, Existing, New, &P::m_NOK, Record),
    row(EmpPage::Medical, 337, Existing, New, &P::m_Medical, Record),
    row(EmpPage::Picture, 335, Existing, New, &P::m_Picture, Record),
    row(EmpPage::Bank, 333, Existing, New, &P::m_Bank, Record),
    row(EmpPage::Notes, 330, Existing, NotNew, &P::m_Note, List),
    row(EmpPage::Documents, 336, Existing, NotNew, &P::m_Document, List),
    row(EmpPage::UserTab, 0, Existing, New, &P::m_BlankPage1, Record),
    row(EmpPage::InitialJob, 0, NotExisting, New, nullptr, Record),
    row(EmpPage::Work, 321, Existing, New, &P::m_Work, Record),
    row(EmpPage::InitialHoliday, 0, NotExisting, New, nullptr, Record),
    row(EmpPage::Work2, 338, Existing, New, &P::m_Work, Record),
    row(EmpPage::JobHistory, 329, Existing, NotNew, &P::m_Job, List),
    row(EmpPage::SalaryHistory, 339, Existing, NotNew, &P::m_SalaryHistory, List),
    row(EmpPage::Leaver, 332, Existing, NotNew, &P::m_Leaver, Record),
    row(EmpPage::Benefits, 322, Existing, New, &P::m_Benefit, Record),
    row(EmpPage::Benefit2, 323, Existing, NotNew, &P::m_Benefit2, List),
    row(EmpPage::CarHistory, 326, Existing, NotNew, &P::m_Car, List),
    row(EmpPage::Absence, 325, Existing, NotNew, &P::m_Absence, List),
    row(EmpPage::Holidays, 334, Existing, NotNew, &P::m_Holiday, Record),
    row(EmpPage::HolidayProfiles, 341, Existing, NotNew, &P::m_Holiday, List),
    row(EmpPage::Disciplinary, 327, Existing, NotNew, &P::m_Disciplinary, List),
    row(EmpPage::Grievances, 328, Existing, NotNew, &P::m_Grievance, List),
    row(EmpPage::Appraisal, 324, Existing, NotNew, &P::m_Appraisal, List),
    row(EmpPage::Qualifications, 340, Existing, NotNew, &P::m_Qualifications, List),
    row(EmpPage::TrainingNeeds, 342, Existing, NotNew, &P::m_TrainingNeeds, List),
    row(EmpPage::TrainingProfiles, 343, Existing, NotNew, &P::m_TrainingProfiles, List),
    row(EmpPage::Training, 331, Existing, NotNew, &P::m_TrainingTABS, List),
}};

// The array is made on first use, so a registration run from another source file's static
// initialiser still finds it constructed.
std::array<EmpPageTable::Factory, size_t(EmpPage::Count)>& factories()
{
    static std::array<EmpPageTable::Factory, size_t(EmpPage::Count)> registered;
    return registered;
}

} // namespace

namespace EmpPageTable {

const std::array<EmpPageRow, size_t(EmpPage::Count)>& Rows()
{
    return kRows;
}

const EmpPageRow& Row(EmpPage page)
{
    return kRows[size_t(page)];
}

// A second registration replaces the first, and an empty factory takes the page out again.
void Register(EmpPage page, Factory factory)
{
    factories()[size_t(page)] = std::move(factory);
}

// The result is empty for an unregistered page, and calling an empty std::function throws; test
// it, or IsBuilt, first.
const Factory& FactoryOf(EmpPage page)
{
    return factories()[size_t(page)];
}

int RightOf(EmpPage page, const CProfileSet* profile)
{
    const EmpPageRow& r = Row(page);
    // Without a profile the answer is 0, which neither hides a page nor makes it read-only.
    return profile && r.right ? profile->*r.right : 0;
}

bool IsBuilt(EmpPage page, bool existing, const CProfileSet* profile, bool userTabDesigned)
{
    if (!FactoryOf(page))
        return false;
    const EmpPageRow& r = Row(page);
    // Rights are not consulted for a new employee: with m_Bank at 1 the wizard still has the Bank
    // page, which an existing employee's window leaves out.
    if (!existing)
        return r.newEmployee && (page != EmpPage::UserTab || userTabDesigned);
    // The Main page is always there: a right of 1 only makes it show what a restricted
    // employee shows.
    return r.existing && (page == EmpPage::Main || RightOf(page, profile) != 1);
}

} // namespace EmpPageTable
