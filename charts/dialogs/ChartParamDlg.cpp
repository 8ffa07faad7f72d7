/*
 * Fills a chart's parameter form, exchanges its controls with m_values and publishes them on OK.
 * One class serves several templates by testing which controls exist, and derived dialogs add
 * their own check and statements through CheckMore and BuildStatements. m_values is a working
 * copy: until OK is accepted, the shared ChartParameters entry keeps its earlier values.
 */
#include "ChartParamDlg.h"

#include "CalendarDlg.h"
#include "DataExchange.h"
#include "DeptSet.h"
#include "DialogBuilder.h"
#include "Exchange.h"
#include "FrameworkStrings.h"
#include "LocSet.h"
#include "LookupCombo.h"
#include "MaskedEdit.h"
#include "Resources.h"
#include "StandardExchange.h"

#include <QDate>
#include <QLineEdit>

namespace {

// The codes of a lookup table, then "<<BLANK>>" and "<<ALL>>"; "<<ALL>>" is selected, wherever
// the sorted list puts it (a code such as "100" sorts before it).
template <class CodeSet> void FillChartCodeCombo(CLookupCombo* combo, QString CodeSet::*code)
{
    if (!combo)
        return;
    CodeSet set;
    combo->FillFromRecordset(set, &(set.*code), -1, QString(), false, true);
    BindNoColumn(combo);
    ComboAddString(combo, QStringLiteral("<<BLANK>>"));
    combo->setCurrentIndex(ComboAddString(combo, QStringLiteral("<<ALL>>")));
}

} // namespace

CChartParamDlg::CChartParamDlg(int templateId, QWidget* parent) : CDialog(templateId, parent)
{
    OnCommand(IDC_DATE_BUTTON, &CChartParamDlg::OnDateButton);
}

bool CChartParamDlg::OnInitDialog()
{
    GetDlgItem<CMaskedEdit>(IDC_REPORT_DATE)->SetMask(LoadResString(IDS_DATE_MASK));
    // Reset before the base call, so that an exchange made there finds today's date and nothing
    // from the last opening. The combos are filled after it, so their "<<ALL>>" selection stands.
    m_values = CChartParameters();
    m_values.reportDate = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    CDialog::OnInitDialog();
    FillChartCodeCombo(GetDlgItem<CLookupCombo>(IDC_DEPARTMENT), &CDeptSet::m_DeptCode);
    FillChartCodeCombo(GetDlgItem<CLookupCombo>(IDC_LOCATION), &CLocSet::m_LocCode);
    return true;
}

void CChartParamDlg::OnDateButton()
{
    CCalendarDlg calendar(this);
    calendar.SetTargetEdit(GetDlgItem<QLineEdit>(IDC_REPORT_DATE), true);
    calendar.DoModal();
}

void CChartParamDlg::DoDataExchange(CDataExchange* pDX)
{
    // A template with the department list must have the location list too, as one test covers
    // both.
    if (GetDlgItem(IDC_DEPARTMENT)) {
        DDX_CBString(pDX, IDC_DEPARTMENT, m_values.deptCode);
        DDX_CBString(pDX, IDC_LOCATION, m_values.locCode);
    }
    if (GetDlgItem(IDC_LEVEL_COMPANY))
        DDX_Radio(pDX, IDC_LEVEL_COMPANY, m_values.level);
    DDX_MaskDate(pDX, IDC_REPORT_DATE, m_values.reportDate, QStringLiteral("Invalid date."), true, true);
    if (pDX->m_bSaveAndValidate && !CheckMore(pDX))
        pDX->Fail();
}

void CChartParamDlg::OnOK()
{
    const bool accepted = UpdateData(true);
    // Runs even when the exchange failed, so an override must cope with values that were refused;
    // they go no further than m_values unless accepted.
    BuildStatements();
    if (!accepted)
        return;
    ChartParameters(GetTemplateId()) = m_values;
    EndDialog(IDOK);
}
