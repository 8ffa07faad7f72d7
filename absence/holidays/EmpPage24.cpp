/*
 * Lists an employee's holiday years for one profile and lets the user add, change and delete them.
 * The combo holds the profile wanted and m_strProfile the one loaded; OnProfileChange reloads the
 * list only when the two differ, so clearing m_strProfile makes the next call load whatever
 * profile the combo names. The first two cells of a row, profile and year name, are the key by
 * which editing and deleting find the stored record again. Adding and editing reset
 * HolidayYearsChanged beforehand and refresh the page only if it has been set by the time they
 * return.
 */
#include "EmpPage24.h"

#include "AbsenceIds.h"
#include "ActiveEmpDoc.h"
#include "DesignerState.h"
#include "EmpDoc.h"
#include "EmpHolYearDlg.h"
#include "EmpHolYearSet.h"
#include "HolSet.h"
#include "HolidayYears.h"
#include "MessageBox.h"
#include "Resources.h"
#include "TypedListCtrl.h"

#include <QComboBox>

namespace {

constexpr int IDS_HOLIDAY_PROFILES = 341;

} // namespace

CEmpPage24::CEmpPage24() : CBasePage(IDD)
{
    SetCaption(LoadResString(IDS_HOLIDAY_PROFILES));
    OnCommand(IDC_ADD, &CEmpPage24::OnAdd);
    OnCommand(IDC_EDIT, &CEmpPage24::OnUpdate);
    OnCommand(IDC_DELETE, &CEmpPage24::OnDelete);
    OnCommand(IDC_DESIGNER, &CEmpPage24::OnDesigner);
}

CTypedListCtrl* CEmpPage24::List() const
{
    return GetDlgItem<CTypedListCtrl>(IDC_LIST);
}

QComboBox* CEmpPage24::Profiles() const
{
    return GetDlgItem<QComboBox>(IDC_PROFILE);
}

long CEmpPage24::EmpId() const
{
    // With no document behind the page, the application's active employee is used instead.
    const CEmpDoc* doc = EmpDocOf(this);
    return doc ? doc->m_nEmpID : GetActiveEmpId();
}

QString CEmpPage24::ListSql() const
{
    // The employee number is written into the text, while the profile stays a ? that the caller of
    // FillList must supply. The order is that of the year names, not of any date, so a year with
    // an unusual name may not stand where its dates would put it.
    return QStringLiteral("[e-holyear] where [e-holyear].empid = %1 and [e-holyear].Profile = ? order by "
                          "[e-holyear].YearNo desc")
        .arg(EmpId());
}

bool CEmpPage24::OnInitDialog()
{
    CBasePage::OnInitDialog();
    List()->SetColumns(QStringLiteral("Profile Name,Year  ,#R#Entitlement,#R#Brought Forward,Open ,Notes,"));
    // Qt emits activated only when the user picks an entry, not on setCurrentIndex, so code that
    // moves the combo has to call OnProfileChange itself.
    connect(Profiles(), &QComboBox::activated, this, [this] { OnProfileChange(); });
    m_bInitialised = true;
    return true;
}

void CEmpPage24::RefillProfiles()
{
    FillEmployeeProfileCombo(Profiles(), EmpId());
}

bool CEmpPage24::OnSetActive()
{
    RefillProfiles();
    if (!m_strProfile.isEmpty()) {
        const int index = Profiles()->findText(m_strProfile, Qt::MatchExactly | Qt::MatchCaseSensitive);
        // findText gives -1 for a profile no longer offered; the first entry is then taken, and
        // OnProfileChange below moves m_strProfile to it.
        Profiles()->setCurrentIndex(qMax(0, index));
    } else {
        m_strProfile = GetEmployeeHolidayProfile(EmpId());
    }
    OnProfileChange();
    if (m_strProfile != NoHolidayProfile()) {
        CEmpHolYearSet set;
        if (!FillList(ListSql(), &set, List(), {m_strProfile}))
            return false;
        List()->SelectRow(0);
    } else {
        UpdateButtons(List());
    }
    return CBasePage::OnSetActive();
}

void CEmpPage24::OnProfileChange()
{
    const QString chosen = Profiles()->currentText();
    if (chosen == m_strProfile)
        return;
    CEmpHolYearSet set;
    if (!FillList(ListSql(), &set, List(), {chosen}))
        return;
    List()->SelectRow(0);
    // Set only after the list has been filled: when the read fails, the old profile stays on
    // record and choosing the new one again tries again.
    m_strProfile = chosen;
}

