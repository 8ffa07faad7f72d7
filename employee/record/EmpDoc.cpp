#include "EmpDoc.h"

#include "BasePage.h"
#include "BeginSave.h"
#include "DBException.h"
#include "Database.h"
#include "EmpDeleteHooks.h"
#include "EmpDetailDeletes.h"
#include "EmpRecordWindows.h"
#include "EmployeeHold.h"
#include "EmpView.h"
#include "KybApp.h"
#include "MDIChildWnd.h"
#include "MDIFrameWnd.h"
#include "MessageBox.h"
#include "Resources.h"
#include "SaveChangesQuestion.h"
#include "SavePause.h"
#include "VRApplicantEmpIDset.h"
#include "WaitCursor.h"

namespace {

constexpr int IDS_SAVE_CHANGES = 270;
constexpr int IDS_DELEGATE_PLACE_OPEN = 313;

QString trimmed(const QString& text)
{
    return text.trimmed();
}

// The delete's rules about course places, read again under its hold: a place window opened,
// or a place another user booked, since the user was asked. Empty when the delete may go on.
// Throws CDBException.
QString PlacesRefusal(long empid, const QList<long>* placesAsked)
{
    const EmpDeleteHooks& hooks = GetEmpDeleteHooks();
    if (hooks.hasOpenDelegatePlace && hooks.hasOpenDelegatePlace(empid))
        return LoadResString(IDS_DELEGATE_PLACE_OPEN);
    if (!placesAsked || !hooks.coursePlaces)
        return QString();
    for (long course : hooks.coursePlaces(empid))
        if (!placesAsked->contains(course))
            return QStringLiteral("Unable to delete this employee.  Another user has booked a course place for this "
                                  "employee since the delete was asked for.");
    return QString();
}

} // namespace

CEmpDoc::CEmpDoc() = default;

CEmpDoc::~CEmpDoc()
{
    // A window that goes without its close (the program ending) must not stay in the map.
    if (m_strMode != QLatin1String("NEW") && FindOpenEmployeeDoc(m_nEmpID) == this)
        ForgetEmployeeRecord(m_nEmpID);
}

CEmpView* CEmpDoc::GetEmpView() const
{
    for (CView* view : GetViews())
        if (auto* empView = dynamic_cast<CEmpView*>(view))
            return empView;
    return nullptr;
}

QVariant CEmpDoc::PageValue(EmpValue value) const
{
    // The document's own window answers, whichever window is active: asking the active one
    // could give another employee's values.
    if (const CEmpView* view = GetEmpView())
        for (CBasePage* page : view->BuiltPages())
            if (const auto* services = dynamic_cast<const CEmpPageServices*>(page))
                if (QVariant v = services->EmpValueOf(value); v.isValid())
                    return v;
    return {};
}

QString CEmpDoc::PageText(EmpValue value, const QString& stored) const
{
    const QVariant v = PageValue(value);
    return v.isValid() ? v.toString() : stored;
}

QString CEmpDoc::GetDateEmployed() const
{
    return PageText(EmpValue::DateEmployed, m_empSet.m_dateemploy);
}

QString CEmpDoc::GetDateLeft() const
{
    return PageText(EmpValue::DateLeft, m_empSet.m_dateleft);
}

bool CEmpDoc::IsLeaver() const
{
    const QVariant v = PageValue(EmpValue::Leaver);
    return v.isValid() ? v.toBool() : m_empSet.m_left;
}

QString CEmpDoc::GetDateOfBirth() const
{
    return PageText(EmpValue::DateOfBirth, m_empSet.m_dob);
}

double CEmpDoc::GetHolidayDays() const
{
    const QVariant v = PageValue(EmpValue::HolidayDays);
    return v.isValid() ? v.toDouble() : m_empSet.m_holdays;
}

bool CEmpDoc::IsFixedTerm() const
{
    const QVariant v = PageValue(EmpValue::FixedTerm);
    return v.isValid() ? v.toBool() : !m_empSet.m_FixedTermEndDate.isEmpty();
}

QString CEmpDoc::GetFixedTermEndDate() const
{
    return PageText(EmpValue::FixedTermEndDate, m_empSet.m_FixedTermEndDate);
}

QString CEmpDoc::GetEmpTitle() const
{
    return trimmed(PageText(EmpValue::Title, m_empSet.m_title));
}

QString CEmpDoc::GetSurname() const
{
    return trimmed(PageText(EmpValue::Surname, m_empSet.m_Surname));
}

QString CEmpDoc::GetFirstname() const
{
    return trimmed(PageText(EmpValue::Firstname, m_empSet.m_Firstname));
}

QString CEmpDoc::GetFullName() const
{
    return GetEmpTitle() + QLatin1Char(' ') + GetFirstname() + QLatin1Char(' ') + GetSurname();
}

QString CEmpDoc::GetHomeAddress1() const
{
    return PageText(EmpValue::HomeAddress1, m_empSet.m_homeadd1);
}

QString CEmpDoc::GetHomeAddress2() const
{
    return PageText(EmpValue::HomeAddress2, m_empSet.m_homeadd2);
}

QString CEmpDoc::GetHomeAddress3() const
{
    return PageText(EmpValue::HomeAddress3, m_empSet.m_homeadd3);
}

void CEmpDoc::RefreshCourseBookings()
{
    if (CEmpView* view = GetEmpView())
        if (CBasePage* page = view->GetPage(EmpPage::Training); page && page->IsCreated())
            if (auto* services = dynamic_cast<CEmpPageServices*>(page))
                services->FillCourseList(this);
}

