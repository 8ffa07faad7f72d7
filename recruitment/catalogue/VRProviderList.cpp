/*
 * Shows the advertising providers in a list and carries each add, update and delete to the
 * database through the recruitment rules. The list changes only after the rules report success, so
 * a cancelled or refused edit leaves the rows as they were. Add and update share one loop that
 * opens the sheet and attempts the write. The name in the first column is the key by which a
 * selected row is found again in the database.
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
// Runs the sheet on the provider until what it holds is written or the user cancels: a
// write the database refuses is shown and the sheet opens again with everything typed, so
// nothing is lost to a name that exists already. False when nothing was written.
template <class Write> bool EditAndWrite(CVRProvider& provider, const QString& mode, Write write)
{
    for (;;) {
        // Each round builds a new sheet from provider, which after a refused write holds what the
        // user last typed.
        CVRProviderMaintSheet sheet(1523);
        sheet.SetProvider(provider);
        sheet.SetMode(mode);
        // After a refused write followed by Cancel, provider still holds the unsaved values, so
        // callers must not use it when the result is false.
        if (sheet.DoModal() != IDOK)
            return false;
        provider = sheet.GetProvider();
        try {
            // Only an exception reopens the sheet. A write that returns false ends the loop, and
            // the callers treat it like a cancel.
            return write(provider);
        } catch (const CDBException& e) {
            AfxMessageBox(e.m_strError, MB_OK | MB_ICONSTOP);
        }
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
    if (!rules.LoadProviders(providers))
        return;
    CTypedListCtrl::FillScope fill(m_list);
    for (int i = 0; i < int(providers.size()); ++i)
        AddRow(i, providers[i], QStringLiteral("ADD"));
    // Ended by hand so that the fill is over before the first row is selected.
    fill.End();
    m_list->SelectRow(0);
}

bool CVRProviderList::OnCommandHelp(unsigned context)
{
    ShowHelpContext(context ? context : unsigned(kHelpContext));
    return true;
}

// Outside "ADD" only the In Use cell is written, because the sheet keeps the name of a saved
// provider read-only. Adding passes the current row count as the row.
void CVRProviderList::AddRow(int row, const CVRProvider& provider, const QString& mode)
{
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
    // The count before the add is the index of the new row: with four rows, 0 to 3, the provider
    // goes in at 4. It stands at the bottom whatever its name.
    const int n = m_list->GetRowCount();
    CRecruitmentRules rules;
    CVRProvider provider;
    if (!EditAndWrite(provider, QStringLiteral("ADD"),
                      [&](const CVRProvider& p) { return rules.AddProvider(p); }))
        return;
    AddRow(n, provider, QStringLiteral("ADD"));
    m_list->SelectRow(n);
}

void CVRProviderList::OnEdit()
{
    CRecruitmentRules rules;
    QString name;
    int row = -1;
    CVRProvider provider;
    // The list holds only the name and In Use, so the rest of the record is read from the database
    // before editing.
    if (!GetSelectedProvider(name, row) || !rules.GetProvider(name, provider))
        return;
    if (!EditAndWrite(provider, QStringLiteral("UPDATE"),
                      [&](const CVRProvider& p) { return rules.UpdateProvider(p); }))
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
    if (!rules.IsProviderUnused(name)) {
        AfxMessageBox(LoadResString(1524), MB_OK);
        return;
    }
    if (AfxMessageBox(LoadResString(1525), MB_YESNO) != IDYES)
        return;
    bool inUse = false;
    // The deletion reports use through inUse as well, since a use can appear while the question is
    // on screen. A failure for another reason leaves the row in the list and shows nothing here.
    if (!rules.DeleteProvider(name, &inUse)) {
        if (inUse)
            AfxMessageBox(LoadResString(1524), MB_OK);
        return;
    }
    m_list->DeleteRow(row);
    const int left = m_list->GetRowCount();
    // Selects the row that moved up, or the new last row. Of five rows, deleting row 1 selects 1
    // again and deleting row 4 selects 3; deleting the only row passes -1.
    m_list->SelectRow(row < left ? row : row - 1);
}
