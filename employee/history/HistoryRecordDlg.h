#pragma once

#include "DynDialog.h"
#include "HiddenPay.h"
#include "MessageBox.h"

#include <QString>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

class CDataExchange;
class QDate;
class CProfileSet;
class CSystemParameters;

// The record dialog of an employee's history rows (jobs, pay, notes, benefits, cars,
// appraisals, qualifications, discipline, grievances): a designable dialog whose designed
// fields live in further columns of the record's own table, on the row its key names.
//
// A derived dialog declares its template, its designed-field source ("select * from
// [e-benefit]"), its diary category and the system parameter that shows its diary button,
// and answers DesignedRowCondition; the base reopens the designed row after a load and
// stores the designed fields with the record, in its transaction, reloads and locks an existing record after the
// designer, and on Cancel of a new record removes exactly the diary actions raised from it.
class CHistoryRecordDlg : public CDynDialog
{
    Q_OBJECT
public:
    using DiaryShown = bool CSystemParameters::*;

    CHistoryRecordDlg(int templateId, const QString& designedSource, int diaryCategory, DiaryShown diaryShown,
                      QWidget* parent);

    enum : int
    {
        IDC_DIARY = 3,
    };

    // The join and leave dates of the employee as the record window now shows them.
    QString m_strDateEmployed;
    QString m_strDateLeft;

    bool IsAdd() const { return m_strMode == QLatin1String("ADD"); }
    // The logged-in user's access profile; null when none is loaded.
    static const CProfileSet* UserProfile();
    // Pay shows as kHiddenPay to users whose profile hides pay ([Salary]).
    static bool IsPayHidden();
    static inline const QString kHiddenPay = HiddenPay::kMask;
    static long EmpId();
    // The end a fixed-term employee's current job and pay rows carry, so the newest row ending
    // on it is his current one: the fixed-term end as stored, since a change on the Work page
    // reaches the rows only when the record is saved; before the first save of a fixed term,
    // the end the window shows. Empty for others.
    static QString FixedTermEnd();
    // Today in the form the date fields load ("yyyy-mm-dd").
    static QString Today();

    // The WHERE condition of the designed-field row ("[e-benefit].empid = 4 and ..."), the
    // values of its ? markers (its typed codes) in values; empty when the record has no key yet.
    virtual QString DesignedRowCondition(std::vector<QVariant>* values) = 0;

    // Opens the dialog modeless for the screen designer; it deletes itself when closed, and
    // closing it while designing stores its layout.
    void CreateForDesigner(QWidget* parent);

    // The diary action's date and the record's key date as their fields show them; the key
    // date must be a date before an action is raised, and links the action to the record
    // unless the record is linked by a number of its own.
    QString GetActionDate() override;
    QString GetActionLookupDate() override;
    bool CheckActionDate(int* controlId) override;

    // Before a diary action is raised; false stops it (after showing why).
    virtual bool PrepareAction() { return true; }

    // The record is the employee's row: its save holds him first.
    long HeldEmployee() const override;
    // Saves the record and its designed fields in one transaction.
    void OnOK() override;
    void ReloadAfterDesign() override;
    // A note saved early for its action is still one the user may cancel.
    bool IsUnsavedRecord() const override;
    bool OnInitDialog() override;

protected:
    // The save of the record (CBaseSet::SaveRecord with the dialog's transfer), then its
    // designed fields into the row just written, in one transaction: a refusal of either
    // rolls both back, and is shown after the rollback. True when committed.
    bool SaveWithDesignedFields(const std::function<bool()>& transfer);
    // The fields of the diary action: its date, the record's key date, and whether the key
    // date links it (false: a number of the record does).
    void SetActionFields(int actionDate, int keyDate, bool keyDateLinks = true);
    // Reopens the designed-field set on the record's row (closed when there is no key). A
    // row that cannot be read is reported and the dialog goes on without its designed
    // fields: they are disabled and not written when the record is saved.
    void OpenDesignedRow();
    // The whole dialog becomes read-only when the user's right to its page is 2.
    void ApplyRight(int CProfileSet::*right);
    // Reads the employee's join and leave dates from the record window.
    void ReadEmployeeDates();
    // Saving only: the key date lies neither before the join date (when checkJoin) nor
    // after a leave date, as the record window shows them or, where another user has saved
    // other dates since the window read them, as stored (read under the employee's hold when
    // the save has taken it).
    void CheckJoinAndLeave(CDataExchange* pDX, const QString& date, int control, bool checkJoin = true);
    // The refusal of a day before the join date or after the leave date as stored, where
    // another user has saved other dates since the record window read them; empty when none
    // (a date not given is not checked).
    QString StoredEmploymentRefusal(const QDate& notBeforeJoin, const QDate& notAfterLeave) const;
    // The same over the dates as stored (joined, left).
    QString StoredEmploymentRefusal(const std::pair<QString, QString>& stored, const QDate& notBeforeJoin,
                                    const QDate& notAfterLeave) const;
    // The employee's join and leave dates as stored; none when he is gone or they could not
    // be read (error then says why).
    std::optional<std::pair<QString, QString>> StoredEmployment(QString* error) const;
    // Saving only: refuses with the message (exclamation icon) and focuses the control.
    static void Refuse(CDataExchange* pDX, int control, const QString& message, unsigned icon);
    // The date fields take the mask of the date fields.
    void SetDateMasks(std::initializer_list<int> edits);
    // A "..." button opens the date picker on its field.
    void AddCalendar(int button, int edit);
    // True when the field holds a date (not the empty one).
    bool IsDateField(int edit) const;
    // A code the record holds stays selectable in its combo even when the lookup table no
    // longer offers it (retired or out of use), so that saving keeps it.
    void KeepStoredCode(int combo, const QString& code);
    // Leaves the key date alone: read-only, its picker disabled, the focus on next.
    void LockDate(int edit, int picker, int next);
    void closeEvent(QCloseEvent* event) override;

private:
    void RaiseAction();
    // Opens the designed-field set on the record's row; throws what the database refused.
    void ReadDesignedRow();
    // Inside the save's transaction: the designed fields into the record's row; false after
    // showing why.
    bool WriteDesignedRow();

    QString m_strDesignedSource;
    DiaryShown m_diaryShown;
    bool m_bDesignCopy = false;
    bool m_bNewRecord = false; // opened to add a record
    int m_nActionDateField = 0;
    int m_nKeyDateField = 0;
    bool m_bKeyDateLinks = true;
    bool m_bDesignedRowUnread = false;
    // The join and leave dates as the record window read them from the database; unset
    // without a record window, when the dates the dialog holds stand for them.
    std::optional<std::pair<QString, QString>> m_employmentAsRead;
};

// The add and edit routines of the history pages: the record's dialog run modally in mode
// "ADD" or "UPDATE" on the page's set; true when the user saved.
template <class Dialog, class Set> bool RunRecordDialog(Set* set, const char* mode)
{
    Dialog dlg;
    dlg.m_strMode = QLatin1String(mode);
    dlg.m_pSet = set;
    return dlg.DoModal() == IDOK;
}