void CEmpPage24::RefreshAfterDialog()
{
    if (!HolidayYearsChanged)
        return;
    m_strProfile.clear();
    RefillProfiles();
    OnProfileChange();
}

void CEmpPage24::OnAdd()
{
    HolidayYearsChanged = false;
    CEmpHolYearSet set;
    AddRecord(&set, List(), [](CBaseSet* s) { return AddEmployeeHolidayYear(static_cast<CEmpHolYearSet*>(s)); });
    RefreshAfterDialog();
}

void CEmpPage24::OnUpdate()
{
    HolidayYearsChanged = false;
    CEmpHolYearSet set;
    EditRecord(&set, List(), [](CBaseSet* s) { return EditEmployeeHolidayYear(static_cast<CEmpHolYearSet*>(s)); });
    RefreshAfterDialog();
}

void CEmpPage24::OnDelete()
{
    CEmpHolYearSet set;
    int index = -1;
    if (!GetSelectedRecord(&set, &index))
        return;
    if (set.IsEOF())
        return;
    if (set.m_Open) {
        set.Close();
        AfxMessageBox(QStringLiteral("You cannot delete an open holiday year."), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CHolSet holidays;
    // The values follow the order of the ? marks below, year before profile, which is the reverse
    // of the columns and of GetSelectedRecord. If this read fails nothing is deleted, since
    // bookings in the year cannot be ruled out.
    holidays.m_params = {List()->GetCellText(index, 1), List()->GetCellText(index, 0)};
    if (!OpenSet(QStringLiteral("[e-hols] where [e-hols].empid = %1 and [e-hols].YearNo = ? and [e-hols].Profile = ?")
                     .arg(EmpId()),
                 &holidays, CRecordset::forwardOnly, CRecordset::readOnly))
        return;
    if (!holidays.IsEOF()) {
        AfxMessageBox(QStringLiteral("Records exist which use this holiday year. Unable to delete."),
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    ConfirmAndDelete(&set, List(), QStringLiteral("Do you want to permanently delete this holiday year record ?"),
                     &index);
    set.Close();
    List()->SelectRow(index);
    RefillProfiles();
    // Deleting the last year of a profile can take that profile out of the combo. The list is
    // reloaded only if the combo now names another profile than the one loaded.
    OnProfileChange();
}

void CEmpPage24::OnDesigner()
{
    if (!DesignerState::DesignMode() || m_pDesignDlg)
        return;
    auto* dialog = new CEmpHolYearDlg;
    m_pDesignDlg = dialog;
    dialog->CreateForDesigner(this);
}

bool CEmpPage24::GetSelectedRecord(CRecordset* set, int* index)
{
    *index = List()->GetSelectedRow();
    if (*index < 0) {
        AfxMessageBox(LoadResString(IDS_SELECT_A_LINE), MB_OK);
        return false;
    }
    // Cells 0 and 1 must hold profile and year exactly as stored. The set is opened as a dynaset
    // without restrictions because OnDelete deletes through it.
    set->m_params = {List()->GetCellText(*index, 0), List()->GetCellText(*index, 1)};
    return OpenSet(QStringLiteral("[e-holyear] where [e-holyear].empid = %1 and [e-holyear].Profile = ? and "
                                  "[e-holyear].YearNo = ?")
                       .arg(EmpId()),
                   set, CRecordset::dynaset, CRecordset::none);
}

void CEmpPage24::AddRow(int index, CRecordset* recordset, const QString& mode)
{
    const auto* set = static_cast<CEmpHolYearSet*>(recordset);
    CTypedListCtrl* list = List();
    // The key cells are written only for an added row; in other modes they keep the text they
    // have.
    if (mode == QLatin1String("ADD")) {
        list->SetTextCell(index, 0, set->m_Profile);
        list->SetTextCell(index, 1, set->m_YearNo);
    }
    list->SetNumericCell(index, 2, set->m_Entitlement, CTypedListCtrl::kCurrency);
    list->SetNumericCell(index, 3, set->m_PrevYear, CTypedListCtrl::kCurrency);
    list->SetNumericCell(index, 4, set->m_Open ? 1 : 0, CTypedListCtrl::kBool, QStringLiteral("Yes"),
                         QStringLiteral("No"));
    list->SetTextCell(index, 5, set->m_Notes);
}
