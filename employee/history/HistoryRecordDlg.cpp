#include "HistoryRecordDlg.h"

#include "ActiveEmpDoc.h"
#include "BaseSet.h"
#include "BeginSave.h"
#include "CalendarDlg.h"
#include "DBException.h"
#include "DataExchange.h"
#include "Database.h"
#include "DateFunctions.h"
#include "DesignerState.h"
#include "DiaryActionHook.h"
#include "DynControl.h"
#include "EmpDoc.h"
#include "EmployeeHold.h"
#include "Exchange.h"
#include "ExecuteStatement.h"
#include "KybApp.h"
#include "LookupCombo.h"
#include "MaskedEdit.h"
#include "MessageBox.h"
#include "ProfileSet.h"
#include "Resources.h"
#include "SystemParameters.h"
#include "TotalSets.h"

#include <QCloseEvent>
#include <QDate>
#include <QLineEdit>

#include <algorithm>

CHistoryRecordDlg::CHistoryRecordDlg(int templateId, const QString& designedSource, int diaryCategory,
                                     DiaryShown diaryShown, QWidget* parent)
    : CDynDialog(templateId, parent), m_strDesignedSource(designedSource), m_diaryShown(diaryShown)
{
    m_nActionCategory = diaryCategory;
    Designer().m_strSQL1 = designedSource;
    if (diaryCategory != 0)
        OnCommand(IDC_DIARY, &CHistoryRecordDlg::RaiseAction);
}

long CHistoryRecordDlg::EmpId()
{
    return GetActiveEmpId();
}

const CProfileSet* CHistoryRecordDlg::UserProfile()
{
    return CKybApp::instance() ? CKybApp::instance()->GetUserProfile() : nullptr;
}

bool CHistoryRecordDlg::IsPayHidden()
{
    return HiddenPay::ForUser();
}

QString CHistoryRecordDlg::FixedTermEnd()
{
    const CEmpDoc* doc = GetActiveEmpDoc();
    if (!doc)
        return {};
    if (!doc->m_empSet.m_FixedTermEndDate.isEmpty())
        return doc->m_empSet.m_FixedTermEndDate;
    return doc->IsFixedTerm() ? doc->GetFixedTermEndDate() : QString();
}

