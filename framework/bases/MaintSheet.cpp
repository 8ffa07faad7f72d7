/*
 * Loads one record into the pages of a sheet and stores it back through the set's SaveRecord. For
 * an update, each loading stage runs over all pages before the next begins, so OnRecordLoaded may
 * rely on every page having been given the record. OK passes SaveRecord two callbacks, one storing
 * the created pages and one taking the holds; only a successful save reaches OnRecordSaved and
 * ends the dialog.
 */
#include "MaintSheet.h"

#include "BaseSet.h"
#include "CourseHold.h"
#include "EmployeeHold.h"
#include "MaintPage.h"
#include "MessageBox.h"
#include "Resources.h"

CMaintSheet::CMaintSheet(int captionId, QWidget* parent, int selectPage)
    : CPropertySheet(LoadResString(captionId), parent, selectPage)
{
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
}

std::vector<CMaintPage*> CMaintSheet::MaintPages() const
{
    std::vector<CMaintPage*> pages;
    // Pages of other classes are left out, so an index here need not match the sheet's page index.
    for (int i = 0; i < GetPageCount(); ++i)
        if (auto* page = qobject_cast<CMaintPage*>(GetPage(i)))
            pages.push_back(page);
    return pages;
}

bool CMaintSheet::OnInitDialog()
{
    CPropertySheet::OnInitDialog();
    const std::vector<CMaintPage*> pages = MaintPages();
    for (CMaintPage* page : pages)
        page->InitPage();
    if (m_strMode != QLatin1String("UPDATE"))
        return true;
    for (CMaintPage* page : pages)
        page->TransferRecord(false, m_pSet);
    // The page on show was built before the record was loaded.
    for (CMaintPage* page : pages)
        if (page->IsCreated())
            page->UpdateData(false);
    for (CMaintPage* page : pages)
        page->OnRecordLoaded();
    return false;
}

long CMaintSheet::HeldCourse() const
{
    return 0;
}

long CMaintSheet::HeldEmployee() const
{
    return 0;
}

bool CMaintSheet::HeldOwnersAllowSave(CDatabase&) const
{
    return true;
}

bool CMaintSheet::HoldForSave()
{
    // The set and its database must both be present. The chain stops at the first refusal, and an
    // id of 0 skips its hold.
    CDatabase& db = *m_pSet->m_pDatabase;
    const long course = HeldCourse();
    const long employee = HeldEmployee();
    return (course == 0 || HoldCourseForSave(db, course)) && (employee == 0 || HoldEmployeeForSave(db, employee)) &&
           HeldOwnersAllowSave(db);
}

void CMaintSheet::OnOK()
{
    const std::vector<CMaintPage*> pages = MaintPages();
    const bool saved = m_pSet && m_pSet->SaveRecord(
                                     m_strMode,
                                     [&] {
                                         // The first page that refuses stops the loop, so later
                                         // pages are not asked.
                                         for (CMaintPage* page : pages)
                                             if (page->IsCreated() && !page->TransferRecord(true, m_pSet))
                                                 return false;
                                         return true;
                                     },
                                     [&] { return HoldForSave(); });
    if (!saved)
        return;
    for (CMaintPage* page : pages)
        page->OnRecordSaved();
    EndDialog(IDOK);
}
