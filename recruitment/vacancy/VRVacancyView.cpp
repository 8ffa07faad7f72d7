/*
 * Shows a vacancy as a sheet of pages over one working record, m_vacancy, kept apart from the
 * document's copy. RefreshPages copies from document to record to controls, and CommitPages goes
 * the other way through the active page. The pages hold the address of the record, so replacing
 * its contents reaches them without handing it out again. OnUpdate turns a hint into a refresh of
 * the active page, a new title or a full reload.
 */
#include "VRVacancyView.h"

#include "MDIChildWnd.h"
#include "PropertySheetEX.h"
#include "UserEvent.h"
#include "VRVacancyActionsPage.h"
#include "VRVacancyAdvertsPage.h"
#include "VRVacancyApplicantsPage.h"
#include "VRVacancyBasicPage.h"
#include "VRVacancyCostsPage.h"
#include "VRVacancyDoc.h"
#include "VRVacancyDocumentsPage.h"
#include "VRVacancyMailMergePage.h"
#include "VRVacancyNotesPage.h"
#include "VRRecordWindow.h"
#include "WaitCursor.h"

namespace {
using VRVacancyPageMaker = CVRBaseVacancyPage* (*)();

template <class Page> CVRBaseVacancyPage* MakeVRVacancyPage()
{
    return new Page;
}

// The pages of a stored vacancy in sheet order, one line each; a new vacancy has the first
// alone.
const VRVacancyPageMaker kVRVacancyPages[] = {
    &MakeVRVacancyPage<CVRVacancyBasicPage>,      &MakeVRVacancyPage<CVRVacancyAdvertsPage>,
    &MakeVRVacancyPage<CVRVacancyCostsPage>,      &MakeVRVacancyPage<CVRVacancyNotesPage>,
    &MakeVRVacancyPage<CVRVacancyApplicantsPage>, &MakeVRVacancyPage<CVRVacancyActionsPage>,
    &MakeVRVacancyPage<CVRVacancyMailMergePage>,  &MakeVRVacancyPage<CVRVacancyDocumentsPage>,
};
} // namespace

CVRVacancyView::CVRVacancyView() : CFormView(IDD)
{
    // The caption of an embedded sheet is never shown.
    m_pSheet = new CPropertySheetEX(QStringLiteral("Vacancy"), this);
}

// The sheet is the view's child and its pages the sheet's: they go with the view.
CVRVacancyView::~CVRVacancyView() = default;

CVRVacancyDoc* CVRVacancyView::GetDocument() const
{
    // The cast is unchecked: this view must be attached to a CVRVacancyDoc.
    return static_cast<CVRVacancyDoc*>(CFormView::GetDocument());
}

void CVRVacancyView::OnInitialUpdate()
{
    CWaitCursor wait;
    CVRVacancyDoc* doc = GetDocument();
    const bool isNew = doc->m_bNewVacancy;
    for (VRVacancyPageMaker make : kVRVacancyPages) {
        m_pages.push_back(make());
        // The page gets the record's address, not its contents, so filling m_vacancy below still
        // reaches it.
        m_pages.back()->SetVacancy(&m_vacancy);
        if (isNew)
            break;
    }
    // The working record holds the document's before the first page builds its controls.
    m_vacancy = doc->m_vacancy;
    if (isNew)
        m_pSheet->SetWizardMode();
    for (CVRBaseVacancyPage* page : m_pages)
        m_pSheet->AddPage(page);
    if (!m_pSheet->Create(this))
        return;
    FitRecordSheet(this, m_pSheet);
    UpdateTitle();
}

QSize CVRVacancyView::sizeHint() const
{
    return RecordSheetSizeHint(m_pSheet, CFormView::sizeHint());
}

void CVRVacancyView::OnUpdate(CView*, long hint, QObject*)
{
    if (hint == kRecruitmentChanged) {
        // Only the page on show is told, and only if its controls exist.
        if (CPropertyPage* page = m_pSheet->GetActivePage(); page && page->IsCreated())
            SendUserMessage(page, CVRBaseVacancyPage::kRefresh);
        return;
    }
    if (hint == kStatusChanged) {
        UpdateTitle();
        return;
    }
    // Any other hint reloads from the document, which replaces edits not yet committed.
    RefreshPages();
}

void CVRVacancyView::RefreshPages()
{
    m_vacancy = GetDocument()->m_vacancy;
    for (CVRBaseVacancyPage* page : m_pages)
        if (page->IsCreated())
            page->UpdateData(false);
}

bool CVRVacancyView::CommitPages(bool validate)
{
    CPropertyPage* page = m_pSheet->GetActivePage();
    // Asked for before the exchange below, which would otherwise check the fields.
    if (auto* record = dynamic_cast<CVRRecordPage*>(page); record && !validate)
        record->SkipValidation();
    // A refusal leaves the document's vacancy as it was.
    if (page && page->IsCreated() && !page->UpdateData(true))
        return false;
    // The whole record goes over, including what pages other than the active one put in it.
    GetDocument()->m_vacancy = m_vacancy;
    return true;
}

void CVRVacancyView::UpdateTitle()
{
    // The three values go in through one arg call, so a "%1" inside a post is left as typed.
    const QString title = GetDocument()->m_bNewVacancy
                              ? QStringLiteral("New Vacancy")
                              : QStringLiteral("Vacancy Maintenance - %1 - %2 [%3]")
                                    .arg(m_vacancy.VacancyRef, m_vacancy.Post, m_vacancy.Status);
    GetDocument()->SetTitle(title);
    if (CMDIChildWnd* frame = GetParentFrame())
        frame->SetWindowText(title);
}
