/*
 * Edits one action and its timing, splitting the signed m_nDays into a plain number and a Before
 * or After button on opening and joining them again on OK. The course-level flag picks both the
 * query that fills the combo and the column it is bound to. Callers set the members before DoModal
 * and use the results only after IDOK, because opening the dialog already strips the sign from
 * m_nDays.
 */
#include "StandardActionDlg.h"

#include "DataExchange.h"
#include "LookupCombo.h"
#include "MessageBox.h"
#include "SpinButtonCtrl.h"
#include "StandardExchange.h"
#include "TabSet.h"

#include <cstdlib>

namespace {
constexpr int kMostDays = 365;
} // namespace

CStandardActionDlg::CStandardActionDlg(QWidget* parent) : CDialog(IDD, parent) {}

bool CStandardActionDlg::OnInitDialog()
{
    if (auto* spin = GetDlgItem<CSpinButtonCtrl>(IDC_SPIN))
        spin->setRange(0, kMostDays);
    setWindowTitle(m_bCourseLevel ? QStringLiteral("Standard Course Actions")
                                  : QStringLiteral("Standard Delegate Actions"));
    auto* actions = GetDlgItem<CLookupCombo>(IDC_ACTION);
    if (actions) {
        CTabSet words;
        actions->FillFromRecordset(
            words, &words.m_keyfield, 0,
            m_bCourseLevel
                ? QStringLiteral(
                      "SELECT [CourseAction] FROM [ValidCourseAction] WHERE [ValidCourseAction].InUse = TRUE")
                : QStringLiteral("SELECT [DelegateAction] FROM [ValidDelegateAction] WHERE "
                                 "[ValidDelegateAction].InUse = TRUE"),
            false, true);
        BindCodeColumn(actions,
                       m_bCourseLevel ? QStringLiteral("StandardCourse_CourseAction")
                                      : QStringLiteral("StandardCourse_DelegateAction"),
                       m_bCourseLevel ? QStringLiteral("CourseAction") : QStringLiteral("DelegateAction"));
    }
    // The button must be chosen before the next line drops the sign: -10 checks Before and shows
    // 10, while 10 checks After. Zero checks Before.
    CheckRadioButton(IDC_BEFORE, IDC_AFTER, m_nDays > 0 ? IDC_AFTER : IDC_BEFORE);
    m_nDays = std::abs(m_nDays);
    CDialog::OnInitDialog();
    if (!actions)
        return true;
    // An action taken out of use since it was chosen still shows as the row's own.
    if (!m_strAction.isEmpty())
        actions->setCurrentIndex(OfferStoredCode(actions, m_strAction, Qt::MatchExactly | Qt::MatchCaseSensitive));
    actions->setEnabled(!m_bActionLocked);
    // Counted after the stored action is offered, so that entry alone is enough to keep OK
    // enabled.
    if (actions->count() == 0)
        EnableDlgItem(IDOK, false);
    return true;
}

void CStandardActionDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_CODE, m_strCourseCode);
    DDX_Text(pDX, IDC_DESCRIPTION, m_strDescription);
    DDX_Text(pDX, IDC_DAYS, m_nDays);
    DDV_MinMaxInt(pDX, m_nDays, 0, kMostDays);
    if (!pDX->m_bSaveAndValidate)
        return;
    m_strAction = pDX->PrepareCtrl<QComboBox>(IDC_ACTION)->currentText();
    // With Before checked, 10 comes back as -10; 0 stays 0 either way.
    if (IsDlgButtonChecked(IDC_BEFORE))
        m_nDays = -m_nDays;
}
