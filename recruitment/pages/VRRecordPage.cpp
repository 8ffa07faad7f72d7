/*
 * Gives the record window's pages their shared wiring. OnInitDialog finds the sheet, view and
 * document that the later methods use, so before it has run MarkModified does nothing and
 * IsLastPage answers false. Control signals lead to MarkModified, which reaches the document only
 * after EnableChangeTracking.
 */
#include "VRRecordPage.h"

#include "CalendarDlg.h"
#include "DataExchange.h"
#include "Document.h"
#include "FrameworkStrings.h"
#include "MaskedEdit.h"
#include "MDIChildWnd.h"
#include "PropertySheet.h"
#include "Resources.h"
#include "UserEvent.h"
#include "VRLookupFill.h"
#include "View.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

namespace {
constexpr int ID_VRRECORD_FILE_CANCEL = 32797;
} // namespace

CVRRecordPage::CVRRecordPage(int templateId) : CBasePage(templateId)
{
    m_bDesignable = false;
}

void CVRRecordPage::MarkModified()
{
    // Filling an edit in code also emits textChanged, so until tracking is on such signals must
    // not mark the document.
    if (m_pRecordDoc && m_bTrackChanges)
        m_pRecordDoc->SetModifiedFlag(true);
}

void CVRRecordPage::DoDataExchange(CDataExchange* pDX)
{
    CBasePage::DoDataExchange(pDX);
    // A skip lasts for one exchange. A derived page must test IsValidating before calling this
    // method, since afterwards it is true again.
    m_bValidate = true;
}

bool CVRRecordPage::OnInitDialog()
{
    CBasePage::OnInitDialog();
    m_pSheet = GetParentSheet();
    // Climbs from the sheet's parent to the nearest CView; without a sheet or such an ancestor,
    // view and document stay null.
    for (QWidget* w = m_pSheet ? m_pSheet->parentWidget() : nullptr; w && !m_pRecordView; w = w->parentWidget())
        m_pRecordView = dynamic_cast<CView*>(w);
    m_pRecordDoc = m_pRecordView ? m_pRecordView->GetDocument() : nullptr;
    return true;
}

bool CVRRecordPage::IsLastPage() const
{
    return m_pSheet && m_pSheet->GetPageIndex(this) == m_pSheet->GetPageCount() - 1;
}

bool CVRRecordPage::OnQueryCancel()
{
    // The zero timer lets this call return before the command can close the window. With the frame
    // as context, the command is dropped if the frame is destroyed first.
    if (CMDIChildWnd* frame = m_pRecordView ? m_pRecordView->GetParentFrame() : nullptr)
        QTimer::singleShot(0, frame, [frame] { frame->OnCmdMsg(ID_VRRECORD_FILE_CANCEL, nullptr); });
    return false;
}

int CVRRecordPage::OnWizardBack()
{
    SkipValidation();
    return CBasePage::OnWizardBack();
}

void CVRRecordPage::RouteChangesToMarkModified()
{
    // An editable combo's inner line edit is left out, as the combo is connected below.
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        if (!qobject_cast<QComboBox*>(edit->parentWidget()))
            connect(edit, &QLineEdit::textChanged, this, [this] { MarkModified(); });
    for (QPlainTextEdit* edit : findChildren<QPlainTextEdit*>())
        connect(edit, &QPlainTextEdit::textChanged, this, [this] { MarkModified(); });
    for (QComboBox* combo : findChildren<QComboBox*>())
        connect(combo, &QComboBox::currentIndexChanged, this, [this] { MarkModified(); });
    // The clicked signal comes from the user, not from setChecked. Controls created after this
    // call are not connected.
    for (QAbstractButton* button : findChildren<QAbstractButton*>())
        if (button->isCheckable())
            connect(button, &QAbstractButton::clicked, this, [this] { MarkModified(); });
}

void CVRRecordPage::SetUpDateField(int editId, int pickId)
{
    if (auto* date = GetDlgItem<CMaskedEdit>(editId))
        date->SetMask(LoadResString(IDS_DATE_MASK));
    OnCommand(pickId, [this, editId] {
        CCalendarDlg calendar(this);
        // The edit is looked up at each click, so no pointer to it is kept.
        calendar.SetTargetEdit(GetDlgItem<QLineEdit>(editId), true);
        calendar.DoModal();
    });
}

void CVRRecordPage::FillLookupCombo(int comboId, const QString& sql, bool addBlank, const QString& value)
{
    FillVRLookupCombo(GetDlgItem<CLookupCombo>(comboId), sql, addBlank, value);
}

bool CVRRecordPage::event(QEvent* e)
{
    if (e->type() == CUserEvent::TypeOf(kRefresh)) {
        OnRefresh();
        return true;
    }
    return CBasePage::event(e);
}
