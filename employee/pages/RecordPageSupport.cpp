/*
 * Helper functions the record pages call with their own window and control ids; no state is kept
 * here. Rights are read from the application's current profile at each call, and edits are
 * reported through callbacks or to the page's employee document. How a control is watched or
 * locked depends on its Qt class.
 */
#include "RecordPageSupport.h"

#include "CalendarDlg.h"
#include "HiddenPay.h"
#include "DataExchange.h"
#include "EmpDoc.h"
#include "KybApp.h"
#include "MaskedEdit.h"
#include "MessageBox.h"
#include "ProfileSet.h"
#include "Resources.h"
#include "TemplateWnd.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace RecordPage {

void Refuse(CDataExchange* pDX, int control, const QString& message, unsigned icon)
{
    // The message comes first because Fail does not return; a caller's statements after Refuse
    // never run.
    if (!message.isEmpty())
        AfxMessageBox(message, MB_OK | icon);
    pDX->PrepareEditCtrl(control);
    pDX->Fail();
}

void SetDateMask(CTemplateWnd* page, int edit)
{
    if (auto* field = page->GetDlgItem<CMaskedEdit>(edit))
        field->SetMask(LoadResString(344));
}

void AddCalendar(CTemplateWnd* page, int button, int edit, std::function<void()> after)
{
    // The callback is moved into the handler, which outlives this call, and the field is looked up
    // afresh at each click.
    page->OnCommand(button, [page, edit, after = std::move(after)] {
        PickDate(page->GetDlgItem(edit), page->GetDlgItem<QLineEdit>(edit));
        // An empty function would throw if called. It runs whether or not a date was picked.
        if (after)
            after();
    });
}

const CProfileSet* UserProfile()
{
    return CKybApp::instance() ? CKybApp::instance()->GetUserProfile() : nullptr;
}

// Takes a pointer to member: Right(&CProfileSet::m_nSecLevel) gives the same number as
// UserSecurityLevel().
int Right(int CProfileSet::*right)
{
    const CProfileSet* profile = UserProfile();
    return profile ? profile->*right : 0;
}

bool PayHidden()
{
    return HiddenPay::ForUser();
}

int UserSecurityLevel()
{
    const CProfileSet* profile = UserProfile();
    return profile ? profile->m_nSecLevel : 0;
}

// Each connection holds its own copy of changed and ends with its control, so whatever changed
// captures must live as long as the controls do. Ids without a control are skipped.
void OnEdited(CTemplateWnd* page, std::initializer_list<int> controls, const std::function<void()>& changed)
{
    for (int id : controls) {
        QWidget* control = page->GetDlgItem(id);
        // textChanged also fires when code sets the text, as does currentIndexChanged for a combo,
        // so filling a field after this call runs changed too.
        if (auto* line = qobject_cast<QLineEdit*>(control))
            QObject::connect(line, &QLineEdit::textChanged, control, [changed] { changed(); });
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
            QObject::connect(plain, &QPlainTextEdit::textChanged, control, [changed] { changed(); });
        else if (auto* rich = qobject_cast<QTextEdit*>(control))
            QObject::connect(rich, &QTextEdit::textChanged, control, [changed] { changed(); });
        else if (auto* combo = qobject_cast<QComboBox*>(control))
            QObject::connect(combo, &QComboBox::currentIndexChanged, control, [changed] { changed(); });
        else if (auto* button = qobject_cast<QAbstractButton*>(control))
            QObject::connect(button, &QAbstractButton::clicked, control, [changed] { changed(); });
    }
}

void MarkEmployeeChanged(const QWidget* page)
{
    if (CEmpDoc* doc = EmpDocOf(page))
        doc->SetModifiedFlag(true);
}

void SetEditable(CTemplateWnd* page, int control, bool editable)
{
    QWidget* widget = page->GetDlgItem(control);
    // Read-only text can still be selected and copied, which a disabled edit would not allow.
    if (auto* line = qobject_cast<QLineEdit*>(widget))
        line->setReadOnly(!editable);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
        plain->setReadOnly(!editable);
    else if (widget)
        widget->setEnabled(editable);
}

} // namespace RecordPage