bool CEmpDoc::HasReportees(long empid, bool includeLeavers)
{
    CEmpSet set;
    QString sql = QStringLiteral("[Employee] WHERE [Employee].[ReportsTo] = %1").arg(empid);
    if (!includeLeavers)
        sql += QStringLiteral(" AND [Employee].[Left] = FALSE");
    return OpenSet(sql, &set, CRecordset::forwardOnly, CRecordset::readOnly) && !set.IsEOF();
}

bool CEmpDoc::DeleteEmployee(const QList<long>* placesAsked)
{
    const long empid = m_nEmpID;
    const EmpDeleteHooks& hooks = GetEmpDeleteHooks();
    const bool hasActions = hooks.hasDiaryActions && hooks.hasDiaryActions(empid);
    if (hasActions &&
        AfxMessageBox(QStringLiteral("This employee has outstanding actions in the diary that will need to be "
                                     "deleted first. Do you wish to delete them now?"),
                      MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;

    CWaitCursor wait;
    CloseDocumentRow();
    CDatabase* db = m_empSet.m_pDatabase;
    const CMessagesAfterSave messagesAfter;
    if (!db || !BeginSave(*db))
        return false;
    // Held before any row of his is deleted: a writer that holds him first commits its row,
    // which the delete then finds; one that waits finds him gone and stores nothing.
    bool ok = true;
    try {
        if (!HoldEmployee(*db, empid)) {
            AfxMessageBox(EmployeeDeletedMessage(), MB_OK | MB_ICONEXCLAMATION);
            ok = false;
        } else if (const QString refusal = PlacesRefusal(empid, placesAsked); !refusal.isEmpty()) {
            AfxMessageBox(refusal, MB_OK | MB_ICONEXCLAMATION);
            ok = false;
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
        ok = false;
    }
    ok = ok && (!hasActions || !hooks.deleteDiaryActions || hooks.deleteDiaryActions(empid));
    PauseBeforeWrite();
    if (ok)
        if (CEmpView* view = GetEmpView())
            if (auto* page = dynamic_cast<CEmpPageServices*>(view->GetPage(EmpPage::Documents)))
                page->CloseDocument();
    ok = ok && DeleteEmployeeRows(empid);
    if (ok) {
        try {
            m_empSet2.Delete();
            m_empSet.Delete();
        } catch (const CDBException& e) {
            AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
            ok = false;
        }
    }
    ok = ok && CVRApplicantEmpIDset::ClearEmpID(empid);
    if (ok) {
        try {
            ok = db->CommitTrans();
        } catch (const CDBException& e) {
            AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
            ok = false;
        }
    }
    if (!ok) {
        if (db->InTransaction())
            db->Rollback();
        ReloadRows();
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

void CEmpDoc::ReloadRows()
{
    for (CRecordset* set : {static_cast<CRecordset*>(&m_empSet), static_cast<CRecordset*>(&m_empSet2)}) {
        if (!set->IsOpen())
            continue;
        try {
            set->Requery();
        } catch (const CDBException& e) {
            AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
        }
    }
}

bool CEmpDoc::CanCloseFrame(CMDIChildWnd* frame)
{
    if (!SaveModified())
        return false;
    if (!IsNew() && FindOpenEmployeeDoc(m_nEmpID) == this)
        ForgetEmployeeRecord(m_nEmpID);
    // Asked once: the framework's question below (SaveModified again) finds nothing changed.
    SetModifiedFlag(false);
    return CDocument::CanCloseFrame(frame);
}

// The window's close question, asked by its close and by the program's exit alike, so that
// neither loses what was typed unasked: a new employee "Do you wish to cancel?", a stored one
// whether to save the changes.
bool CEmpDoc::SaveModified()
{
    if (IsNew() && IsModified()) {
        if (!AskToDiscard(QStringLiteral("Do you wish to cancel?")))
            return false;
    } else if (IsModified() && !AskToSaveChanges(LoadResString(IDS_SAVE_CHANGES), [this] {
                   CEmpView* view = GetEmpView();
                   return !view || view->SaveRecord(true);
               })) {
        return false;
    }
    CloseDocumentRow();
    return true;
}

bool CEmpDoc::OpenDocumentRow()
{
    if (!m_docSet.IsOpen() || m_docSet.IsBOF() || m_docSet.IsEOF())
        return false;
    m_bDocRowOpen = true;
    m_storage = m_docSet.m_Documents.m_hData;
    return true;
}

bool CEmpDoc::OnSaveDocument(const QString&)
{
    // The employee is held while his document is written: one another user deleted meanwhile
    // is refused in words, and nothing is written under his id.
    return SaveEmployeeRows(m_nEmpID, [this] {
        try {
            m_docSet.Edit();
            m_docSet.m_Documents.m_hData = m_storage;
            m_docSet.m_Documents.m_dwDataLength = m_storage.size();
            m_docSet.SetFieldNull(&m_docSet.m_Documents, false);
            m_docSet.SetFieldDirty(&m_docSet.m_Documents, true);
            m_docSet.Update();
        } catch (const CDBException& e) {
            // A set left in edit mode would take this half-made change into the next update.
            m_docSet.CancelUpdate();
            AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        return true;
    });
}

void CEmpDoc::CloseDocumentRow()
{
    if (!m_bDocRowOpen)
        return;
    OnSaveDocument(QString());
    m_storage.clear();
    m_docSet.Close();
    m_bDocRowOpen = false;
}

CEmpDoc* GetActiveEmpDoc()
{
    CMDIFrameWnd* main = AfxGetMainWnd();
    CMDIChildWnd* child = main ? main->MDIGetActive() : nullptr;
    return child ? dynamic_cast<CEmpDoc*>(child->GetActiveDocument()) : nullptr;
}

CEmpDoc* EmpDocOf(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (const auto* view = dynamic_cast<const CEmpView*>(w))
            return view->GetDocument();
    return GetActiveEmpDoc();
}
