/*
 * Shared working of the employee pages: loads and saves go through DoDataExchange, which calls the
 * derived page's Exchange and flags a load as such, so that the change signals it fires are
 * ignored. User edits go from WatchChanges to MarkChanged, which passes them on once the derived
 * page has set m_bInitialised. ApplyReadOnlyRight locks the page for a right of 2, and
 * EnableWithCheck then leaves it alone.
 */
#include "EmpDetailPage.h"

#include "BaseMaintDlg.h"
#include "DataExchange.h"
#include "EmpDoc.h"
#include "KybApp.h"
#include "LookupCombo.h"
#include "MaskedEdit.h"
#include "ProfileSet.h"
#include "RecordPageSupport.h"
#include "Resources.h"
#include "TabSet.h"

#include <QAbstractButton>
#include <QLineEdit>

CEmpDetailPage::CEmpDetailPage(int templateId, EmpPage page, QWidget* parent)
    : CDynBasePage(templateId, parent), m_page(page)
{
    InitDesign();
    if (const int caption = EmpPageTable::Row(page).captionId)
        SetCaption(LoadResString(caption));
}

void CEmpDetailPage::DoDataExchange(CDataExchange* pDX)
{
    // Filling the controls fires their change signals, which are no change of the record.
    const bool wasLoading = m_bLoading;
    // The earlier value is put back on both ways out, so an exchange run inside a LoadingScope
    // does not end that scope early.
    m_bLoading = !pDX->m_bSaveAndValidate;
    try {
        Exchange(pDX);
    } catch (...) {
        m_bLoading = wasLoading;
        throw;
    }
    m_bLoading = wasLoading;
}

CEmpDoc* CEmpDetailPage::Doc() const
{
    return EmpDocOf(this);
}

bool CEmpDetailPage::IsNewEmployee() const
{
    // A page without a document counts as new, so ApplyReadOnlyRight leaves it editable.
    const CEmpDoc* doc = Doc();
    return !doc || doc->IsNew();
}

int CEmpDetailPage::Right() const
{
    const CKybApp* app = CKybApp::instance();
    return EmpPageTable::RightOf(m_page, app ? app->GetUserProfile() : nullptr);
}

void CEmpDetailPage::ApplyReadOnlyRight()
{
    if (IsNewEmployee() || Right() != 2)
        return;
    MakeChildrenReadOnly(this);
    SetReadOnly();
}

void CEmpDetailPage::WatchChanges(std::initializer_list<int> ids)
{
    for (int id : ids)
        if (!qobject_cast<QAbstractButton*>(GetDlgItem(id)))
            RecordPage::OnEdited(this, {id}, [this] { MarkChanged(); });
}

void CEmpDetailPage::MarkChanged()
{
    if (!m_bLoading && m_bInitialised)
        RecordPage::MarkEmployeeChanged(this);
}

void CEmpDetailPage::FillLookup(int id, const QString& table, const QString& column)
{
    if (auto* combo = GetDlgItem<CLookupCombo>(id)) {
        CTabSet codes;
        combo->FillFromRecordset(codes, &codes.m_keyfield, 0, table, true, true);
        BindCodeColumn(combo, QStringLiteral("Employee"), column);
    }
}

void CEmpDetailPage::AddCalendar(int button, int edit, std::function<void()> after)
{
    RecordPage::AddCalendar(this, button, edit, std::move(after));
}

void CEmpDetailPage::SetMask(int edit, int maskStringId)
{
    if (auto* masked = GetDlgItem<CMaskedEdit>(edit))
        masked->SetMask(LoadResString(maskStringId));
}

void CEmpDetailPage::EnableWithCheck(int check, std::initializer_list<int> edits,
                                     std::initializer_list<int> others)
{
    // A read-only page stays as it is: a ticked box must not open its edits again.
    if (IsReadOnly())
        return;
    const bool ticked = IsDlgButtonChecked(check) != 0;
    // Edits become read-only rather than disabled, so their text can still be selected and copied.
    for (int id : edits)
        if (auto* line = GetDlgItem<QLineEdit>(id))
            line->setReadOnly(!ticked);
    for (int id : others)
        EnableDlgItem(id, ticked);
}
