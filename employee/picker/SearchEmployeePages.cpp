/*
 * Moves the search criteria between the controls of four pages and their members, and keeps the
 * date page's controls in step with its radio buttons. Each page prepares its controls in
 * OnInitDialog, and its DoDataExchange then works in both directions, loading the members or
 * saving what was typed. Clear resets the members alone, so the controls follow only at the next
 * loading exchange. The combos accept free text, so a saved code need not be one of the listed
 * entries.
 */
#include "SearchEmployeePages.h"

#include "CalendarDlg.h"
#include "DataExchange.h"
#include "DeptSet.h"
#include "Exchange.h"
#include "LocSet.h"
#include "LookupCombo.h"
#include "MaskedEdit.h"
#include "PostSet.h"
#include "SpinButtonCtrl.h"
#include "StandardExchange.h"
#include "TabSet.h"

#include <QLineEdit>

namespace {

constexpr int kCodeLimit = 50;

// An editable combo's text as typed; loading shows the text whether or not it is an entry.
void DDX_ComboText(CDataExchange* pDX, int nIDC, QString& value)
{
    auto* combo = pDX->PrepareCtrl<QComboBox>(nIDC);
    if (!combo)
        return;
    if (pDX->m_bSaveAndValidate) {
        value = combo->currentText().trimmed();
    } else {
        // The index is set first because that replaces the edit text; the value is then written
        // back as typed. The match ignores case, so "abc" selects an entry "ABC" while the box
        // still reads "abc". Without a match the index is -1 and only the text remains.
        combo->setCurrentIndex(combo->findText(value, Qt::MatchFixedString));
        combo->setEditText(value);
    }
}

// Fills a criteria combo from a code set: no blank entry, nothing chosen, typed text limited.
void FillCodeCombo(CPropertyPage* page, int id, CRecordset& set, const QString* field, const QString& sql)
{
    auto* combo = page->GetDlgItem<CLookupCombo>(id);
    if (!combo)
        return;
    combo->FillFromRecordset(set, field, -1, sql, false, true);
    BindNoColumn(combo);
    combo->setCurrentIndex(-1);
    if (QLineEdit* edit = combo->lineEdit())
        edit->setMaxLength(kCodeLimit);
}

void LimitEdit(CPropertyPage* page, int id, int chars)
{
    if (auto* edit = page->GetDlgItem<QLineEdit>(id))
        edit->setMaxLength(chars);
}

} // namespace

CSearchEmployeeMainPage::CSearchEmployeeMainPage() : CPropertyPage(IDD) {}

void CSearchEmployeeMainPage::Clear()
{
    m_strEmpID.clear();
    m_strSurname.clear();
    m_bIncludeLeavers = false;
}

bool CSearchEmployeeMainPage::OnInitDialog()
{
    // Seven digits reach 9999999 at most, well within the 32-bit ids the search page works with.
    LimitEdit(this, 1142, 7);
    LimitEdit(this, 1010, 50);
    return CPropertyPage::OnInitDialog();
}

void CSearchEmployeeMainPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, 1142, m_strEmpID);
    DDX_Text(pDX, 1010, m_strSurname);
    DDX_CheckBox(pDX, 1218, m_bIncludeLeavers);
}

CSearchEmployeeDatePage::CSearchEmployeeDatePage() : CPropertyPage(IDD)
{
    OnCommand(1149, &CSearchEmployeeDatePage::OnAllEmployees);
    // Starting and leaving use the same controls, so they share a handler; only m_nDateMode tells
    // them apart.
    OnCommand(1150, &CSearchEmployeeDatePage::OnStartingOrLeaving);
    OnCommand(1151, &CSearchEmployeeDatePage::OnStartingOrLeaving);
    OnCommand(1014, &CSearchEmployeeDatePage::OnBetween);
    OnCommand(1015, &CSearchEmployeeDatePage::OnDuringTheLast);
    OnCommand(1213, [this] { pickDate(1102); });
    OnCommand(1214, [this] { pickDate(1103); });
}

void CSearchEmployeeDatePage::Clear()
{
    m_strStartDate.clear();
    m_strEndDate.clear();
    m_nDateMode = 0;
    m_nRangeKind = 0;
    m_nDays = 0;
}

bool CSearchEmployeeDatePage::OnInitDialog()
{
    for (int id : {1102, 1103}) {
        if (auto* edit = GetDlgItem<CMaskedEdit>(id))
            edit->SetMask(CMaskedEdit::kDateMask);
    }
    // The same limits are checked again on the typed number in DoDataExchange, so change both
    // together.
    if (auto* spin = GetDlgItem<CSpinButtonCtrl>(1617))
        spin->setRange(0, 366);
    const bool result = CPropertyPage::OnInitDialog();
    // This comes after the base call so that it reads the radio buttons as the page opens with
    // them; the handlers otherwise run only on a click.
    ApplyRadioState();
    return result;
}

void CSearchEmployeeDatePage::ApplyRadioState()
{
    if (IsDlgButtonChecked(1149))
        OnAllEmployees();
    else
        OnStartingOrLeaving();
}

