#pragma once

#include "ReportView.h"

// "Management Report": one summary of the workforce over a period, for the company or one
// department and/or location, in up to fifteen sections. The sections that describe the
// workforce count the people employed on the period end (the headcount every "% of Total"
// is taken of); the named lists of starters, leavers and movers show only the employees the
// user may see. Each section breaks its own pages: a block that does not fit above the
// footer starts a new page under the page title (and the section's heading, in a table).
class CRepManagement : public CReportView
{
    Q_OBJECT
public:
    explicit CRepManagement(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 264,
        IDC_SHOW_ALL = 1262,
        IDC_SHOW_ONLY = 1263,
        IDC_SELECT_ALL = 9,
        IDC_CLEAR_ALL = 10,
        IDC_STARTERS_LEAVERS = 1376,
        IDC_MOVEMENTS = 1377,
        IDC_TRAINING = 1270,
        IDC_EMPLOYMENT_TYPES = 1380,
        IDC_GENDER = 1381,
        IDC_ETHNIC = 1382,
        IDC_DISABLED = 1383,
        IDC_TURNOVER = 1384,
        IDC_ABSENTEEISM = 1385,
        IDC_SALARY = 1386,
        IDC_AGE = 1387,
        IDC_SERVICE = 1388,
        IDC_GRIEVANCES = 1267,
        IDC_DISCIPLINARIES = 1266,
        IDC_POST = 1268
    };

    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

    void OnShowAllDetails();
    void OnShowOnly();
    void OnSelectAll();
    void OnClearAll();

    // The default period: one month up to today (the day after today a month earlier, the
    // day lowered until it is a date).
    static QDate DefaultStart(const QDate& today);
    // Monday to Friday from start to end, both included.
    static int WorkingDays(const QDate& start, const QDate& end);

    // The statements the last generation ran, in order (to measure the report against them).
    const QStringList& Statements() const { return m_statements; }

protected:
    void InitCriteria() override;

private:
    void WriteReport(CDC* pDC, CPrintInfo* pInfo);

    void WriteStartersAndLeavers();
    void WriteInternalMovements();
    void WriteTrainingCourses();
    void WriteEmploymentTypes();
    void WriteGenderMix();
    void WriteEthnicRepresentation();
    void WriteDisabledRepresentation();
    void WriteStaffTurnover();
    void WriteAbsenteeism();
    void WriteAverageSalary();
    void WriteAgeProfile();
    void WriteAverageLengthOfService();
    void WriteGrievances();
    void WriteDisciplinaries();
    void WritePostSummary();

    // Page breaking. Block writes lines of the given height, first starting a new page with
    // the page title and then restart when they do not fit, or, for a heading, when the first
    // row under it (`firstRow` high) would not. OpenSection writes a section's opening (two
    // blank lines first, unless it is the first section) where the first row written after
    // it (`following` high; a row of the body when none is given) fits under it.
    void Block(const QString& lines, int height, const QString& restart, int firstRow = 0);
    void Block(const QString& lines, const QString& restart) { Block(lines, LinesHeight(lines), restart); }
    void OpenSection(const QString& opening, int following = 0, int openingHeight = -1);
    // Every statement goes through Open, read forward only. CountOf answers the number a
    // count statement gives; 0 when it was refused.
    bool Open(const QString& sql, CRecordset& set);
    long CountOf(const QString& sql);
    // A share of the headcount as the cells print it.
    QString PercentOfHeadcount(long count) const;
    bool PostSummaryAllowed() const;

    // One generation's values.
    QString m_pageTitle;
    QString m_startBound;
    QString m_endBound;
    QString m_condition; // the department/location condition, each part " AND ..."
    QString m_employedAtEnd;
    long m_headcount = 0;
    bool m_bFirstSection = false;
    QStringList m_statements;
};
