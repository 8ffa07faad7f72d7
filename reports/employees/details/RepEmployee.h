#pragma once

#include "EmployeeRows.h"
#include "ReportView.h"

#include <QDate>
#include <QHash>
#include <any>
#include <memory>
#include <optional>
#include <utility>

class CEmpSet;
class CProfileSet;

// "Employee Details Report": the record of one employee (the one whose window opened it) or
// of every employee of a department and location selection, each from a new page: a title
// block, then the chosen sections in a fixed order, the ones the user's profile hides left
// out. A section that does not fit starts a new page under the employee's title lines.
class CRepEmployee : public CReportView
{
    Q_OBJECT
public:
    explicit CRepEmployee(QWidget* parent = nullptr);
    ~CRepEmployee() override;

    enum : int
    {
        IDD = 270,
        IDC_CURRENT_EMPLOYEE = 1251,
        IDC_BY = 1252,
        IDC_CURRENT_LABEL = 1253,
        IDC_INCLUDE_LEAVERS = 1149,
        IDC_SHOW_ALL = 1262,
        IDC_SHOW_ONLY = 1263,
        IDC_SELECT_ALL = 9,
        IDC_CLEAR_ALL = 10,
        IDC_MAIN = 1254,
        IDC_ADDRESS = 1255,
        IDC_NEXT_OF_KIN = 1256,
        IDC_MEDICAL = 1276,
        IDC_WORK = 1257,
        IDC_BANK = 1258,
        IDC_BENEFITS = 1259,
        IDC_BENEFITS2 = 1260,
        IDC_APPRAISAL = 1261,
        IDC_ABSENCE = 1264,
        IDC_CAR_HISTORY = 1265,
        IDC_DISCIPLINARY = 1266,
        IDC_GRIEVANCE = 1267,
        IDC_JOB_HISTORY = 1268,
        IDC_PAY_HISTORY = 1386,
        IDC_NOTES = 1269,
        IDC_TRAINING = 1270,
        IDC_QUALIFICATIONS = 1277,
        IDC_LEAVER = 1271,
        IDC_HOLIDAYS = 1272,
        IDC_DOCUMENTS = 1273
    };

    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

    // The day the report counts ages and current jobs to; today unless set.
    void SetReportDay(const QDate& day) { m_reportDay = day; }

    // One section: its box, its writer, whether the user's profile allows it.
    struct Section
    {
        int box;
        void (CRepEmployee::*write)();
        bool (*allowed)(const CProfileSet&);
    };
    static const Section kSections[];
    static bool IsAllowed(const Section& section);

    // A row of a list section and the memos wrapped under it.
    struct ListRow
    {
        QStringList cells;
        QStringList memos;
        int need = 0; // the room the row needs; 0: the section's
    };

protected:
    void InitCriteria() override;

private:
    void OnSelection();
    void OnShowAllDetails();
    void OnShowOnly();
    void OnSelectAllSections();
    void OnClearAllSections();

    void WriteEmployees(CDC* pDC, CPrintInfo* pInfo);
    void WriteEmployeeDetails();
    void WriteEmployeeHeader();
    QDate ReportDay() const;

