/*
 * Edits a recruitment cost on two pages, one for its details and one for its notes, for both
 * vacancy and applicant costs. The pages own no values: they reach the record through pointers,
 * which each derived sheet sets to its own cost. The system parameters decide whether the two
 * analysis codes are mandatory, and that choice affects both the filling of the combos and the
 * checks on saving.
 */
#include "VRCostMaintSheet.h"

#include "CalendarDlg.h"
#include "DataExchange.h"
#include "Exchange.h"
#include "FrameworkStrings.h"
#include "LookupCombo.h"
#include "MaskedEdit.h"
#include "MessageBox.h"
#include "Resources.h"
#include "StandardExchange.h"
#include "SystemParameters.h"
#include "VRLookupFill.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// A code chosen in a combo; the blank entry stands for none.
void ExchangeVRCostCode(CDataExchange* pDX, int nIDC, QString& code)
{
    DDX_CBStringExact(pDX, nIDC, code);
    // Spaces alone become an empty string, so the tests for a missing code need only isEmpty().
    if (pDX->m_bSaveAndValidate)
        code = code.trimmed();
}

void RequireVRCostCode(CDataExchange* pDX, int nIDC, const QString& code, const QString& message)
{
    if (!code.isEmpty())
        return;
    AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    // The control is named before Fail(), which abandons the exchange by throwing; nothing after
    // it runs, and the focus goes to the control prepared last.
    pDX->PrepareCtrl(nIDC);
    pDX->Fail();
}
} // namespace

CVRCostMainMaintPage::CVRCostMainMaintPage() : CPropertyPage(IDD)
{
    OnCommand(IDC_DATE_PICK, [this] {
        CCalendarDlg calendar(this);
        calendar.SetTargetEdit(GetDlgItem<QLineEdit>(IDC_DATE), true);
        calendar.DoModal();
    });
}

bool CVRCostMainMaintPage::OnInitDialog()
{
    const CSystemParameters& parameters = GetSystemParameters();
    // Read before the combos are filled, since the fills for both analysis codes depend on these
    // flags, as do the checks in DoDataExchange.
    m_bCode1Mandatory = parameters.m_VRAnalysisCode1Mandatory;
    m_bCode2Mandatory = parameters.m_VRAnalysisCode2Mandatory;
    if (auto* date = GetDlgItem<CMaskedEdit>(IDC_DATE))
        date->SetMask(LoadResString(IDS_DATE_MASK));
    FillVRLookupCombo(GetDlgItem<CLookupCombo>(IDC_COST_TYPE),
                    QStringLiteral("SELECT [CostType] AS [KeyField] FROM [validVRCostType] WHERE [InUse] = TRUE"), false,
                    *m_fields.CostType);
    FillVRLookupCombo(GetDlgItem<CLookupCombo>(IDC_ANALYSIS_CODE1),
                    QStringLiteral("SELECT [AnalysisCode1] AS [KeyField] FROM [validVRAnalysisCode1] WHERE [InUse] = "
                                   "TRUE"),
                    !m_bCode1Mandatory, *m_fields.AnalysisCode1);
    FillVRLookupCombo(GetDlgItem<CLookupCombo>(IDC_ANALYSIS_CODE2),
                    QStringLiteral("SELECT [AnalysisCode2] AS [KeyField] FROM [validVRAnalysisCode2] WHERE [InUse] = "
                                   "TRUE"),
                    !m_bCode2Mandatory, *m_fields.AnalysisCode2);
    // Without a table name no combo is bound to a column, so m_strTable has to be set before the
    // page opens.
    for (const auto& [id, column] : {std::pair{int(IDC_COST_TYPE), "CostType"},
                                     std::pair{int(IDC_ANALYSIS_CODE1), "AnalysisCode1"},
                                     std::pair{int(IDC_ANALYSIS_CODE2), "AnalysisCode2"}})
        if (!m_strTable.isEmpty())
            BindCodeColumn(GetDlgItem<QComboBox>(id), m_strTable, QLatin1String(column));
    // Comes last because the base call moves the record's values into the controls, and a combo
    // can select only a code it already lists.
    return CPropertyPage::OnInitDialog();
}

void CVRCostMainMaintPage::DoDataExchange(CDataExchange* pDX)
{
    // The reference is const but the record is not: the members are pointers, and saving writes
    // through them. They must point at a live record before the page opens.
    const CVRCostFields& f = m_fields;
    DDX_MaskDate(pDX, IDC_DATE, *f.Date, QStringLiteral("Invalid date."), false, true);
    DDX_CurrencyEdit(pDX, IDC_COST, *f.Cost);
    DDX_Text(pDX, IDC_DESCRIPTION, *f.Description);
    DDV_MaxChars(pDX, *f.Description, 50);
    ExchangeVRCostCode(pDX, IDC_COST_TYPE, *f.CostType);
    // A cost type is required in every case, unlike the analysis codes, whose checks follow the
    // system parameters.
    DDV_Required(pDX, IDC_COST_TYPE, QStringLiteral("Cost Type must be entered."));
    ExchangeVRCostCode(pDX, IDC_ANALYSIS_CODE1, *f.AnalysisCode1);
    ExchangeVRCostCode(pDX, IDC_ANALYSIS_CODE2, *f.AnalysisCode2);
    // The checks below raise messages themselves, so they must not run while the page is loading:
    // a new cost with an empty mandatory code would otherwise be refused as it opened.
    if (!pDX->m_bSaveAndValidate)
        return;
    if (m_bCode1Mandatory)
        RequireVRCostCode(pDX, IDC_ANALYSIS_CODE1, *f.AnalysisCode1, QStringLiteral("Analysis code 1 must be entered."));
    if (m_bCode2Mandatory)
        RequireVRCostCode(pDX, IDC_ANALYSIS_CODE2, *f.AnalysisCode2, QStringLiteral("Analysis code 2 must be entered."));
}

CVRCostNotesMaintPage::CVRCostNotesMaintPage() : CPropertyPage(IDD) {}

void CVRCostNotesMaintPage::DoDataExchange(CDataExchange* pDX)
{
    // The pointer is followed without a test, so SetCost has to come before the page is shown.
    DDX_Text(pDX, IDC_NOTES, *m_pNotes);
    DDV_MaxChars(pDX, *m_pNotes, 255);
}

CVRCostMaintSheet::CVRCostMaintSheet(QWidget* parent) : CPropertySheetEX(IDS_CAPTION, parent)
{
    // The pages are added before a record is bound to them; the derived constructors do that once
    // this one has finished.
    AddPage(&m_mainPage);
    AddPage(&m_notesPage);
    // Takes the Apply button away, leaving OK as the one way to accept the edit.
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
}

CVRVacancyCostMaintSheet::CVRVacancyCostMaintSheet(QWidget* parent) : CVRCostMaintSheet(parent)
{
    // Both pages receive the address of the same cost, so the details and the notes end up in one
    // record. Edits go straight into m_cost.
    m_mainPage.SetCost(&m_cost);
    m_notesPage.SetCost(&m_cost);
}

CVRApplicantCostMaintSheet::CVRApplicantCostMaintSheet(QWidget* parent) : CVRCostMaintSheet(parent)
{
    // The same binding for an applicant's cost; a page left unbound would have no record to follow
    // its pointers to.
    m_mainPage.SetCost(&m_cost);
    m_notesPage.SetCost(&m_cost);
}
