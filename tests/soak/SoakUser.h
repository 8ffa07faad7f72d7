#pragma once

#include "DelegateBooking.h"
#include "SoakEntry.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <random>
#include <vector>

class CBasePage;
class CPayChangeRun;
class CDatabase;
class CKybApp;
class CHistoryRecordDlg;
class CMainFrame;
class CPropertyPage;
class CView;
class CEmployeeTrainingNeedMaintSheet;
class CEmpPage19;
struct SoakCodeList;
class QDialog;
struct HolYearCloseCriteria;
struct HolidayAllocation;
enum class EmpPage;

// One simulated personnel officer: the program started on its own connections as user
// "S<n>", saving through the program's own classes (the record window with its dialogs and
// pages, a new employee through its wizard and an employee's delete, the document row, the
// course booking, the global salary change, the payroll import's window; the other history
// records, training profiles and needs, a place's costs and actions, new courses moved,
// cancelled and marked completed, the diary, the holiday allocation, the reports-to update and
// the holiday-year close: SoakUserWriters.cpp) on employees of a
// small shared set and on new employees the users make and delete, until its time is up, with
// short random pauses. Every save pauses at random between its checks and its write, and
// every question is answered after a pause, so that another user's save meets whatever the
// save holds meanwhile. Every save is written to its log as it was told (stored, or refused
// with the messages it showed) before the next begins, so that a crash loses none of what
// came before.
// The log's entries of a global pay change the user ran (the entry given filled with what
// the run's wait and end said): each employee its audit lists as changed is a save told
// stored; the others were refused by the change's own rules, which the audit names. A run the
// database stopped after its first batches is refused for the rest, in its words.
std::vector<SoakEntry> SoakPayChangeEntries(const CPayChangeRun& run, bool updated, SoakEntry entry);

// While one stands, the saves of this user pause longer between their checks and their write
// (on PostgreSQL only: on a SQLite file a save holds the whole file while it pauses, so no
// other user's write can come between and the long pause would only hold them up). Taken by
// the saves whose check reads a row that another soak user deletes: a course cost against
// the officers' budget and the clerks' allocation, so that the delete meets them often.
class SoakLongPauses
{
public:
    explicit SoakLongPauses(bool on);
    ~SoakLongPauses();
    SoakLongPauses(const SoakLongPauses&) = delete;
    SoakLongPauses& operator=(const SoakLongPauses&) = delete;
    static bool Standing();

private:
    bool m_on;
};

class SoakUser
{
public:
    struct Options
    {
        int user = 1;
        QString connect;
        QList<long> employees;
        qint64 epochMs = 0; // the run's start, shared by every user: dates grow with it
        qint64 endMs = 0;   // when to stop taking new saves
        QString logPath;
        // "admin" or "clerk": keeps users, profiles or payroll profiles instead; "trainer": a
        // training officer on courses of his own; "holidays": a holiday clerk on the clerks'
        // own holiday profile
        QString role;
        // Each kind of save in turn, a few times over, then no more (the test of the columns
        // the users write: SoakRuleInputs), instead of at random until the end.
        bool eachInTurn = false;
    };
    static constexpr int kEachTurns = 3;

