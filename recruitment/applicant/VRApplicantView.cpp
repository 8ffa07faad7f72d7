#include "VRApplicantView.h"

#include "MDIChildWnd.h"
#include "PropertySheetEX.h"
#include "UserEvent.h"
#include "VRApplicantAddressPage.h"
#include "VRApplicantBasicPage.h"
#include "VRApplicantDoc.h"
#include "VRApplicantEvents1And2Page.h"
#include "VRApplicantEvents3And4Page.h"
#include "VRApplicantFirstActionPage.h"
#include "VRApplicantNotesPage.h"
#include "VRApplicantPersonalPage.h"
#include "VRApplicantReference1Page.h"
#include "VRApplicantReference2Page.h"
#include "WaitCursor.h"

namespace {
constexpr int kVRApplicantSheetMargin = 1;
} // namespace

CVRApplicantView::CVRApplicantView() : CFormView(IDD)
{
    m_pSheet = new CPropertySheetEX(QStringLiteral("Hello"), this);
}

// The sheet is the view's child and its pages the sheet's: they go with the view.
CVRApplicantView::~CVRApplicantView() = default;

CVRApplicantDoc* CVRApplicantView::GetDocument() const
{
    return static_cast<CVRApplicantDoc*>(CFormView::GetDocument());
}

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
        m_pages[Events1And2] = new CVRApplicantEvents1And2Page;
        m_pages[Events3And4] = new CVRApplicantEvents3And4Page;
        m_pages[Reference1] = new CVRApplicantReference1Page;
        m_pages[Reference2] = new CVRApplicantReference2Page;
    }
    for (CVRBaseApplicantPage* page : m_pages)
        if (page)
            page->SetApplicant(&m_applicant);
    // The working records hold the document's before the first page builds its controls.
    m_applicant = doc->m_applicant;
    m_firstAction = doc->m_firstAction;
    if (isNew)
        m_pSheet->SetWizardMode();
    for (CVRBaseApplicantPage* page : m_pages)
        if (page)
            m_pSheet->AddPage(page);
    if (!m_pSheet->Create(this))
        return;
    m_pSheet->move(kVRApplicantSheetMargin, kVRApplicantSheetMargin);
    m_pSheet->adjustSize();
    updateGeometry();
    CFormView::OnInitialUpdate();
    if (CMDIChildWnd* frame = GetParentFrame()) {
        frame->ResizeToFitView(false);
        frame->ResizeToFitView(true);
    }
    UpdateTitle(m_applicant.GetStatusText());
}

QSize CVRApplicantView::sizeHint() const
{
    return m_pSheet && m_pSheet->GetPageCount() > 0
               ? m_pSheet->sizeHint() + QSize(2 * kVRApplicantSheetMargin + 15, 2 * kVRApplicantSheetMargin + 15)
               : CFormView::sizeHint();
}

void CVRApplicantView::OnUpdate(CView*, long hint, QObject*)
{
    if (hint == kRecruitmentChanged) {
        if (CPropertyPage* page = m_pSheet->GetActivePage(); page && page->IsCreated())
            SendUserMessage(page, CVRBaseApplicantPage::kRefresh);
        UpdateTitle(GetDocument()->m_rules.GetApplicantStatusText(m_applicant.ApplicantID));
        return;
    }
    LoadFromDocument();
}

bool CVRApplicantView::LoadFromDocument()
{
    CVRApplicantDoc* doc = GetDocument();
    m_applicant = doc->m_applicant;
    m_firstAction = doc->m_firstAction;
    for (CVRBaseApplicantPage* page : m_pages)
        if (page && page->IsCreated() && !page->UpdateData(false))
            return false;
    return true;
}

bool CVRApplicantView::SaveToDocument()
{
    if (CPropertyPage* page = m_pSheet->GetActivePage(); page && page->IsCreated() && !page->UpdateData(true))
        return false;
    CVRApplicantDoc* doc = GetDocument();
    doc->m_applicant = m_applicant;
    doc->m_firstAction = m_firstAction;
    return true;
}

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
