/*
 * Hosts the applicant pages on a property sheet and carries data between them and the document.
 * The pages edit the view's own copies through pointers; LoadFromDocument refreshes those copies
 * and SaveToDocument hands them back once the active page accepts its input. A recruitment change
 * is handled apart from a full reload, so that edits in progress survive it. The view also starts
 * the conversion to an employee, which saves first and then passes on the applicant's id.
 */
#include "VRApplicantView.h"

#include "ApplicantConversion.h"
#include "KybApp.h"
#include "MDIChildWnd.h"
#include "MDIFrameWnd.h"
#include "MessageBox.h"
#include "CmdUI.h"
#include "ProfileSet.h"
#include "PropertySheetEX.h"
#include "UserEvent.h"
#include "VRApplicantActionsPage.h"
#include "VRApplicantAddressPage.h"
#include "VRApplicantBasicPage.h"
#include "VRApplicantCostsPage.h"
#include "VRApplicantDocumentsPage.h"
#include "VRApplicantDoc.h"
#include "VRApplicantEvents1And2Page.h"
#include "VRApplicantEvents3And4Page.h"
#include "VRApplicantFirstActionPage.h"
#include "VRApplicantMailMergePage.h"
#include "VRApplicantNotesPage.h"
#include "VRApplicantPersonalPage.h"
#include "VRApplicantReference1Page.h"
#include "VRApplicantReference2Page.h"
#include "VRApplicantEmpIDset.h"
#include "VRRecordWindow.h"
#include "WaitCursor.h"

#include <QMdiArea>
#include <QMdiSubWindow>

CVRApplicantView::CVRApplicantView() : CFormView(IDD)
{
    m_pSheet = new CPropertySheetEX(QStringLiteral("Hello"), this);
    OnCommand(ID_NEW_EMPLOYEE, &CVRApplicantView::OnConvertToEmployee);
    // The main frame's rule for New Employee: the right, and one such window at a time.
    OnUpdateCommandUI(ID_NEW_EMPLOYEE,
                      [](CCmdUI* ui) { ui->Enable(!IsNewEmployeeDenied() && !IsNewEmployeeWindowOpen()); });
}

// m_NewEmployee set means the right is withheld, despite its name. With no application or no
// profile the result is false.
bool CVRApplicantView::IsNewEmployeeDenied()
{
    const CProfileSet* profile = CKybApp::instance() ? CKybApp::instance()->GetUserProfile() : nullptr;
    return profile && profile->m_NewEmployee;
}

void CVRApplicantView::OnConvertToEmployee()
{
    const bool offerBlank = m_bOfferBlankEmployee;
    // The choice made through SetOfferBlankEmployee lasts for one command. It is reset before the
    // early returns, so a command that stops there does not leave it set for the next one.
    m_bOfferBlankEmployee = true;
    if (IsNewEmployeeDenied() || IsNewEmployeeWindowOpen())
        return;
    const ApplicantConversion& employees = GetApplicantConversion();
    CVRApplicantDoc* doc = GetDocument();
    // A new applicant cannot be converted, so the command opens a blank New Employee window
    // without asking.
    if (doc->m_bNewApplicant) {
        if (employees.newEmployee)
            employees.newEmployee();
        return;
    }
    if (AfxMessageBox(QStringLiteral("Do you wish to convert the current applicant to an employee?"), MB_YESNO) != IDYES) {
        if (offerBlank && employees.newEmployee)
            employees.newEmployee();
        return;
    }
    // An employee id other than 0 means the conversion was done before; stopping here keeps it
    // from being done twice, and nothing has been saved yet.
    if (const long empid = CVRApplicantEmpIDset::GetEmpID(m_applicant.ApplicantID); empid != 0) {
        AfxMessageBox(QStringLiteral("This applicant has already been converted to employee %1.").arg(empid), MB_OK);
        return;
    }
    // Only the applicant's id is handed over below, so the edits must be in the database first. A
    // failed save ends the conversion.
    if (!doc->OnSaveDocument()) {
        AfxMessageBox(QStringLiteral("An error occurred whilst saving changes to this applicant.  The conversion has "
                                     "been aborted."),
                      MB_OK);
        return;
    }
    // The id is set before the callback that opens the window, so that it is waiting when the
    // window starts.
    if (CKybApp* app = CKybApp::instance())
        app->SetPendingNumber(int(doc->m_applicant.ApplicantID));
    if (employees.newEmployeeFromApplicant)
        employees.newEmployeeFromApplicant();
}

// An open window is recognised by its caption, which must equal the command's caption exactly; a
// New Employee window that retitles itself is no longer counted.
bool CVRApplicantView::IsNewEmployeeWindowOpen()
{
    const QString caption = CKybApp::GetCommandCaption(ID_NEW_EMPLOYEE);
    CMDIFrameWnd* main = AfxGetMainWnd();
    if (!main)
        return false;
    for (QMdiSubWindow* window : main->MDIClient()->subWindowList())
        if (auto* child = qobject_cast<CMDIChildWnd*>(window); child && child->GetWindowText() == caption)
            return true;
    return false;
}

// The sheet is the view's child and its pages the sheet's: they go with the view.
CVRApplicantView::~CVRApplicantView() = default;

CVRApplicantDoc* CVRApplicantView::GetDocument() const
{
    return static_cast<CVRApplicantDoc*>(CFormView::GetDocument());
}