    explicit SoakUser(Options options);
    // For the other history records a user adds: "action<tab>SELECT tag, empid, day, 0 ..." of
    // each, so that the check finds every save's row by its tag.
    static QStringList TaggedRecordQueries();
    ~SoakUser();
    // Runs until the end; 0 when every save was logged, 2 when the program could not start.
    int Run();

private:
    bool ReadCompany(CKybApp& app, QString& failure);
    // The employee a save is for: one of the new ones at the share given, else one of the
    // shared set; false when the share is 1 and there is no new one.
    bool PickEmployee(SoakEntry& entry, double newShare);
    QList<std::pair<long, QString>> NewEmployees();
    void AddHistoryRow(CKybApp& app, EmpPage page, const QString& action);
    void NewEmployee(CKybApp& app);
    void DeleteEmployee(CKybApp& app);
    void MarkLeaver(CKybApp& app);
    void AddHoliday(CKybApp& app);
    void AddApplicantAction();
    // keptOpen: the newest of the new employees, his page kept open while other users may
    // delete him and make new employees, before the record is added.
    void AddHistoryRecord(CKybApp& app, bool keptOpen);
    QString KeptOpenWhileReplaced(long empid, const QString& person);
    // The employee's rows in every table of his rows that no other save deletes, counted.
    QString RowCounts(long empid);
    void GiveTrainingProfile(CKybApp& app);
    void AddTrainingNeed(CKybApp& app);
    // The need sheet the page's command opens, filled and OK pressed (a refused save cancelled).
    void SaveThroughNeedSheet(SoakEntry& entry, const std::function<void()>& command,
                              const std::function<void(CEmployeeTrainingNeedMaintSheet*)>& fill);
    void AddPlaceCostOrAction();
    // A new course of the code through the new-course window, in the year given, logged as
    // the action.
    void NewCourse(CKybApp& app, const QString& code, const QString& action, int year, int maximum);
    void ChangeCourse();
    void MarkCompletedCourses();
    void AddDiaryAction();
    void AllocateHolidays();
    void RunAllocation(SoakEntry& entry, HolidayAllocation holiday, const QList<qint32>& empids);
    void UpdateReportsTo();
    void CloseHolidayYear();
    void CloseYear(const HolYearCloseCriteria& criteria, const QString& action);
    void FillCostOrAction(CPropertyPage* main, bool cost, const QString& tag);
    void LayOutDesignedField();
    // Saves of what other saves read from another record (SoakUserStructure.cpp): the
    // catalogue's standard need's course and the need given, the soak's TNA profile taken back
    // and its need completed, the soak grade's amount and pay on it, the soak shifts renamed,
    // the recruiters' standard action deleted, the spare budget year moved, the spare standard
    // course's action days, an older pay or job row's start and the newest job's post.
    void ChangeNeedCourse();
    void AddStandardNeed(CKybApp& app);
    void KeepTrainingProfile(CKybApp& app);
    void CompleteNeed(CKybApp& app);
    void ChangeGradeAmount();
    void AddGradePay(CKybApp& app);
    // Each the kind of save it stored ("shift new", "shift rename"...); empty when none was.
    QString RenameShift();
    QString NewestShift();
    // Of the codes of the table's column named by the prefix and a number, the highest.
    QString NewestNumbered(const QString& table, const QString& column, const QString& prefix);
    QString KeepStandardAction();
    void MoveBudgetYear();
    void ChangeStandardDays();
    void EditHistoryRow(CKybApp& app, EmpPage which, bool post);
    // The Tables menu's own windows (SoakUserTables.cpp): the system parameters and the company
    // details each saved with every field moved to its other value; a code of the user's own
    // added to a code list and deleted from it, through the list's window.
    void ChangeOneRowTables();
    void KeepCodeLists();
    // The code added (deleting empty) or deleted, logged; the code when told stored.
    QString CodeListSave(const SoakCodeList& list, const QString& deleting);
    CView* OpenCodeList(const SoakCodeList& list);
    // A code of a soak user's own ("SK<user>N<n>"), which other users' saves name where a
    // window offers one.
    static bool IsSoakCode(const QString& code);
    // The list window opened with its row of the key (its first column) chosen, none for an
    // empty key; null, the windows closed, when the window or the row is not there.
    CView* OpenListWindow(const char* window, const QString& key);
    // The list's command run, every modal window it opens answered by save, which says whether
    // its OK closed the window: the save told stored when one did, or for a command that opens
    // none (a delete) when gone says so after it; logged, the windows closed.
    void ListCommand(SoakEntry& entry, CView* view, int command, const std::function<bool(QDialog*)>& save,
                     const std::function<bool()>& gone = {});
    // The day a saved row starts: later as the run goes on (SoakUser.cpp).
    static QDate SoakRowDate(qint64 epochMs, int jitterDays, bool globalChange);
    // An administrator's or a payroll clerk's saves (SoakUserOffice.cpp).
    void RunOffice();
    void KeepOfficeRecord(const char* listWindow, const QString& key, bool deleting);
    // A training officer's saves (SoakUserTraining.cpp): courses of codes of his own diaried,
    // booked, given costs and actions, moved, given another maximum and deleted.
    void RunTrainer();
    std::vector<CourseForBooking> TrainerCourses();
    void TrainerBooking(const CourseForBooking& course, bool removing);
    void TrainerCostOrAction(const CourseForBooking& course);
    void TrainerMove(const CourseForBooking& course);
    void TrainerDelete(const CourseForBooking& course);
    void TrainerMaximum(const CourseForBooking& course);
    void TrainerBudget();
    void MoveFromWindow(const CourseForBooking& course, const QString& action,
                        const std::function<int(const QDate&)>& weeks);
    void CancelFromWindow(const CourseForBooking& course, const QString& action);
    CBasePage* OpenCoursePage(const CourseForBooking& course, int slot);
    // A holiday clerk's saves (SoakUserHolidays.cpp): holidays booked in the clerks' own
    // profile's years, its years closed in order, its spare years deleted and made again.
    void RunHolidays();
    QString ClerkYear(const QString& sql);
    QString ClerkSpareYear();
    void ClerkHoliday();
    void ClerkClose();
    void ClerkKeepSpare();
    void ClerkDeleteHoliday(const QString& year, long empid, const QString& start, const QString& action);
    void ClerkDeleteClosed();
    void ClerkAllocation();
    void ClerkYearList(const QString& year, bool adding);
    QDate OwnDay();
    int Answer(const QString& text, unsigned type);
    // The save's refusals as thrown, then the end of the save and what it told.
    void Finish(SoakEntry& entry, size_t thrownBefore);
    void SaveEmployee(CKybApp& app);
    // The record saved from its Work page with the day employed moved back a few days, or from
    // its payroll page with a payroll number that the saves of the same three seconds type
    // alike: the employee's own columns other saves read.
    void MoveRecordValue(CKybApp& app, bool payrollNumber);
    void StoreDocument(CKybApp& app);
    // A shared employee's letter (SoakUserDocuments.cpp): opened for editing from his Documents
    // page and the editing ended, or renamed through its Properties, while other users do the
    // same on the same few letters.
    void OpenLetter(CKybApp& app);
    void RenameLetter(CKybApp& app);
    // The Documents page of the letter's employee with the letter's row chosen (entry's from its
    // name); null, nothing logged and the windows closed, when the page or the letter is not
    // there.
    CEmpPage19* LetterPage(CKybApp& app, SoakEntry& entry);
    void BookCourse(bool removing);
    void ImportPayroll();
    void ChangeSalaries();
    CBasePage* OpenRecordPage(CKybApp& app, SoakEntry& entry, EmpPage which);
    QString ReadBack(const QString& sql);
    void Log(const SoakEntry& entry);
    // Runs the save, timed, with the messages it showed; its outcome is what save returns.
    bool Timed(SoakEntry& entry, const std::function<bool()>& save);
    void SaveThroughDialog(SoakEntry& entry, const std::function<void()>& add,
                           const std::function<void(CHistoryRecordDlg*)>& fill);
    QString NextTag(const QString& action);
    // The next kind of save of which's range: at random, or in turn (-1 when every kind has had
    // its turns).
    int NextAction(const std::uniform_int_distribution<int>& which);
    // A save of the user's about to begin: its tag given, no message shown yet.
    SoakEntry NewEntry(const QString& action);

    Options m_options;
    QFile m_log;
    std::mt19937 m_random;
    int m_saves = 0;
    int m_turn = 0;
    bool m_goingOn = false; // every question of the window's command answered Yes (or OK)
    int m_importLines = 0; // every line's pay is its own
    int m_codeListTurn = 0; // in turn, the share of the code lists the next turn keeps
    static constexpr int kImportLines = 300;
    static constexpr int kImportBoundMs = 120000; // an import still running then hangs
    QStringList m_messages; // what the message boxes said during the current save
    // A connection of the user's own for the global changes, as their window's worker has.
    std::unique_ptr<CDatabase> m_worker;
    QStringList m_departments; // of the shared employees
    QHash<long, QString> m_names; // the shared employees' surnames
    CKybApp* m_app = nullptr;
    CMainFrame* m_frame = nullptr;
    std::vector<CourseForBooking> m_courses;
};
