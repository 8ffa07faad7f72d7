/*
 * Lists the applicants of one vacancy and leads to their windows. Activation, the tick box, a
 * heading click and OnRefresh go through Refill, which reads the tick box, has FillApplicants
 * query again and selects the first row. The applicant's ID is stored as row data, and OnUpdate
 * uses it to open the record.
 */
#include "VRVacancyApplicantsPage.h"

#include "DocTemplate.h"
#include "KybApp.h"
#include "MessageBox.h"
#include "RecruitmentRules.h"
#include "RecruitmentViews.h"
#include "TypedListCtrl.h"
#include "VRApplicantDoc.h"
#include "VRApplicantFilter.h"
#include "VRRecordWindow.h"
#include "VRVacancy.h"
#include "WaitCursor.h"

#include <QHeaderView>

namespace {
// The column clicked last on any Applicants page, kept for the program's run.
int g_lastVRVacancyApplicantsColumn = -1;
} // namespace

CVRVacancyApplicantsPage::CVRVacancyApplicantsPage() : CVRBaseVacancyPage(IDD)
{
    SetCaption(QStringLiteral("Applicants"));
    OnCommand(IDC_ADD, &CVRVacancyApplicantsPage::OnAdd);
    OnCommand(IDC_UPDATE, &CVRVacancyApplicantsPage::OnUpdate);
    OnCommand(IDC_INCLUDE_REJECTED, [this] { Refill(); });
}

bool CVRVacancyApplicantsPage::OnInitDialog()
{
    CVRBaseVacancyPage::OnInitDialog();
    m_pList = GetDlgItem<CTypedListCtrl>(IDC_LIST);
    if (m_pList) {
        m_pList->SetColumns(QStringLiteral("#70#Reference,#185#Name,#70#Status,#185#Rejection Reason,"));
        connect(m_pList, &CTypedListCtrl::commandRequested, this, [this](int) { OnUpdate(); });
        connect(m_pList->header(), &QHeaderView::sectionClicked, this, [this](int column) { OnColumnClick(column); });
    }
    return true;
}

bool CVRVacancyApplicantsPage::OnSetActive()
{
    if (!CVRBaseVacancyPage::OnSetActive())
        return false;
    Refill();
    return true;
}

void CVRVacancyApplicantsPage::Refill(CTypedListCtrl::Focus focus)
{
    // The tick is read at each refill, so it needs no member of its own.
    FillApplicants(IsDlgButtonChecked(IDC_INCLUDE_REJECTED) != 0);
    if (m_pList)
        m_pList->SelectRow(0, focus);
}

void CVRVacancyApplicantsPage::FillApplicants(bool includeRejected)
{
    if (!m_pList || !m_pVacancy)
        return;
    CWaitCursor wait;
    CVRApplicantFilter filter;
    filter.SetVacancyRef(m_pVacancy->VacancyRef);
    filter.SetIncludeRejected(includeRejected);
    filter.SetSort(m_nSortCode, m_bAscending);
    CRecruitmentRules rules;
    QList<CVRApplicant> applicants;
    bool more = rules.OpenApplicantSearch(filter);
    // The flag announces a further applicant before each read, so the last one is still appended
    // after the flag turns false. All are collected before the list is emptied and rewritten.
    while (more) {
        CVRApplicant applicant;
        rules.NextApplicant(applicant, more);
        applicants.append(applicant);
    }
    CTypedListCtrl::FillScope fill(m_pList);
    m_pList->DeleteAllRows();
    int row = 0;
    for (const CVRApplicant& a : applicants) {
        m_pList->SetTextCell(row, 0, QString::number(a.ApplicantID));
        m_pList->SetTextCell(row, 1, a.GetDisplayName());
        m_pList->SetTextCell(row, 2, a.GetStatusText());
        m_pList->SetTextCell(row, 3, a.RejectionReason);
        m_pList->SetRowData(row, quint32(a.ApplicantID));
        ++row;
    }
}

void CVRVacancyApplicantsPage::OnColumnClick(int column)
{
    // Sort codes by list column, not in numeric order: Status (2) sorts by 7 and Rejection Reason
    // (3) by 6. A new column needs an entry here and a wider range check below.
    static const int kSortCodes[] = {1, 3, 7, 6};
    if (column < 0 || column > 3)
        return;
    // A second click on the same column reverses the order; another column starts ascending.
    m_bAscending = column != g_lastVRVacancyApplicantsColumn ? true : !m_bAscending;
    m_nSortCode = kSortCodes[column];
    g_lastVRVacancyApplicantsColumn = column;
    Refill();
}

void CVRVacancyApplicantsPage::OnUpdate()
{
    const long id = SelectedRowId(m_pList);
    if (id == 0)
        return;
    // Remembered before the window opens, so that the same row can be selected again afterwards.
    const int row = m_pList->GetSelectedRow();
    OpenApplicantWindow(id);
    // The window just opened keeps the keyboard.
    m_pList->SelectRow(row, CTypedListCtrl::Focus::Keep);
}

void CVRVacancyApplicantsPage::OnAdd()
{
    if (!m_pVacancy)
        return;
    QString message;
    if (!CheckVacancyAllowsAction(0, *m_pVacancy, message)) {
        AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The reference must be set before the document opens, since the new applicant takes its
    // vacancy from there.
    CVRApplicantDoc::SetNextVacancyRef(m_pVacancy->VacancyRef);
    CKybApp* app = CKybApp::instance();
    if (CDocTemplate* applicants = app ? app->GetDocTemplate(QStringLiteral("CVRApplicantView")) : nullptr)
        applicants->OpenDocumentFile();
}
