/*
 * Holds the picker's pages and decides how it closes and what a chosen employee leads to. Choose
 * reads the employee afresh, then either ends the modal dialog with the id or lets ActOnEmployee
 * open a window, by the mode kept in the document of the hosting view. m_bModal selects between
 * ending a dialog and closing the host's window, and has to be set before OnInitDialog runs. While
 * the tree fills, the pages' Close asks the fill to stop, and the fill's end report then closes
 * the picker.
 */
#include "EmpSelectSheet.h"

#include "EmpRecordWindows.h"
#include "EmpSet.h"
#include "EmpWindowHooks.h"
#include "KybApp.h"
#include "KybDoc.h"
#include "MDIChildWnd.h"
#include "MessageBox.h"
#include "OnCloseButton.h"
#include "ProfileSet.h"
#include "UserAccess.h"
#include "View.h"
#include "WizardButtons.h"

#include <QPushButton>

CEmpSelectSheet::CEmpSelectSheet(const QString& caption, QWidget* parent, int selectPage)
    : CPropertySheetEX(caption, parent, selectPage)
{
    // The wizard's two pages get their sheet here as well, though they are not added yet, so
    // SetWizardPages only has to rearrange pages.
    m_searchPage.m_pSheet = this;
    m_treePage.m_pSheet = this;
    m_empListPage.m_pSheet = this;
    m_instructionsPage.m_pSheet = this;
    AddPage(&m_searchPage);
    AddPage(&m_treePage);
}

CEmpSelectSheet::~CEmpSelectSheet()
{
    // A fill still running ends before the pages it reports to go.
    m_treePage.AbandonFill();
}

void CEmpSelectSheet::SetWizardPages()
{
    // The search page is taken out and added again to place it second: instructions 0, search 1,
    // employee list 2.
    RemovePage(&m_searchPage);
    RemovePage(&m_treePage);
    AddPage(&m_instructionsPage);
    AddPage(&m_searchPage);
    AddPage(&m_empListPage);
}

bool CEmpSelectSheet::OnInitDialog()
{
    const bool result = CPropertySheetEX::OnInitDialog();
    if (m_bModal) {
        for (int id : {int(IDOK), int(IDCANCEL), int(ID_APPLY_NOW), int(IDHELP)}) {
            if (QPushButton* button = GetButton(id))
                button->hide();
        }
        // A modal picker answers with one id, so its search page may not offer several.
        m_searchPage.MakeSingleSelection();
        setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    }
    return result;
}

CView* CEmpSelectSheet::GetHostView() const
{
    // Takes the nearest view up the parent chain. A lookup whose parent lies within a wizard's
    // page would find the wizard's view, which is why SetChoiceHeld and OnCancel test
    // m_bUpdateWizard before asking for the document.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* view = dynamic_cast<CView*>(w))
            return view;
    }
    return nullptr;
}

CKybDoc* CEmpSelectSheet::GetHostDocument() const
{
    CView* view = GetHostView();
    return view ? dynamic_cast<CKybDoc*>(view->GetDocument()) : nullptr;
}

QString CEmpSelectSheet::GetMode() const
{
    const CKybDoc* doc = GetHostDocument();
    return doc ? doc->m_strMode : QString();
}

void CEmpSelectSheet::CloseWindow()
{
    // The free function needs its "::", since the plain name would mean the member OnCloseButton,
    // which takes no argument.
    if (m_bModal)
        EndDialog(IDCANCEL);
    else
        ::OnCloseButton(GetHostView());
}

void CEmpSelectSheet::reject()
{
    // The window's own close: a fill still running is told to stop first.
    CKybApp* app = CKybApp::instance();
    // Stop without close is enough: the dialog ends below anyway, and the destructor waits for the
    // thread.
    if (m_bModal && m_treePage.IsFilling() && app && app->m_eventSearchRunning.IsSet())
        app->m_eventStopSearch.SetEvent();
    CPropertySheetEX::reject();
}

void CEmpSelectSheet::SetChoiceHeld(bool held)
{
    // The document's modified flag stands for the held choice, and SaveModified in OnCancel goes
    // by it.
    if (CKybDoc* doc = m_bUpdateWizard ? GetHostDocument() : nullptr)
        doc->SetModifiedFlag(held);
}

void CEmpSelectSheet::OnCancel()
{
    // Asked here, before any page lets go: No keeps every page as it was. A lookup run from
    // a wizard's page is no wizard and asks nothing.
    if (CKybDoc* doc = m_bUpdateWizard ? GetHostDocument() : nullptr; doc && !doc->SaveModified())
        return;
    CPropertySheetEX::OnCancel();
}

