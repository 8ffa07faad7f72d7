#pragma once

#include "DelegateBooking.h"
#include "SoakEntry.h"

#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <random>
#include <vector>

class CBasePage;
class CDatabase;
class CKybApp;
enum class EmpPage;

// One simulated personnel officer: the program started on its own connections as user
// "S<n>", saving through the program's own classes (the record window and its dialogs, the
// document row, the course booking, the global salary change, the payroll import) on
// employees of a small shared set until its time is up, with short random pauses. Every save is written to
// its log as it was told (stored, or refused with the messages it showed) before the next begins, so that a
// crash loses none of what came before.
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
    };

    explicit SoakUser(Options options);
    ~SoakUser();
    // Runs until the end; 0 when every save was logged, 2 when the program could not start.
    int Run();

private:
    bool ReadCompany(CKybApp& app, QString& failure);
    void AddHistoryRow(CKybApp& app, EmpPage page, const QString& action);
    void SaveEmployee(CKybApp& app);
    void StoreDocument(CKybApp& app);
    void BookCourse(bool removing);
    void ImportPayroll();
    void ChangeSalaries();
    CBasePage* OpenRecordPage(CKybApp& app, SoakEntry& entry, EmpPage which);
    void Log(const SoakEntry& entry);
    QString NextTag(const QString& action);

    Options m_options;
    QFile m_log;
    std::mt19937 m_random;
    int m_saves = 0;
    int m_importLines = 0; // every line's pay is its own
    static constexpr int kImportLines = 300;
    QStringList m_messages; // what the message boxes said during the current save
    // A connection of the user's own for the global changes, as their window's worker has.
    std::unique_ptr<CDatabase> m_worker;
    QStringList m_departments; // of the shared employees
    std::vector<CourseForBooking> m_courses;
};
