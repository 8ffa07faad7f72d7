/*
 * Edits the [SystemParameters] row on a sheet of four pages. Each page's TransferRecord copies
 * between the record set and the page's members, and UpdateData with DoDataExchange copies between
 * those members and the controls, so a value passes through the members in both directions.
 * HoldForSave holds the table for the save. EditSystemParameters opens the set, picks add or
 * update mode, runs the sheet and reloads the program's cached parameters after OK.
 */
#include "SystemParametersMaintSheet.h"


#include "KybApp.h"
#include "MDIFrameWnd.h"
#include "MessageBox.h"
#include "OneRowTable.h"
#include "ProfileSet.h"
#include "StandardExchange.h"
#include "SystemParameters.h"
#include "SystemParametersSet.h"

#include <QSpinBox>

namespace {

// Paired by index with kDiaryBoxes and m_nDiary: reordering one alone would store a tick under the
// wrong flag. The loops over them run to a fixed 6.
constexpr bool CSystemParametersSet::*kDiaryColumns[] = {
    &CSystemParametersSet::m_Diary_VP_Appraisal,    &CSystemParametersSet::m_Diary_VP_Grievance,
    &CSystemParametersSet::m_Diary_VP_Disciplinary, &CSystemParametersSet::m_Diary_VP_Car_Return,
    &CSystemParametersSet::m_Diary_VP_Benefit_End,  &CSystemParametersSet::m_Diary_VP_Notes,
};

// Null when there is no application object or it has no profile; OnRecordLoaded then locks
// nothing.
const CProfileSet* userProfile()
{
    const CKybApp* app = CKybApp::instance();
    return app ? app->GetUserProfile() : nullptr;
}

} // namespace

CSystemParametersPersonnelPage::CSystemParametersPersonnelPage(QWidget* parent) : CMaintPage(IDD, parent) {}

void CSystemParametersPersonnelPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_Check(pDX, IDC_PAYROLL, m_nPayrollInUse);
    for (int i = 0; i < 6; ++i)
        DDX_Check(pDX, kDiaryBoxes[i], m_nDiary[i]);
}

bool CSystemParametersPersonnelPage::OnInitDialog()
{
    const bool result = CMaintPage::OnInitDialog();
    ApplyRights();
    return result;
}

// On loading, the controls are refreshed only once they exist; until then the members alone hold
// the values. On saving, a failed UpdateData returns before the set is changed.
bool CSystemParametersPersonnelPage::TransferRecord(bool save, CBaseSet* set)
{
    auto* parameters = static_cast<CSystemParametersSet*>(set);
    if (!save) {
        m_nPayrollInUse = parameters->m_PayrollInUse ? 1 : 0;
        for (int i = 0; i < 6; ++i)
            m_nDiary[i] = parameters->*kDiaryColumns[i] ? 1 : 0;
        if (IsCreated())
            UpdateData(false);
        return true;
    }
    if (!UpdateData(true))
        return false;
    parameters->m_PayrollInUse = m_nPayrollInUse != 0;
    for (int i = 0; i < 6; ++i)
        parameters->*kDiaryColumns[i] = m_nDiary[i] != 0;
    return true;
}

void CSystemParametersPersonnelPage::OnRecordLoaded()
{
    const CProfileSet* profile = userProfile();
    // A true profile flag locks rather than permits: m_Diary_Personnel disables the diary boxes
    // and m_PayrollInterface the payroll box.
    m_bLockDiary = profile && profile->m_Diary_Personnel;
    m_bLockPayroll = profile && profile->m_PayrollInterface;
    if (IsCreated())
        ApplyRights();
}

// The page may be built after the record was loaded: the rights are applied then.
void CSystemParametersPersonnelPage::ApplyRights()
{
    for (const int box : kDiaryBoxes)
        EnableDlgItem(box, !m_bLockDiary);
    EnableDlgItem(IDC_PAYROLL, !m_bLockPayroll);
}

CSystemParametersAbsencesPage::CSystemParametersAbsencesPage(QWidget* parent) : CMaintPage(IDD, parent) {}

void CSystemParametersAbsencesPage::DoDataExchange(CDataExchange* pDX)
{
    // Each range check tests the member that the line before it exchanges, so the two lines of a
    // pair must keep their order.
    DDX_Text(pDX, IDC_HOLIDAYS, m_nHolidayWarning);
    DDV_MinMaxInt(pDX, m_nHolidayWarning, 0, kMaxWarning);
    DDX_Text(pDX, IDC_TRAINING, m_nCourseWarning);
    DDV_MinMaxInt(pDX, m_nCourseWarning, 0, kMaxWarning);
}

