/*
 * Shows the rows of [v-holyear] in a four-column text list and keeps that list in step with the
 * table. A full refill goes from ReadAgain through FillYearList to the base class's FillList, with
 * AddRow turning a record into cells, while an add or a delete changes the one row concerned.
 * Columns 0 and 1, profile and year name, double as the record's key: finding the selected record,
 * placing a new row and counting bookings work from them. A delete counts the bookings twice,
 * before the question and again inside the transaction.
 */
#include "HolProfileYearList.h"

#include "DateFunctions.h"
#include "ExecuteStatement.h"
#include "Document.h"
#include "HolProfileYearDlg.h"
#include "HolProfileYearSet.h"
#include "KybApp.h"
#include "MDIChildWnd.h"
#include "MessageBox.h"
#include "SqlText.h"
#include "StandardExchange.h"
#include "TotalSets.h"
#include "TypedListCtrl.h"
#include "WaitCursor.h"

CHolProfileYearList::CHolProfileYearList(QWidget* parent) : CBaseList(kListForm, parent)
{
    OnCommand(IDC_ADD, &CHolProfileYearList::OnAdd);
    OnCommand(IDC_DELETE, &CHolProfileYearList::OnDelete);
    // Years are never edited: a double-click does nothing.
    OnCommand(IDC_EDIT, [] {});
}

CHolProfileYearList::~CHolProfileYearList() = default;

void CHolProfileYearList::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_LIST, m_pList);
}

void CHolProfileYearList::OnInitialUpdate()
{
    CWaitCursor wait;
    ShowDlgItem(IDC_EDIT, false);
    if (CKybApp* app = CKybApp::instance()) {
        if (CMDIChildWnd* frame = GetParentFrame())
            frame->SetWindowText(app->GetPendingCaption());
        if (CDocument* doc = GetDocument())
            doc->SetTitle(app->GetPendingCaption());
    }
    CBaseList::OnInitialUpdate();
    SetHelpId(HELP_ID);
    // The column order is relied on elsewhere: GetSelectedRecord, FindInsertRow and OnDelete read
    // the profile from column 0 and the year from column 1. The columns are set before the first
    // fill.
    m_pList->SetColumns(QStringLiteral("Profile Name,Year  ,Start Date,End Date,"));
    ReadAgain(m_pList);
    m_pList->SelectRow(0);
}

void CHolProfileYearList::ReadAgain(CTypedListCtrl* list)
{
    // A set of its own, so that a refill leaves the one OnGetRecordset hands out as it is.
    CHolProfileYearSet years;
    FillYearList(QString(), &years, list, true);
}

CRecordset* CHolProfileYearList::OnGetRecordset()
{
    // Made and opened at the first request; later calls return the same set without running the
    // query again.
    if (!m_pSet) {
        m_pSet = std::make_unique<CHolProfileYearSet>();
        OpenSet(QString(), m_pSet.get());
    }
    return m_pSet.get();
}

bool CHolProfileYearList::FillYearList(const QString& sql, CHolProfileYearSet* set, CTypedListCtrl* list,
                                       bool orderByProfile)
{
    // A caller's sql is used as it stands, and orderByProfile then has no effect. FindInsertRow
    // counts on the order by profile, which is the one ReadAgain asks for.
    const QString rows =
        !sql.isEmpty()    ? sql
        : orderByProfile ? QStringLiteral("[v-holyear] order by [v-holyear].Profile, [v-holyear].startdate desc")
                         : QStringLiteral("[v-holyear] order by [v-holyear].startdate desc, [v-holyear].Profile");
    return FillList(rows, set, list);
}

void CHolProfileYearList::AddRow(int index, CRecordset* set, const QString&)
{
    const auto* year = static_cast<CHolProfileYearSet*>(set);
    m_pList->SetTextCell(index, 0, year->m_Profile);
    m_pList->SetTextCell(index, 1, year->m_YearNo);
    m_pList->SetTextCell(index, 2, StoredDateToDisplay(year->m_StartDate));
    m_pList->SetTextCell(index, 3, StoredDateToDisplay(year->m_EndDate));
}

