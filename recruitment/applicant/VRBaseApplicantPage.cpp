#include "VRBaseApplicantPage.h"

#include "CalendarDlg.h"
#include "DataExchange.h"
#include "LookupCombo.h"
#include "MaskedEdit.h"
#include "MDIChildWnd.h"
#include "PropertySheet.h"
#include "Resources.h"
#include "TabSet.h"
#include "UserEvent.h"
#include "VRApplicantDoc.h"
#include "VRApplicantView.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

namespace {
constexpr int IDS_VRAPPLICANT_DATE_MASK = 344;
constexpr int ID_VRAPPLICANT_FILE_CANCEL = 32797;
} // namespace

CVRBaseApplicantPage::CVRBaseApplicantPage(int templateId) : CBasePage(templateId)
{
    m_bDesignable = false;
}

void CVRBaseApplicantPage::MarkModified()
{
    if (m_pDoc && m_bTrackChanges)
        m_pDoc->SetModifiedFlag(true);
}

void CVRBaseApplicantPage::DoDataExchange(CDataExchange* pDX)
{
    CBasePage::DoDataExchange(pDX);
    m_bValidate = true;
}

bool CVRBaseApplicantPage::OnInitDialog()
{
    CBasePage::OnInitDialog();
    m_pSheet = GetParentSheet();
    for (QWidget* w = m_pSheet ? m_pSheet->parentWidget() : nullptr; w && !m_pView; w = w->parentWidget())
        m_pView = dynamic_cast<CVRApplicantView*>(w);
    m_pDoc = m_pView ? m_pView->GetDocument() : nullptr;
    return true;
}

bool CVRBaseApplicantPage::OnSetActive()
{
    if (!CBasePage::OnSetActive())
        return false;
    if (m_pDoc && m_pSheet)
        m_pDoc->m_bFinishReached = m_pSheet->GetPageIndex(this) == m_pSheet->GetPageCount() - 1;
    return true;
}

bool CVRBaseApplicantPage::OnQueryCancel()
{
    if (CMDIChildWnd* frame = m_pView ? m_pView->GetParentFrame() : nullptr)
        QTimer::singleShot(0, frame, [frame] { frame->OnCmdMsg(ID_VRAPPLICANT_FILE_CANCEL, nullptr); });
    return false;
}

int CVRBaseApplicantPage::OnWizardBack()
{
    SkipValidation();
    return CBasePage::OnWizardBack();
}

void CVRBaseApplicantPage::RouteChangesToMarkModified()
{
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        if (!qobject_cast<QComboBox*>(edit->parentWidget()))
            connect(edit, &QLineEdit::textChanged, this, [this] { MarkModified(); });
    for (QPlainTextEdit* edit : findChildren<QPlainTextEdit*>())
        connect(edit, &QPlainTextEdit::textChanged, this, [this] { MarkModified(); });
    for (QComboBox* combo : findChildren<QComboBox*>())
        connect(combo, &QComboBox::currentIndexChanged, this, [this] { MarkModified(); });
    for (QAbstractButton* button : findChildren<QAbstractButton*>())
        if (button->isCheckable())
            connect(button, &QAbstractButton::clicked, this, [this] { MarkModified(); });
}

void CVRBaseApplicantPage::SetUpDateField(int editId, int pickId)
{
    if (auto* date = GetDlgItem<CMaskedEdit>(editId))
        date->SetMask(LoadResString(IDS_VRAPPLICANT_DATE_MASK));
    OnCommand(pickId, [this, editId] {
        CCalendarDlg calendar(this);
        calendar.SetTargetEdit(GetDlgItem<QLineEdit>(editId), true);
        calendar.DoModal();
    });
}

void CVRBaseApplicantPage::FillLookupCombo(int comboId, const QString& sql, bool addBlank, const QString& value)
{
    auto* combo = GetDlgItem<CLookupCombo>(comboId);
    if (!combo)
        return;
    CTabSet set;
    combo->FillFromRecordset(set, &set.m_keyfield, -1, sql, addBlank, true);
    if (!value.isEmpty() && combo->findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
        combo->addItem(value);
}

bool CVRBaseApplicantPage::event(QEvent* e)
{
    if (e->type() == CUserEvent::TypeOf(kRefresh)) {
        OnRefresh();
        return true;
    }
    return CBasePage::event(e);
}