bool CSystemParametersAbsencesPage::OnInitDialog()
{
    // Ranges come before values: a QSpinBox clamps setValue to its range, 0 to 99 by default, so
    // with the order reversed a larger stored warning could be cut.
    for (const int spin : {IDC_HOLIDAYS_SPIN, IDC_TRAINING_SPIN})
        GetDlgItem<QSpinBox>(spin)->setRange(0, kMaxWarning);
    GetDlgItem<QSpinBox>(IDC_HOLIDAYS_SPIN)->setValue(m_nHolidayWarning);
    GetDlgItem<QSpinBox>(IDC_TRAINING_SPIN)->setValue(m_nCourseWarning);
    return CMaintPage::OnInitDialog();
}

bool CSystemParametersAbsencesPage::TransferRecord(bool save, CBaseSet* set)
{
    auto* parameters = static_cast<CSystemParametersSet*>(set);
    if (!save) {
        m_nHolidayWarning = parameters->m_AbsenceHolidayWarning;
        m_nCourseWarning = parameters->m_AbsenceCourseWarning;
        if (IsCreated())
            UpdateData(false);
        return true;
    }
    if (!UpdateData(true))
        return false;
    parameters->m_AbsenceHolidayWarning = m_nHolidayWarning;
    parameters->m_AbsenceCourseWarning = m_nCourseWarning;
    return true;
}

// The flags are pointers to members of CSystemParametersSet, so one class serves two pages: the
// sheet gives the training page the VT pair and the recruitment page the VR pair.
CSystemParametersAnalysisPage::CSystemParametersAnalysisPage(int templateId, Flag code1, Flag code2,
                                                             QWidget* parent)
    : CMaintPage(templateId, parent), m_code1(code1), m_code2(code2)
{
}

void CSystemParametersAnalysisPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_Check(pDX, IDC_CODE1, m_nCode1);
    DDX_Check(pDX, IDC_CODE2, m_nCode2);
}

bool CSystemParametersAnalysisPage::TransferRecord(bool save, CBaseSet* set)
{
    auto* parameters = static_cast<CSystemParametersSet*>(set);
    if (!save) {
        m_nCode1 = parameters->*m_code1 ? 1 : 0;
        m_nCode2 = parameters->*m_code2 ? 1 : 0;
        if (IsCreated())
            UpdateData(false);
        return true;
    }
    if (!UpdateData(true))
        return false;
    parameters->*m_code1 = m_nCode1 != 0;
    parameters->*m_code2 = m_nCode2 != 0;
    return true;
}

CSystemParametersMaintSheet::CSystemParametersMaintSheet(QWidget* parent)
    : CMaintSheet(IDS_CAPTION, parent), m_pPersonnel(new CSystemParametersPersonnelPage),
      m_pAbsences(new CSystemParametersAbsencesPage),
      m_pTraining(new CSystemParametersAnalysisPage(CSystemParametersAnalysisPage::IDD_TRAINING,
                                                    &CSystemParametersSet::m_VTAnalysisCode1Mandatory,
                                                    &CSystemParametersSet::m_VTAnalysisCode2Mandatory)),
      m_pRecruitment(new CSystemParametersAnalysisPage(CSystemParametersAnalysisPage::IDD_RECRUITMENT,
                                                       &CSystemParametersSet::m_VRAnalysisCode1Mandatory,
                                                       &CSystemParametersSet::m_VRAnalysisCode2Mandatory))
{
    AddPage(m_pPersonnel);
    AddPage(m_pAbsences);
    AddPage(m_pTraining);
    AddPage(m_pRecruitment);
}

// The table holds one row: the save holds it from every other writer and makes its rows alike,
// so the row saved is the one every reader then finds; an add finds it still empty, so a
// second administrator's is refused in words, keeping what he typed.
bool CSystemParametersMaintSheet::HoldForSave()
{
    // The base hold comes first, and when it refuses, && leaves the table untouched. In update
    // mode the row count does not matter; an add is refused as soon as one row is there.
    return CMaintSheet::HoldForSave() &&
           OneRowTable::HoldForSheet(*m_pSet->m_pDatabase, QStringLiteral("[SystemParameters]"),
                                     CSystemParametersSet::Columns(), IsAddMode(),
                                     QStringLiteral("Another user has entered the system parameters since this "
                                                    "window was opened. Nothing has been stored: close the window "
                                                    "and open it again."));
}

void EditSystemParameters()
{
    // The sheet only points to this set, so the set is declared first and outlives it.
    CSystemParametersSet set;
    if (!OpenSet(QString(), &set, CRecordset::dynaset))
        return;
    CSystemParametersMaintSheet sheet(AfxGetMainWnd());
    sheet.m_pSet = &set;
    // The mode is fixed by what the table held on opening; a row added by someone else meanwhile
    // is caught by HoldForSave.
    sheet.m_strMode = set.IsEOF() ? QStringLiteral("ADD") : QStringLiteral("UPDATE");
    // The shared cache is read again because other code reads its members directly; when Load
    // fails, the old values stay.
    if (sheet.DoModal() == IDOK)
        GetSystemParameters().Load();
}