void CEmpSelectSheet::OnCloseButton()
{
    // Only this picker's own fill holds its window open; another picker's goes on.
    CKybApp* app = CKybApp::instance();
    // If the thread has ended but its report is still queued, the running event is already clear
    // and the picker closes at once.
    if (m_treePage.IsFilling() && app && app->m_eventSearchRunning.IsSet())
        app->EndSearch(true);
    else
        CloseWindow();
}

void CEmpSelectSheet::PostCloseWindow()
{
    // With the sheet as the call's context, Qt drops the call if the sheet is destroyed first.
    QMetaObject::invokeMethod(this, [this] { CloseWindow(); }, Qt::QueuedConnection);
}

bool CEmpSelectSheet::Choose(long empid, bool named)
{
    CEmpSet employee;
    // The tree or search list may be older than the last deletion, so the row is read again. False
    // is also the answer after an embedded picker has acted, so it does not by itself mean
    // failure.
    if (!ReadEmployee(empid, employee, named))
        return false;
    if (m_bModal) {
        // Stored before the dialog ends, because LookUpEmployeeId reads it as soon as DoModal
        // returns.
        m_strResult = QString::number(empid);
        EndDialog(IDOK);
        return true;
    }
    ActOnEmployee(employee, named);
    return false;
}

bool CEmpSelectSheet::ReadEmployee(long empid, CEmpSet& employee, bool named)
{
    // A set that cannot be read has said why (a lost connection is no deleted employee).
    if (!OpenSet(QStringLiteral("[Employee] where [Employee].empid = %1").arg(empid), &employee,
                 CRecordset::snapshot, CRecordset::readOnly))
        return false;
    // The open succeeded, so an empty set means that no employee has this id now.
    if (!employee.IsEOF())
        return true;
    // Closed first, so that no recordset stays open while the message waits for the user.
    employee.Close();
    AfxMessageBox(named ? QStringLiteral("Employee %1 is no longer available. It may have been deleted by you or "
                                         "another user.")
                              .arg(empid)
                        : QStringLiteral("This employee is no longer available. It may have been deleted by you or "
                                         "another user."),
                  MB_OK);
    return false;
}

bool CEmpSelectSheet::IsOutsideUser(const CEmpSet& employee)
{
    return !IsEmployeeVisibleToUser(employee);
}

void CEmpSelectSheet::ActOnEmployee(const CEmpSet& employee, bool named)
{
    // An empty mode, as when no hosting document is found, matches neither branch and nothing
    // opens.
    const QString mode = GetMode();
    if (mode == QLatin1String("OPEN")) {
        OpenEmployeeRecord(employee.m_empid, -1);
    } else if (mode == QLatin1String("HOLIDAY")) {
        const CKybApp* app = CKybApp::instance();
        const CProfileSet* profile = app ? app->GetUserProfile() : nullptr;
        // Either test refuses: m_Holiday of 1 does so whoever the employee is, the other depends
        // on the employee. With no hook set for the holiday card, nothing happens.
        if ((profile && profile->m_Holiday == 1) || IsOutsideUser(employee)) {
            AfxMessageBox(named ? QStringLiteral("You are restricted from accessing the holiday card of employee %1.")
                                      .arg(employee.m_empid)
                                : QStringLiteral("You are restricted from accessing this employee's holiday card."),
                          MB_OK);
        } else if (const auto& open = GetEmpWindowHooks().openHolidayCard) {
            open(employee.m_empid);
        }
    }
}

void UpdateSheetTitleAndButtons(CEmpSelectSheet* sheet)
{
    const int count = sheet->GetPageCount();
    const int index = sheet->GetActiveIndex();
    const unsigned buttons = WizardButtonsAt(index, count);
    // The buttons are worked out for the page as it is now, but set only after the event in
    // progress has been handled.
    QMetaObject::invokeMethod(sheet, [sheet, buttons] { sheet->SetWizardButtons(buttons); }, Qt::QueuedConnection);
    CView* view = sheet->GetHostView();
    CMDIChildWnd* frame = view ? view->GetParentFrame() : nullptr;
    // A frame implies a view, so the view needs no test of its own. Index 0 of three pages reads
    // "Page 1 of 3".
    if (frame && view->GetDocument())
        frame->SetWindowText(QStringLiteral("%1 - Page %2 of %3")
                                 .arg(view->GetDocument()->GetTitle())
                                 .arg(index + 1)
                                 .arg(count));
}

long LookUpEmployeeId(QWidget* parent)
{
    CEmpSelectSheet picker(QStringLiteral("Employee Lookup"), parent);
    // Set between construction and DoModal, since OnInitDialog hides the buttons by it.
    picker.m_bModal = true;
    if (picker.DoModal() != IDOK)
        return 0;
    return picker.m_strResult.toLong();
}