void CSearchEmployeeDatePage::enableRange(bool enable)
{
    // This covers both range radio buttons and the controls of both ranges. Enabling is therefore
    // only a first step: OnStartingOrLeaving goes on to disable the range not in use.
    for (int id : {1014, 1015, 1102, 1103, 1213, 1214, 1581, 1619, 1617, 1582})
        EnableDlgItem(id, enable);
}

void CSearchEmployeeDatePage::OnAllEmployees()
{
    enableRange(false);
    // The days box is exchanged as a number whatever the choice, so an empty one gets a 0 before
    // the user can no longer reach it.
    if (GetDlgItemText(1619).isEmpty())
        SetDlgItemText(1619, QStringLiteral("0"));
}

void CSearchEmployeeDatePage::OnStartingOrLeaving()
{
    // The order matters: this enables everything, and the call below then narrows it to one range.
    // The other way round, both ranges would stay enabled.
    enableRange(true);
    if (IsDlgButtonChecked(1014))
        OnBetween();
    else
        OnDuringTheLast();
}

void CSearchEmployeeDatePage::OnBetween()
{
    for (int id : {1102, 1103, 1213, 1214, 1581})
        EnableDlgItem(id, true);
    for (int id : {1619, 1617, 1582})
        EnableDlgItem(id, false);
    if (GetDlgItemText(1619).isEmpty())
        SetDlgItemText(1619, QStringLiteral("0"));
}

void CSearchEmployeeDatePage::OnDuringTheLast()
{
    for (int id : {1102, 1103, 1213, 1214, 1581})
        EnableDlgItem(id, false);
    for (int id : {1619, 1617, 1582})
        EnableDlgItem(id, true);
}

void CSearchEmployeeDatePage::pickDate(int editId)
{
    CCalendarDlg dlg(this);
    dlg.SetTargetEdit(GetDlgItem<QLineEdit>(editId), true);
    dlg.DoModal();
}

void CSearchEmployeeDatePage::DoDataExchange(CDataExchange* pDX)
{
    // The radio buttons come first because the checks below depend on both values. In mode 1 or 2,
    // kind 0 reads the two dates and kind 1 checks the days, so 400 is refused there; in mode 0
    // the same 400 is not checked.
    DDX_Radio(pDX, 1149, m_nDateMode);
    DDX_Radio(pDX, 1014, m_nRangeKind);
    DDX_Text(pDX, 1619, m_nDays);
    // The days go into a date sum: the spin's range keeps it a date the database can read.
    if (m_nRangeKind == 1 && m_nDateMode != 0)
        DDV_MinMaxInt(pDX, m_nDays, 0, 366);
    if (!pDX->m_bSaveAndValidate) {
        DDX_MaskDate(pDX, 1102, m_strStartDate, QString(), false, true);
        DDX_MaskDate(pDX, 1103, m_strEndDate, QString(), false, true);
        return;
    }
    // In the other cases the date members keep their earlier values, so whoever builds the search
    // has to look at the mode and kind before using them. The range check comes last, once each
    // date has been read by itself.
    if (m_nRangeKind == 0 && m_nDateMode != 0) {
        DDX_MaskDate(pDX, 1102, m_strStartDate, QStringLiteral("Invalid Start Date."), false, true);
        DDX_MaskDate(pDX, 1103, m_strEndDate, QStringLiteral("Invalid End Date."), false, true);
        DDV_DateRange(pDX, 1102, 1103, QStringLiteral("Invalid date range."));
    }
}

CSearchEmployeeDeptLocPage::CSearchEmployeeDeptLocPage() : CPropertyPage(IDD) {}

void CSearchEmployeeDeptLocPage::Clear()
{
    m_strDepartment.clear();
    m_strLocation.clear();
    m_strPost.clear();
}

bool CSearchEmployeeDeptLocPage::OnInitDialog()
{
    // Each set lives only for this function, so the combos must have their entries by the time it
    // returns.
    CDeptSet departments;
    FillCodeCombo(this, 1665, departments, &departments.m_DeptCode, QString());
    CLocSet locations;
    FillCodeCombo(this, 1085, locations, &locations.m_LocCode, QString());
    CPostSet posts;
    FillCodeCombo(this, 1548, posts, &posts.m_keyfield, QString());
    return CPropertyPage::OnInitDialog();
}

void CSearchEmployeeDeptLocPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_ComboText(pDX, 1665, m_strDepartment);
    DDX_ComboText(pDX, 1085, m_strLocation);
    DDX_ComboText(pDX, 1548, m_strPost);
}

CSearchEmployeeWorkPage::CSearchEmployeeWorkPage() : CPropertyPage(IDD) {}

void CSearchEmployeeWorkPage::Clear()
{
    m_strReportsTo.clear();
    m_strEmployType.clear();
}

bool CSearchEmployeeWorkPage::OnInitDialog()
{
    // The manager is given by employee id, hence the same limit as the id box on the main page.
    LimitEdit(this, 1547, 7);
    CTabSet types;
    FillCodeCombo(this, 1603, types, &types.m_keyfield, QStringLiteral("[v-employtype]"));
    return CPropertyPage::OnInitDialog();
}

void CSearchEmployeeWorkPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, 1547, m_strReportsTo);
    DDX_ComboText(pDX, 1603, m_strEmployType);
}