    // The section protocol.
    void SectionBreak();
    void FormSection(const QString& title, const QStringList& lines, int need, int growth);
    // The form lines with each value wider than its fifth of the page (an e-mail address, a
    // long address line) going on under itself over lines of its own, the other cells empty
    // there, as a row's cell wraps: not cut at its end, which for the right-hand values is
    // the page's edge. A value broken inside a word is noted, as a row's cell is.
    QStringList WrappedPairs(const QStringList& lines);
    void WrappedBlock(const QString& text, bool breakWhileExporting);
    // A one-column heading and a long text wrapped under it; a new page before the heading
    // shows the title lines and then `afterTitles`, one within the text the heading again.
    void NotesUnderHeading(const QString& heading, const QString& text, const QString& afterTitles,
                           bool breakWhileExporting);
    // A list section: its title, its heading and its rows, each row's memos wrapped under it
    // with an empty line after each; nothing at all when there is no row.
    void ListSection(const QString& title, const QString& heading, const QList<ListRow>& rows, int rowNeed);
    // The employee's rows of a table (`from`, its employee column idColumn), in `order` after
    // the employee: read for every employee of the report by one statement at the first ask,
    // then handed out employee by employee as the report goes through them.
    template <class Row, class Set, class MakeRow>
    QList<Row> RowsOf(const QString& from, const QString& idColumn, long Set::*id, const QString& order,
                      MakeRow make)
    {
        std::any& taker = m_tables[from];
        if (!taker.has_value())
            taker = TakeEmployeeRows<Set, Row>(
                QStringLiteral("%1 WHERE %2 IN %3 ORDER BY %2, %4").arg(from, idColumn, m_strEmployees, order),
                [id](const Set& set) { return set.*id; }, make);
        return std::any_cast<std::function<QList<Row>(long)>&>(taker)(CurrentEmpId());
    }
    long CurrentEmpId() const;
    // The same of a history table ([empid]) by its name, in `order` (its own columns).
    template <class Row, class Set, class MakeRow>
    QList<Row> HistoryRowsOf(const QString& table, const QString& order, MakeRow make)
    {
        const QString from = QStringLiteral("[%1]").arg(table);
        return RowsOf<Row, Set>(from, from + QStringLiteral(".[empid]"), &Set::m_empid, order, make);
    }
    QString Money(double amount, bool noSymbol = false) const;
    static bool IsPayHidden();
    QString Pay(double amount) const;
    static QString Date(const QString& stored);
    static QString Z(const QString& a, const QString& b, const QString& c, const QString& d);

    // The personal sections.
    void WriteMainSection();
    void WriteAddressSection();
    void WriteNextOfKinSection();
    void WriteMedicalSection();
    void WriteWorkSection();
    void WriteBankSection();
    void WriteBenefitsSection();

    // The history sections.
    void WriteBenefits2Section();
    void WriteAppraisalSection();
    void WriteAbsenceSection();
    void WriteCarHistorySection();
    void WriteDisciplinarySection();
    void WriteGrievanceSection();
    void WriteJobHistorySection();
    // The employee's job and pay rows, newest first, read once an employee: the work, job and
    // pay sections show them and look each up from the other.
    struct JobRow
    {
        QString datefrom, dateto, position, period, shift, band, changereason, notes;
        double hours = 0;
    };
    struct PayRow
    {
        QString datefrom, dateto, period, grade, changereason, notes;
        double pay = 0;
    };
    const QList<JobRow>& Jobs();
    const QList<PayRow>& Pays();

    // The pay, notes, leaver and holiday sections.
    void WritePayHistorySection();
    void WriteNotesSection();
    void WriteLeaverSection();
    void WriteHolidaysSection();
    // The start and end of a company holiday year, as stored (empty when it has none).
    std::pair<QString, QString> CompanyYear(const QString& profile, const QString& yearNo);
    void PlainBlock(const QString& text);

    // The training, qualification and document sections.
    void WriteTrainingSection();
    void WriteQualificationsSection();
    void WriteDocumentsSection();

    int m_nPendingNumber = 0;
    QDate m_reportDay;
    bool m_bWrittenAny = false;
    QString m_strTitles;        // the organisation and title lines, read once a report
    QString m_strTitleBlock; // organisation, title and, for the first employee, criteria
    int m_nTitleBlockHeight = 0;
    QString m_strRestart;                 // organisation, title and employee lines of later pages
    std::unique_ptr<CEmpSet> m_pEmployee; // the employee being written
    // The employees written, as a subquery of their ids, and by table what hands out the rows
    // of each while one report is written.
    QString m_strEmployees;
    QHash<QString, std::any> m_tables;
    // The names of the managers the employees report to, by id, with their mark when they
    // have left, read at the first ask while one report is written.
    std::optional<QHash<long, QString>> m_managers;
    // The company holiday years looked up, by profile and year, while one report is written:
    // the employees' years name the same few again and again.
    QHash<std::pair<QString, QString>, std::pair<QString, QString>> m_companyYears;
    // Whether the user may not read a notes category, by category, while one report is written.
    QHash<QString, bool> m_restrictedNoteCategories;
    std::optional<QList<JobRow>> m_jobs; // of the employee being written, once read
    std::optional<QList<PayRow>> m_pays;
};