// Reads the selected row's record afresh from the database. True means the query ran, not that it
// found a row: another user may have deleted the year since the list was filled. With nothing
// selected, the user is told so unless the list is empty, and index is left negative.
bool CHolProfileYearList::GetSelectedRecord(CRecordset* set, int* index)
{
    *index = m_pList->GetSelectedRow();
    if (*index < 0) {
        if (m_pList->GetRowCount() > 0)
            AfxMessageBox(QStringLiteral("Please select a line."));
        return false;
    }
    set->Close();
    // Parameters are bound by position, so the year (column 1) comes before the profile (column
    // 0), as in the condition below.
    set->m_params = {m_pList->GetCellText(*index, 1), m_pList->GetCellText(*index, 0)};
    return OpenSet(QStringLiteral("[v-holyear] where [v-holyear].YearNo = ? and [v-holyear].Profile = ?"), set);
}

int CHolProfileYearList::FindInsertRow(CTypedListCtrl* list, const QString& profile, const QString& year)
{
    int row = 0;
    for (; row < list->GetRowCount(); ++row) {
        // The list is filled in the database's order of profiles, which ignores case.
        const int order = list->GetCellText(row, 0).compare(profile, Qt::CaseInsensitive);
        // Years compare as text. With rows Alpha 2024, Alpha 2022 and Beta 2024, a new Alpha 2023
        // passes row 0, since 2024 is not below 2023, and stops at row 1. A new Gamma meets no
        // larger profile and gets row 3, the end of the list.
        if (order > 0 || (order == 0 && list->GetCellText(row, 1) < year))
            break;
    }
    return row;
}

void CHolProfileYearList::OnAdd()
{
    CHolProfileYearDlg dialog;
    if (dialog.DoModal() != IDOK)
        return;
    // The dialog has already stored the year, so no query is needed here. Its dates are in stored
    // form and are converted just as AddRow does.
    const int row = FindInsertRow(m_pList, dialog.m_strProfile, dialog.m_strYear);
    m_pList->SetTextCell(row, 0, dialog.m_strProfile);
    m_pList->SetTextCell(row, 1, dialog.m_strYear);
    m_pList->SetTextCell(row, 2, StoredDateToDisplay(dialog.m_strStartDate));
    m_pList->SetTextCell(row, 3, StoredDateToDisplay(dialog.m_strEndDate));
    UpdateButtons(m_pList);
    m_pList->SelectRow(row);
}

bool CHolProfileYearList::YearInUse(const QString& profile, const QString& year)
{
    const long bookings = CountRows(QStringLiteral("[e-hols] where [e-hols].YearNo = ? and [e-hols].Profile = ?"),
                                    {year, profile});
    // A negative count means that the question could not be answered. It counts as in use, so that
    // a year is not deleted unchecked, but the message about existing records is not shown for it.
    if (bookings < 0)
        return true;
    if (bookings > 0)
        AfxMessageBox(QStringLiteral("Records exist which use this holiday year. Unable to delete."),
                      MB_OK | MB_ICONEXCLAMATION);
    return bookings > 0;
}

void CHolProfileYearList::OnDelete()
{
    CHolProfileYearSet set;
    int index = -1;
    if (!GetSelectedRecord(&set, &index) || TellIfGone(&set, m_pList, index))
        return;
    const ReadAgainAfterRefusal readAgain(*this, m_pList);
    const QString profile = m_pList->GetCellText(index, 0);
    const QString year = m_pList->GetCellText(index, 1);
    // Bookings are counted first, so the user is not asked to confirm a delete that would be
    // refused anyway.
    if (YearInUse(profile, year) ||
        AfxMessageBox(QStringLiteral("Do you want to permanently delete this holiday year?"),
                      MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return;
    // The year's row is deleted first, which holds it; a holiday save under way is waited
    // for, and the bookings counted again, so that one another user made while the question
    // stood refuses the delete in the same words.
    const bool deleted = SaveInOneTransaction([&](CDatabase&) {
        // The steps run from left to right and the first failure skips the rest. YearInUse is also
        // true when its count failed, so that fails the transaction too.
        return set.SafeDelete() && HoldTablesFromWriters({QStringLiteral("[e-hols]")}) && !YearInUse(profile, year);
    });
    set.Close();
    if (!deleted)
        return;
    m_pList->DeleteRow(index);
    UpdateButtons(m_pList);
    // The selection moves to the row above: after row 3 is deleted, row 2 is selected.
    m_pList->SelectRow(index - 1);
}