QString CHistoryRecordDlg::Today()
{
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

bool CHistoryRecordDlg::OnInitDialog()
{
    m_bNewRecord = IsAdd();
    return CDynDialog::OnInitDialog();
}

void CHistoryRecordDlg::CreateForDesigner(QWidget* parent)
{
    m_bDesignCopy = true;
    setAttribute(Qt::WA_DeleteOnClose);
    Create(parent);
    show();
}

void CHistoryRecordDlg::closeEvent(QCloseEvent* event)
{
    if (m_bDesignCopy && DesignerState::DesignMode())
        SaveUserDefControls();
    CDynDialog::closeEvent(event);
}

void CHistoryRecordDlg::ReadDesignedRow()
{
    CDynODBC& set = Designer().m_set1;
    set.Close();
    std::vector<QVariant> values;
    const QString condition = DesignedRowCondition(&values);
    if (condition.isEmpty())
        return;
    set.m_pDatabase = CKybApp::instance()->GetDatabase(false);
    set.SetSQL(m_strDesignedSource + QStringLiteral(" where ") + condition);
    set.m_params = values;
    set.Open(CRecordset::dynaset, QString(), CRecordset::none);
}

void CHistoryRecordDlg::OpenDesignedRow()
{
    const bool wasUnread = m_bDesignedRowUnread;
    try {
        ReadDesignedRow();
        m_bDesignedRowUnread = false;
    } catch (const CDBException& e) {
        // The dialog reads its record again after the designer: one report is enough.
        if (!wasUnread)
            AfxMessageBox(QStringLiteral("The record's designed fields could not be read; it opens without them.\n") +
                              e.m_strError,
                          MB_OK | MB_ICONEXCLAMATION);
        Designer().m_set1.Close();
        // Fields left empty would overwrite the stored values when the record is saved.
        m_bDesignedRowUnread = true;
    }
    if (wasUnread == m_bDesignedRowUnread)
        return;
    for (const auto& control : Designer().Controls())
        if (!control->IsTemplateControl())
            if (QWidget* window = control->Window(this))
                window->setEnabled(!m_bDesignedRowUnread);
}

long CHistoryRecordDlg::HeldEmployee() const
{
    return EmpId();
}

void CHistoryRecordDlg::OnOK()
{
    if (SaveWithDesignedFields([this] { return TransferRecord(true); })) {
        OnRecordSaved();
        EndDialog(IDOK);
    }
}

bool CHistoryRecordDlg::SaveWithDesignedFields(const std::function<bool()>& transfer)
{
    // The record and its designed fields are one save: the exchange has checked the designed
    // fields with the record's own (the column sizes from the schema, before any row is
    // open), and both are written in one transaction, which any refusal rolls back whole.
    // What the dialog refuses is shown after the rollback; the dialog keeps what was typed.
    if (!m_pSet || !m_pSet->m_pDatabase)
        return false;
    const CMessagesAfterSave messagesAfter;
    CDatabase& db = *m_pSet->m_pDatabase;
    // Inside a caller's transaction the save is part of it, and the caller ends it.
    bool ownTransaction = false;
    if (!JoinOrBeginSave(db, &ownTransaction))
        return false;
    const auto abandon = [&] {
        if (ownTransaction && db.InTransaction())
            db.Rollback();
        // The record's own write went with the rollback: the dialog's next try writes it again.
        m_pSet->UndoUpdate();
        Designer().m_set1.Close();
        return false;
    };
    // The employee whose row it is is held first, and a save for one another user deleted is
    // refused in words, also when his row went with him.
    const auto hold = [&] {
        const long employee = HeldEmployee();
        return employee == 0 || HoldEmployeeForSave(db, employee);
    };
    // A row another user changed meanwhile (a pay row a global change ended) is refused as
    // changed before the dialog's checks read his other rows, which that change may have made
    // refuse it for another reason.
    const auto asReadThenTransfer = [&] { return m_pSet->FindEditedAsRead() && transfer(); };
    if (!m_pSet->SaveRecord(m_strMode, asReadThenTransfer, hold) || !WriteDesignedRow())
        return abandon();
    return !ownTransaction || m_pSet->CommitTrans() || abandon();
}

bool CHistoryRecordDlg::WriteDesignedRow()
{
    // A row whose designed fields could not be read is saved without them: its fields show
    // no stored values, and writing them would blank those values.
    if (m_bDesignedRowUnread)
        return true;
    CDynODBC& set = Designer().m_set1;
    try {
        // Read inside the save's transaction, on its connection: a record just added is there.
        set.Close();
        std::vector<QVariant> values;
        const QString condition = DesignedRowCondition(&values);
        if (condition.isEmpty())
            return true;
        set.m_pDatabase = m_pSet->m_pDatabase;
        set.SetSQL(m_strDesignedSource + QStringLiteral(" where ") + condition);
        set.m_params = values;
        set.SetRowCondition(condition, values);
        set.Open(CRecordset::dynaset, QString(), CRecordset::none);
        if (set.IsEOF()) {
            AfxMessageBox(QStringLiteral("The record could not be read again."), MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        set.Edit();
        if (!UpdateDesignedFields(true)) {
            set.CancelUpdate();
            return false;
        }
        set.Update();
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

void CHistoryRecordDlg::ReloadAfterDesign()
{
    if (m_strMode == QLatin1String("UPDATE")) {
        TransferRecord(false);
        LockKeyFields();
    }
    if (m_diaryShown && !(GetSystemParameters().*m_diaryShown))
        ShowDlgItem(IDC_DIARY, false);
}

void CHistoryRecordDlg::RaiseAction()
{
    if (PrepareAction())
        OnAddAction();
}

bool CHistoryRecordDlg::IsUnsavedRecord() const
{
    return m_bNewRecord;
}

void CHistoryRecordDlg::ReadEmployeeDates()
{
    if (const CEmpDoc* doc = GetActiveEmpDoc()) {
        m_strDateEmployed = doc->GetDateEmployed();
        m_strDateLeft = doc->GetDateLeft();
        m_employmentAsRead = std::pair{doc->m_empSet.m_dateemploy, doc->m_empSet.m_dateleft};
    }
}

void CHistoryRecordDlg::Refuse(CDataExchange* pDX, int control, const QString& message, unsigned icon)
{
    if (!message.isEmpty())
        AfxMessageBox(message, MB_OK | icon);
    pDX->PrepareEditCtrl(control);
    pDX->Fail();
}

namespace {

// A stored date text as a day; none for the empty date.
QDate EmploymentDay(const QString& stored)
{
    return stored.startsWith(kEmptyStoredDate.left(10)) ? QDate() : StoredDateToQDate(stored.left(10));
}

} // namespace

void CHistoryRecordDlg::CheckJoinAndLeave(CDataExchange* pDX, const QString& date, int control,
                                          bool checkJoin)
{
    if (!pDX->m_bSaveAndValidate)
        return;
    // Compared as dates, not as text: a year of fewer digits must not sort after a later one.
    // The join and leave days themselves are accepted.
    const QDate day = StoredDateToQDate(date.left(10));
    const QDate joined = StoredDateToQDate(m_strDateEmployed.left(10));
    const QDate left = StoredDateToQDate(m_strDateLeft.left(10));
    // A date the record window shows as it read it, which another user has since changed, is
    // no longer the employee's: the stored one decides, below. One the user changed on his
    // own window is his, and decides here, as do dates given without a record window.
    QString storedError;
    const std::optional<std::pair<QString, QString>> stored = StoredEmployment(&storedError);
    const auto windowDecides = [&](const QString& shown, const QString& read, const QString& now) {
        return EmploymentDay(shown) != EmploymentDay(read) || EmploymentDay(now) == EmploymentDay(read);
    };
    const bool fromWindow = stored && m_employmentAsRead;
    const bool joinShown = !fromWindow || windowDecides(m_strDateEmployed, m_employmentAsRead->first, stored->first);
    const bool leaveShown = !fromWindow || windowDecides(m_strDateLeft, m_employmentAsRead->second, stored->second);
    const QString message = [&]() -> QString {
        if (!storedError.isEmpty())
            return storedError;
        if (checkJoin && joinShown && joined.isValid() && day.isValid() && day < joined)
            return QStringLiteral("Date must be after employee join date.");
        if (leaveShown && left.isValid() && day.isValid() && day > left)
            return QStringLiteral("Date must be before employee leaver date.");
        return stored && day.isValid() ? StoredEmploymentRefusal(*stored, checkJoin ? day : QDate(), day) : QString();
    }();
    if (!message.isEmpty())
        Refuse(pDX, control, message, MB_ICONEXCLAMATION);
}

std::optional<std::pair<QString, QString>> CHistoryRecordDlg::StoredEmployment(QString* error) const
{
    const long empid = EmpId();
    CDatabase* db = m_pSet && m_pSet->m_pDatabase ? m_pSet->m_pDatabase : CKybApp::instance()->GetDatabase(false);
    if (empid == 0 || !db)
        return std::nullopt;
    QString joined;
    QString left;
    try {
        // Gone: the save's hold refuses it in its own words.
        if (!StoredEmploymentDates(*db, empid, &joined, &left))
            return std::nullopt;
    } catch (const CDBException& e) {
        *error = e.m_strError;
        return std::nullopt;
    }
    return std::pair{joined, left};
}

QString CHistoryRecordDlg::StoredEmploymentRefusal(const QDate& notBeforeJoin, const QDate& notAfterLeave) const
{
    QString error;
    const std::optional<std::pair<QString, QString>> stored = StoredEmployment(&error);
    return stored ? StoredEmploymentRefusal(*stored, notBeforeJoin, notAfterLeave) : error;
}

QString CHistoryRecordDlg::StoredEmploymentRefusal(const std::pair<QString, QString>& stored,
                                                   const QDate& notBeforeJoin, const QDate& notAfterLeave) const
{
    const auto asRead = m_employmentAsRead.value_or(std::pair{m_strDateEmployed, m_strDateLeft});
    // Only another user's change: dates the user changed on his own window and has not saved
    // are his, and the check above has met them.
    const QDate joined = EmploymentDay(stored.first);
    if (joined != EmploymentDay(asRead.first) && joined.isValid() && notBeforeJoin.isValid() && notBeforeJoin < joined)
        return QStringLiteral("Another user has saved this employee as joining on %1. Date must be after employee "
                              "join date.")
            .arg(joined.toString(QStringLiteral("dd/MM/yyyy")));
    const QDate left = EmploymentDay(stored.second);
    if (left != EmploymentDay(asRead.second) && left.isValid() && notAfterLeave.isValid() && notAfterLeave > left)
        return QStringLiteral("Another user has saved this employee as leaving on %1. Date must be before employee "
                              "leaver date.")
            .arg(left.toString(QStringLiteral("dd/MM/yyyy")));
    return {};
}

void CHistoryRecordDlg::SetDateMasks(std::initializer_list<int> edits)
{
    for (int id : edits)
        if (auto* edit = GetDlgItem<CMaskedEdit>(id))
            edit->SetMask(LoadResString(344));
}

void CHistoryRecordDlg::AddCalendar(int button, int edit)
{
    OnCommand(button, [this, edit] {
        CCalendarDlg calendar(this);
        calendar.SetTargetEdit(GetDlgItem<QLineEdit>(edit), true);
        calendar.DoModal();
    });
}

void CHistoryRecordDlg::LockDate(int edit, int picker, int next)
{
    if (auto* field = GetDlgItem<QLineEdit>(edit))
        field->setReadOnly(true);
    EnableDlgItem(picker, false);
    GotoDlgCtrl(GetDlgItem(next));
}

bool CHistoryRecordDlg::IsDateField(int edit) const
{
    QString text = GetDlgItemText(edit);
    return NormaliseDateString(text) && !text.isEmpty();
}

void CHistoryRecordDlg::KeepStoredCode(int combo, const QString& code)
{
    OfferStoredCode(GetDlgItem<CLookupCombo>(combo), code.trimmed(), Qt::MatchFixedString);
}

void CHistoryRecordDlg::SetActionFields(int actionDate, int keyDate, bool keyDateLinks)
{
    m_nActionDateField = actionDate;
    m_nKeyDateField = keyDate;
    m_bKeyDateLinks = keyDateLinks;
}

QString CHistoryRecordDlg::GetActionDate()
{
    return m_nActionDateField ? GetDlgItemText(m_nActionDateField) : QString();
}

QString CHistoryRecordDlg::GetActionLookupDate()
{
    return m_nKeyDateField && m_bKeyDateLinks ? GetDlgItemText(m_nKeyDateField) : QString();
}

bool CHistoryRecordDlg::CheckActionDate(int* controlId)
{
    *controlId = m_nKeyDateField;
    return m_nKeyDateField && IsDateField(m_nKeyDateField);
}

void CHistoryRecordDlg::ApplyRight(int CProfileSet::*right)
{
    const CProfileSet* profile = UserProfile();
    if (profile && profile->*right == 2)
        SetReadOnly();
}
