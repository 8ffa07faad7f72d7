/*
 * Fills a combo from a query and hands the chosen text back in m_strName, with two ready pickers
 * that differ in form, query and message. The constructors only store what they are given; the
 * query runs in OnInitDialog, so m_strName, m_strTable and m_strColumn must be set before the
 * dialog opens.
 */
#include "PickNameDlg.h"

#include "DataExchange.h"
#include "Exchange.h"
#include "LookupCombo.h"
#include "MessageBox.h"
#include "Resources.h"
#include "StandardExchange.h"
#include "TabSet.h"

CPickNameDlg::CPickNameDlg(int templateId, int comboId, const QString& sql, const QString& required,
                           QWidget* parent)
    : CDialog(templateId, parent), m_nComboId(comboId), m_strSql(sql), m_strRequired(required)
{
}

bool CPickNameDlg::OnInitDialog()
{
    CTabSet names;
    const int rows =
        GetDlgItem<CLookupCombo>(m_nComboId)->FillFromRecordset(names, &names.m_keyfield, 0, m_strSql, false, true);
    // A picker that sets no table, such as the training need one, leaves its combo unbound.
    if (!m_strTable.isEmpty())
        BindCodeColumn(GetDlgItem<CLookupCombo>(m_nComboId), m_strTable, m_strColumn);
    // The name chosen before (a refused save's), while it is still offered.
    if (CLookupCombo* combo = GetDlgItem<CLookupCombo>(m_nComboId); !m_strName.isEmpty())
        if (const int index = combo->findText(m_strName); index >= 0)
            combo->setCurrentIndex(index);
    CDialog::OnInitDialog();
    EnableDlgItem(IDOK, rows > 0);
    return true;
}

void CPickNameDlg::DoDataExchange(CDataExchange* pDX)
{
    // Nothing is loaded into the combo here: OnInitDialog has already chosen the entry, so the
    // name travels only from the combo to m_strName.
    if (!pDX->m_bSaveAndValidate)
        return;
    DDX_CBString(pDX, m_nComboId, m_strName);
    DDV_Required(pDX, m_nComboId, m_strRequired);
}

CAddTrainingNeedDlg::CAddTrainingNeedDlg(QWidget* parent)
    : CPickNameDlg(IDD, IDC_NEED, QStringLiteral("SELECT * FROM ValidStandardTrainingNeed WHERE InUse = TRUE"),
                   LoadResString(70000), parent)
{
}

CNewTrainingProfileDlg::CNewTrainingProfileDlg(QWidget* parent)
    : CPickNameDlg(IDD, IDC_PROFILE, QStringLiteral("SELECT TNAProfile FROM ValidTNAProfile WHERE InUse = TRUE"),
                   LoadResString(70001), parent)
{
    m_strTable = QStringLiteral("Employee_TNAProfile");
    m_strColumn = QStringLiteral("TNAProfile");
}