// Slots not used for this kind of applicant stay null, so the loops over m_pages test for that. A
// new applicant gets Main, Address, Personal and FirstAction, and the slot order makes the first
// action the wizard's last step.
void CVRApplicantView::OnInitialUpdate()
{
    CWaitCursor wait;
    CVRApplicantDoc* doc = GetDocument();
    const bool isNew = doc->m_bNewApplicant;
    m_pages[Main] = new CVRApplicantBasicPage;
    m_pages[Address] = new CVRApplicantAddressPage;
    m_pages[Personal] = new CVRApplicantPersonalPage;
    if (isNew) {
        auto* firstAction = new CVRApplicantFirstActionPage;
        firstAction->SetFirstAction(&m_firstAction);
        m_pages[FirstAction] = firstAction;
    } else {
        m_pages[Notes] = new CVRApplicantNotesPage;
        m_pages[Costs] = new CVRApplicantCostsPage;
        m_pages[Events1And2] = new CVRApplicantEvents1And2Page;
        m_pages[Events3And4] = new CVRApplicantEvents3And4Page;
        m_pages[Reference1] = new CVRApplicantReference1Page;
        m_pages[Reference2] = new CVRApplicantReference2Page;
        m_pages[Documents] = new CVRApplicantDocumentsPage;
        m_pages[Actions] = new CVRApplicantActionsPage;
        m_pages[MailMerge] = new CVRApplicantMailMergePage;
    }
    // The pages keep the address of m_applicant, so the later assignments to it reach them without
    // another call.
    for (CVRBaseApplicantPage* page : m_pages)
        if (page)
            page->SetApplicant(&m_applicant);
    // The working records hold the document's before the first page builds its controls.
    m_applicant = doc->m_applicant;
    m_firstAction = doc->m_firstAction;
    // Wizard mode must be chosen before the sheet is created.
    if (isNew)
        m_pSheet->SetWizardMode();
    for (CVRBaseApplicantPage* page : m_pages)
        if (page)
            m_pSheet->AddPage(page);
    if (!m_pSheet->Create(this))
        return;
    FitRecordSheet(this, m_pSheet);
    UpdateTitle(m_applicant.GetStatusText());
}

QSize CVRApplicantView::sizeHint() const
{
    return RecordSheetSizeHint(m_pSheet, CFormView::sizeHint());
}

// After a recruitment change the working copies stay, apart from a newly stored rejection reason,
// and the active page refreshes itself. The title takes its status from the rules, as the working
// copy may hold an older one. Other hints reload everything from the document.
void CVRApplicantView::OnUpdate(CView*, long hint, QObject*)
{
    if (hint == kRecruitmentChanged) {
        TakeStoredRejectionReason();
        if (CPropertyPage* page = m_pSheet->GetActivePage(); page && page->IsCreated())
            SendUserMessage(page, CVRBaseApplicantPage::kRefresh);
        UpdateTitle(GetDocument()->m_rules.GetApplicantStatusText(m_applicant.ApplicantID));
        return;
    }
    LoadFromDocument();
}

// False means either not rejected or that the rules gave no answer.
bool CVRApplicantView::TakeStoredRejectionReason()
{
    CVRApplicantDoc* doc = GetDocument();
    bool rejected = false;
    QString reason;
    if (!doc || !doc->m_rules.GetApplicantRejection(m_applicant.ApplicantID, rejected, reason))
        return false;
    // The comparison is with the reason last read, not with the working one. If A was read and the
    // user picked B, a stored A leaves B alone, while a stored C replaces it.
    if (reason != doc->m_storedRejectionReason) {
        doc->m_storedRejectionReason = reason;
        m_applicant.RejectionReason = reason;
        if (auto* notes = static_cast<CVRApplicantNotesPage*>(m_pages[Notes]))
            notes->ShowRejectionReason(reason);
    }
    return rejected;
}

bool CVRApplicantView::LoadFromDocument()
{
    CVRApplicantDoc* doc = GetDocument();
    m_applicant = doc->m_applicant;
    m_firstAction = doc->m_firstAction;
    // Showing the document's record is no change to it, though the pages' controls move.
    const bool modified = doc->IsModified();
    // Pages not yet created are passed over; they read the working copies when they are built.
    for (CVRBaseApplicantPage* page : m_pages)
        if (page && page->IsCreated() && !page->UpdateData(false))
            return false;
    doc->SetModifiedFlag(modified);
    return true;
}

// Just the active page is exchanged, so edits on the others must already be in the working copies.
// If it refuses its input, the document is left untouched.
bool CVRApplicantView::SaveToDocument()
{
    if (CPropertyPage* page = m_pSheet->GetActivePage(); page && page->IsCreated() && !page->UpdateData(true))
        return false;
    CVRApplicantDoc* doc = GetDocument();
    doc->m_applicant = m_applicant;
    doc->m_firstAction = m_firstAction;
    return true;
}

// The name and status are filled in by one arg call, so a "%3" inside a name is not replaced by
// the status. Applicant 12 gives "Applicant Maintenance - 12 - ", then the name and the status in
// brackets.
void CVRApplicantView::UpdateTitle(const QString& statusText)
{
    const QString title = GetDocument()->m_bNewApplicant
                              ? QStringLiteral("New Applicant")
                              : QStringLiteral("Applicant Maintenance - %1 - %2 [%3]")
                                    .arg(m_applicant.ApplicantID)
                                    .arg(m_applicant.GetDisplayName(), statusText);
    GetDocument()->SetTitle(title);
    if (CMDIChildWnd* frame = GetParentFrame())
        frame->SetWindowText(title);
}
