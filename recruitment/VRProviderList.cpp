/*
 * Shows the advertising providers with their In Use flag and lets the user add, edit and delete
 * them. The list is read once when the view opens; after that a handler writes to the database
 * first and changes its one row only when the write succeeded. The name in column 0 is the key by
 * which a selected row is found again in the database.
 */
#include "VRProviderList.h"

#include "DBException.h"
#include "Help.h"
#include "MessageBox.h"
#include "OnCloseButton.h"
#include "PendingCaption.h"
#include "RecruitmentRules.h"
#include "Resources.h"
#include "TypedListCtrl.h"
#include "VRProviderMaintSheet.h"
#include "WaitCursor.h"

#include <vector>

namespace {
// A write the database refuses (a name that exists already, a lost connection) is shown;
// the list is left as it was.
template <class Write> bool Written(Write write)
{
    // The write runs inside the try because CRecruitmentRules lets a CDBException through to its
    // caller.
    try {
        return write();
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONSTOP);
        return false;
    }
}
} // namespace

CVRProviderList::CVRProviderList(QWidget* parent) : CFormView(IDD, parent)
{
    m_list = GetDlgItem<CTypedListCtrl>(IDC_LIST);
    SetHelpId(388);
    OnCommand(IDC_ADD, &CVRProviderList::OnAdd);
    OnCommand(IDC_UPDATE, &CVRProviderList::OnEdit);
    OnCommand(IDC_DELETE, &CVRProviderList::OnDelete);
    OnCommand(IDCANCEL, [this] { OnCloseButton(this); });
    // Commands asked for from within the list go to the same handlers as the buttons.
    connect(m_list, &CTypedListCtrl::commandRequested, this, [this](int id) { RouteCommand(id); });
}

void CVRProviderList::OnInitialUpdate()
{
    CWaitCursor wait;
    TakePendingCaption(this);
    CFormView::OnInitialUpdate();
    ResizeParentToFit(false);
    m_list->SetColumns(QStringLiteral("#270#Provider,In Use,"));
    CRecruitmentRules rules;
    std::vector<CVRProvider> providers;
    // Columns are set by now, so a failed read leaves an empty list under its headings.
    if (!rules.LoadProviders(providers))
        return;
    CTypedListCtrl::FillScope fill(m_list);
    for (int i = 0; i < int(providers.size()); ++i)
        AddRow(i, providers[i], QStringLiteral("ADD"));
    // The fill is ended explicitly, ahead of the scope's end, so that the first row is selected in
    // a finished list.
    fill.End();
    m_list->SelectRow(0);
}

bool CVRProviderList::OnCommandHelp(unsigned context)
{
    // Context 0 stands for no particular topic and opens the view's own.
    ShowHelpContext(context ? context : unsigned(kHelpContext));
    return true;
}

void CVRProviderList::AddRow(int row, const CVRProvider& provider, const QString& mode)
{
    // An update rewrites only the In Use cell; the name cell, being the key, stays as it is.
    if (mode == QLatin1String("ADD"))
        m_list->SetTextCell(row, 0, provider.Provider);
    m_list->SetNumericCell(row, 1, provider.InUse ? 1 : 0, CTypedListCtrl::kBool, QStringLiteral("Yes"),
                           QStringLiteral("No"));
}

bool CVRProviderList::GetSelectedProvider(QString& name, int& row)
{
    row = m_list->GetSelectedRow();
    if (row < 0) {
        AfxMessageBox(LoadResString(197), MB_OK);
        return false;
    }
    name = m_list->GetCellText(row, 0);
    return true;
}

void CVRProviderList::OnAdd()
{
    // The row count is also the index of the next row: with 5 rows (0 to 4) the new provider goes
    // into row 5, at the end and not in its place by name.
    const int n = m_list->GetRowCount();
    CVRProviderMaintSheet sheet(1523);
    CRecruitmentRules rules;
    sheet.SetMode(QStringLiteral("ADD"));
    if (sheet.DoModal() != IDOK)
        return;
    const CVRProvider provider = sheet.GetProvider();
    if (!Written([&] { return rules.AddProvider(provider); }))
        return;
    AddRow(n, provider, QStringLiteral("ADD"));
    m_list->SelectRow(n);
}

void CVRProviderList::OnEdit()
{
    CVRProviderMaintSheet sheet(1523);
    CRecruitmentRules rules;
    QString name;
    int row = -1;
    CVRProvider provider;
    // The provider is read afresh by name, so the sheet starts from what is stored now and not
    // from the cells.
    if (!GetSelectedProvider(name, row) || !rules.GetProvider(name, provider))
        return;
    sheet.SetProvider(provider);
    sheet.SetMode(QStringLiteral("UPDATE"));
    if (sheet.DoModal() != IDOK)
        return;
    provider = sheet.GetProvider();
    if (!Written([&] { return rules.UpdateProvider(provider); }))
        return;
    AddRow(row, provider, QStringLiteral("UPDATE"));
    m_list->SelectRow(row);
}

void CVRProviderList::OnDelete()
{
    CRecruitmentRules rules;
    QString name;
    int row = -1;
    if (!GetSelectedProvider(name, row))
        return;
    // Asked before the confirmation, so the user is not asked to confirm a deletion that is then
    // turned down.
    if (!rules.IsProviderUnused(name)) {
        AfxMessageBox(LoadResString(1524), MB_OK);
        return;
    }
    if (AfxMessageBox(LoadResString(1525), MB_YESNO) != IDYES)
        return;
    if (!Written([&] { return rules.DeleteProvider(name); }))
        return;
    m_list->DeleteRow(row);
    const int left = m_list->GetRowCount();
    // Selects the row that moved up, or the one before when the last was deleted: of 3 rows,
    // deleting row 1 selects row 1 again, deleting row 2 leaves 2 rows and selects row 1.
    m_list->SelectRow(row < left ? row : row - 1);
}
