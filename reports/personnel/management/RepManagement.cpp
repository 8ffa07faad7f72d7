/*
 * Writes a management report of up to fifteen sections on the staff of a period, department and
 * location. WriteReport first sets the state the sections share: the SQL date bounds, the employee
 * conditions, the headcount and the page title. The Write methods read these, so none can run
 * before them. Sections run their SQL through Open or CountOf. All but the first start with
 * OpenSection, and rows go through Block, which breaks the page when needed. The button handlers
 * only enable and tick boxes, which WriteReport reads when it runs.
 */
#include "RepManagement.h"

#include "AbsenceSummarySet.h"
#include "CountSets.h"
#include "DateFunctions.h"
#include "DeptSet.h"
#include "EmpSummarySet.h"
#include "JobReportCells.h"
#include "KybApp.h"
#include "LocSet.h"
#include "PaySet.h"
#include "PostSet.h"
#include "ProfileSet.h"
#include "ReportConditions.h"
#include "TabSet.h"
#include "TrainSummarySet.h"

#include <QHash>
#include <QMap>
#include <QVector>
#include <cmath>

namespace {

// The fifteen section boxes; Post is the last.
const int kManagementSections[] = {CRepManagement::IDC_STARTERS_LEAVERS,
                                   CRepManagement::IDC_MOVEMENTS,
                                   CRepManagement::IDC_TRAINING,
                                   CRepManagement::IDC_EMPLOYMENT_TYPES,
                                   CRepManagement::IDC_GENDER,
                                   CRepManagement::IDC_ETHNIC,
                                   CRepManagement::IDC_DISABLED,
                                   CRepManagement::IDC_TURNOVER,
                                   CRepManagement::IDC_ABSENTEEISM,
                                   CRepManagement::IDC_SALARY,
                                   CRepManagement::IDC_AGE,
                                   CRepManagement::IDC_SERVICE,
                                   CRepManagement::IDC_GRIEVANCES,
                                   CRepManagement::IDC_DISCIPLINARIES,
                                   CRepManagement::IDC_POST};

// A person of the starters, leavers and movements lists, with the date the list shows.
class CManagementPersonSet : public CBaseSet
{
public:
    // Statements that have no post to show select '' as the fifth column, so that the field count
    // still fits.
    CManagementPersonSet() { m_nFields = 5; }

    long m_empid = 0;
    QString m_Surname;
    QString m_Firstname;
    // Holds the employment date, the leaving date or the start of a job, depending on the
    // statement.
    QString m_date;
    QString m_position;

    void DoFieldExchange(CFieldExchange* pFX) override
    {
        RFX_Long(pFX, "[empid]", m_empid);
        RFX_Text(pFX, "[Surname]", m_Surname);
        RFX_Text(pFX, "[Firstname]", m_Firstname);
        RFX_Text(pFX, "[date]", m_date);
        RFX_Text(pFX, "[position]", m_position);
    }

    QString Name() const { return CReportFile::Text(m_Surname + QLatin1Char(',') + m_Firstname); }
};

// A day number as the database averages dates: days since 30 December 1899.
const QDate kManagementDayZero(1899, 12, 30);

// A date some years earlier; 29 February becomes the day before.
QDate managementYearsBefore(const QDate& date, int years)
{
    const QDate earlier(date.year() - years, date.month(), date.day());
    // For a valid date only 29 February can fail here: 29 February 2024 less 25 years has no match
    // in 1999 and becomes 28 February 1999.
    return earlier.isValid() ? earlier : QDate(date.year() - years, date.month(), date.day() - 1);
}

// The year-month-day form between # signs can't be read with day and month exchanged, whatever the
// regional settings.
QString managementSqlDay(const QDate& date)
{
    return QLatin1Char('#') + date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('#');
}

// A criteria line of a code: " - " and the description only when there is one.
QString managementCodeCriterion(const QString& label, const QString& selection, const QString& description)
{
    // The label stays outside SafeCell, as it comes from this code; the selection and description
    // are data and go through it.
    QString line = QStringLiteral("#E#") + label + CReportFile::SafeCell(selection);
    if (!description.isEmpty())
        line += QStringLiteral(" - ") + CReportFile::SafeCell(description);
    return line + QLatin1Char('\n');
}

QString managementTwoDecimals(double value)
{
    return QString::asprintf("%0.2f", value);
}

} // namespace

CRepManagement::CRepManagement(QWidget* parent)
    : CReportView(IDD, Family::Training, Orientation::Portrait, parent)
{
    OnCommand(IDC_SHOW_ALL, &CRepManagement::OnShowAllDetails);
    OnCommand(IDC_SHOW_ONLY, &CRepManagement::OnShowOnly);
    OnCommand(IDC_SELECT_ALL, &CRepManagement::OnSelectAll);
    OnCommand(IDC_CLEAR_ALL, &CRepManagement::OnClearAll);
}

// Gives the day after the same day of last month, so that a period ending today is one month long:
// 15 May gives 16 April. January goes back to December of the year before.
QDate CRepManagement::DefaultStart(const QDate& today)
{
    const int year = today.month() == 1 ? today.year() - 1 : today.year();
    const int month = today.month() == 1 ? 12 : today.month() - 1;
    int day = today.day() + 1;
    // The day may be past the end of the shorter month and is lowered until it exists. On 31 March
    // it starts at 32 and stops at 28 February, or at 29 in a leap year.
    while (!QDate(year, month, day).isValid())
        --day;
    return QDate(year, month, day);
}

// Counts Mondays to Fridays with both ends included, so Friday to the next Monday gives 2. Public
// holidays count as working days. A start after the end, or an invalid start, gives 0.
int CRepManagement::WorkingDays(const QDate& start, const QDate& end)
{
    int days = 0;
    for (QDate day = start; day.isValid() && day <= end; day = day.addDays(1))
        if (day.dayOfWeek() <= 5)
            ++days;
    return days;
}

// The boxes are ticked although they are disabled, so that a change to Show only begins with the
// full selection.
void CRepManagement::InitCriteria()
{
    m_strStartDate = QDateToStoredDate(DefaultStart(QDate::currentDate()));
    CheckRadioButton(IDC_SHOW_ALL, IDC_SHOW_ONLY, IDC_SHOW_ALL);
    OnShowAllDetails();
    OnSelectAll();
}

// The profile flag works in reverse: when m_PostSummary is set the section is withheld. Without an
// application object or a profile it is available.
bool CRepManagement::PostSummaryAllowed() const
{
    const CProfileSet* profile = CKybApp::instance() ? CKybApp::instance()->GetUserProfile() : nullptr;
    return !profile || !profile->m_PostSummary;
}

void CRepManagement::OnShowAllDetails()
{
    // The ticks stay: they count again when Show only is chosen.
    for (int id : kManagementSections)
        EnableDlgItem(id, false);
    EnableDlgItem(IDC_SELECT_ALL, false);
    EnableDlgItem(IDC_CLEAR_ALL, false);
}

void CRepManagement::OnShowOnly()
{
    // The Post box stays disabled for a user who may not have that section, so it can't be ticked
    // by hand.
    for (int id : kManagementSections)
        EnableDlgItem(id, id != IDC_POST || PostSummaryAllowed());
    EnableDlgItem(IDC_SELECT_ALL, true);
    EnableDlgItem(IDC_CLEAR_ALL, true);
}

void CRepManagement::OnSelectAll()
{
    // The condition groups as (not Post, or allowed) ? 1 : 0. Each other box is ticked, and Post
    // is set to 0 when it isn't allowed.
    for (int id : kManagementSections)
        CheckDlgButton(id, id != IDC_POST || PostSummaryAllowed() ? 1 : 0);
}

void CRepManagement::OnClearAll()
{
    for (int id : kManagementSections)
        CheckDlgButton(id, 0);
}

void CRepManagement::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    // WriteReport asks BeginWriting itself and returns at once when there is nothing to write, so
    // the call needs no test here.
    WriteReport(pDC, pInfo);
    CBaseView::OnPrint(pDC, pInfo);
}

// Each query of the report passes through here, which makes m_statements the list of the SQL run
// since WriteReport last cleared it. A statement is recorded before it is opened, so one that
// fails is in the list too.
bool CRepManagement::Open(const QString& sql, CRecordset& set)
{
    m_statements << sql;
    return OpenSet(sql, &set, CRecordset::forwardOnly, CRecordset::readOnly);
}

// A failed statement gives 0, just like a count that found nothing; callers can't tell the two
// apart.
long CRepManagement::CountOf(const QString& sql)
{
    CCountAverageSet count(false, 0);
    if (!Open(sql, count) || count.IsEOF())
        return 0;
    return count.m_Count;
}

// The headcount isn't tested here. Callers either check that it isn't zero or pass a count above
// zero taken with the headcount's own conditions, which means that there is at least one employee.
// For example, 3 of 40 gives "7.50".
QString CRepManagement::PercentOfHeadcount(long count) const
{
    return managementTwoDecimals(double(count) / double(m_headcount) * 100.0);
}

// Writes lines that belong together and starts a new page first if they don't fit. A firstRow
// above zero asks for that much more room, so that a heading isn't left alone at the foot of a
// page. The restart text is the caller's column heading, or empty.
void CRepManagement::Block(const QString& lines, int height, const QString& restart, int firstRow)
{
    CReportFile& file = GetReportFile();
    if (firstRow > 0 ? NeedsNewPageForHeading(height, firstRow) : NeedsNewPage(height)) {
        const QString block = m_pageTitle + restart;
        // The restart text has to be set before NewPage, which begins the new page with it.
        file.SetRestart(block, LinesHeight(block));
        file.NewPage();
    }
    WriteBlock(lines, height);
}

// Starts a section with two blank lines before it, unless it is the first or falls on a new page.
// Room is tested for the blanks, the opening and the first row together. With a body height of 10,
// an opening of 40 and no height given for the row, that is 20 + 40 + 10 = 70.
void CRepManagement::OpenSection(const QString& opening, int following, int openingHeight)
{
    CReportFile& file = GetReportFile();
    const int height = openingHeight < 0 ? LinesHeight(opening) : openingHeight;
    const int blanks = m_bFirstSection ? 0 : 2 * m_nBodyHeight;
    if (NeedsNewPageForHeading(blanks + height, following > 0 ? following : m_nBodyHeight)) {
        // Only the page title is repeated here, because the opening with its own column heading is
        // written next.
        file.SetRestart(m_pageTitle, LinesHeight(m_pageTitle));
        file.NewPage();
    } else if (!m_bFirstSection) {
        WriteBlock(QStringLiteral("\n\n"), blanks);
    }
    m_bFirstSection = false;
    WriteBlock(opening, height);
}

void CRepManagement::WriteReport(CDC* pDC, CPrintInfo* pInfo)
{
    if (!BeginWriting(pDC, pInfo))
        return;
    const QString department = Department();
    const QString location = Location();
    // The "all" and "blank" choices are markers and not codes, so no description is looked up for
    // them.
    const bool codeDepartment = department != kReportAllCodes && department != kReportBlankCode;
    const bool codeLocation = location != kReportAllCodes && location != kReportBlankCode;
    const QString departmentDescription = codeDepartment ? GetDepartmentDescription(department) : QString();
    const QString locationDescription = codeLocation ? GetLocationDescription(location) : QString();
    const QDate start = StoredDateToQDate(m_strStartDate);
    const QDate end = StoredDateToQDate(m_strEndDate);
    const int workingDays = WorkingDays(start, end);
    // From here on the shared members are refilled for this run; the sections below rely on the
    // values of the current criteria.
    m_statements.clear();
    m_startBound = StoredDateToSql(m_strStartDate);
    m_endBound = StoredDateToSql(m_strEndDate);

    const QString titles = ReportTitle();
    const QString header =
        titles + QStringLiteral("\n") +
        managementCodeCriterion(QStringLiteral("Department: "), department, departmentDescription) +
        managementCodeCriterion(QStringLiteral("Location: "), location, locationDescription) +
        DateCriterion(QStringLiteral("Start Date: "), m_strStartDate) +
        DateCriterion(QStringLiteral("End Date: "), m_strEndDate) + QStringLiteral("#E#(") +
        QString::number(workingDays) +
        (workingDays == 1 ? QStringLiteral(" working day)") : QStringLiteral(" working days)")) +
        QStringLiteral("\n\n");
    m_pageTitle = titles + QStringLiteral("\n\n");
    // The position goes back to zero before the header, so that its height is counted from the top
    // of the page.
    GetReportFile().SetPosition(0);
    WriteBlock(header, LinesHeight(header));

    // This condition has no leading AND and therefore stands directly after WHERE or after an
    // explicit AND. m_condition is the opposite: its parts are appended after an existing
    // condition.
    m_employedAtEnd = QStringLiteral("[Employee].[DateEmploy] <= ") + m_endBound +
                      ReportLeaverCondition(false, m_strEndDate);
    // Every figure, named or counted, is of the employees the user may see, so that the
    // starters and leavers listed and those counted in the turnover agree.
    m_condition = ReportCodeCondition(QStringLiteral("[Employee].[DeptCode]"), department) +
                  ReportCodeCondition(QStringLiteral("[Employee].[LocCode]"), location) + ReportAccessCondition();
    // The headcount needs both conditions above. It is the base of the percentages in the
    // sections, so it is taken before any of them is written.
    m_headcount = CountOf(QStringLiteral("SELECT COUNT(*) AS [Count] FROM [Employee] WHERE ") +
                          m_employedAtEnd + m_condition);
    m_bFirstSection = true;

    const bool all = IsChecked(IDC_SHOW_ALL);
    // With Show all the ticks are ignored, even where boxes were cleared earlier under Show only.
    const auto wanted = [&](int id) { return all || IsChecked(id); };
    if (wanted(IDC_STARTERS_LEAVERS))
        WriteStartersAndLeavers();
    if (wanted(IDC_MOVEMENTS))
        WriteInternalMovements();
    if (wanted(IDC_TRAINING))
        WriteTrainingCourses();
    if (wanted(IDC_EMPLOYMENT_TYPES))
        WriteEmploymentTypes();
    // Show all puts the gender mix before the ethnic section, Show only after it.
    if (all)
        WriteGenderMix();
    if (wanted(IDC_ETHNIC))
        WriteEthnicRepresentation();
    if (!all && wanted(IDC_GENDER))
        WriteGenderMix();
    if (wanted(IDC_DISABLED))
        WriteDisabledRepresentation();
    if (wanted(IDC_TURNOVER))
        WriteStaffTurnover();
    if (wanted(IDC_ABSENTEEISM))
        WriteAbsenteeism();
    if (wanted(IDC_SALARY))
        WriteAverageSalary();
    if (wanted(IDC_AGE))
        WriteAgeProfile();
    if (wanted(IDC_SERVICE))
        WriteAverageLengthOfService();
    if (wanted(IDC_GRIEVANCES))
        WriteGrievances();
    if (wanted(IDC_DISCIPLINARIES))
        WriteDisciplinaries();
    // The permission is tested again here, since Show all bypasses the ticks and would otherwise
    // bring the section in.
    if (wanted(IDC_POST) && PostSummaryAllowed())
        WritePostSummary();
    EndWriting(pInfo);
}

// Lists those who started and those who left in the period, each with a total. This section always
// comes first when it is wanted, so it writes its opening straight under the report header and
// clears m_bFirstSection itself.
void CRepManagement::WriteStartersAndLeavers()
{
    const QString startersHeading =
        QStringLiteral("#C#Employee ID,Employee Name                    ,Start Date          ,\n");
    const QString starters = QStringLiteral("#S#Starters\n\n") + startersHeading;
    WriteBlock(starters, LinesHeight(starters));
    m_bFirstSection = false;

    long count = 0;
    CManagementPersonSet set;
    // Both ends of the period are included. The current Left state isn't tested, so a person who
    // started and left within the period appears in both lists.
    if (Open(QStringLiteral("SELECT [Employee].[empid], [Employee].[Surname], [Employee].[Firstname], "
                            "[Employee].[DateEmploy], '' FROM [Employee] WHERE [Employee].[DateEmploy] >= ") +
                 m_startBound + QStringLiteral(" AND [Employee].[DateEmploy] <= ") + m_endBound +
                 m_condition + QStringLiteral(" ORDER BY [Employee].[empid]"),
             set)) {
        for (; !set.IsEOF(); set.MoveNext(), ++count)
            Block(CReportFile::Row(u"#L#", {QStringLiteral("~") + QString::number(set.m_empid), set.Name(),
                                            StoredDateToDisplay(set.m_date)}),
                  m_nBodyHeight, QStringLiteral("\n\n") + startersHeading);
    }
    // The total is written even when it is 0, also after a statement that failed.
    Block(QStringLiteral("\n#B#|Total starters: %1||\n\n").arg(count), startersHeading);

    const QString leaversHeading =
        QStringLiteral("#C#Employee ID,Employee Name                    ,Leaving Date    ,\n");
    count = 0;
    CManagementPersonSet leavers;
    // The result is kept because the heading below has to know whether a first row exists before
    // it reserves room.
    const bool opened = Open(QStringLiteral("SELECT [Employee].[empid], [Employee].[Surname], [Employee].[Firstname], "
                            "[Employee].[DateLeft], '' FROM [Employee] WHERE [Employee].[Left] = TRUE AND "
                            "[Employee].[DateLeft] >= ") +
                 m_startBound + QStringLiteral(" AND [Employee].[DateLeft] <= ") + m_endBound + m_condition +
                 QStringLiteral(" ORDER BY [Employee].[empid]"),
             leavers);
    // The title and heading go on with the first leaver, or with the total when there is none.
    const QString total = QStringLiteral("\n#B#|Total leavers: %1||\n");
    Block(QStringLiteral("#S#Leavers\n\n") + leaversHeading,
          m_nSectionHeight + 2 * m_nBodyHeight + m_nHeadingHeight, QString(),
          opened && !leavers.IsEOF() ? m_nBodyHeight : LinesHeight(total));
    if (opened) {
        for (; !leavers.IsEOF(); leavers.MoveNext(), ++count)
            Block(CReportFile::Row(u"#L#", {QStringLiteral("~") + QString::number(leavers.m_empid),
                                            leavers.Name(), StoredDateToDisplay(leavers.m_date)}),
                  m_nBodyHeight, leaversHeading);
    }
    Block(total.arg(count), leaversHeading);
}

// Shows changes of post by comparing each job row with the one before it for the same employee.
// The rows must come ordered by employee and start date, and rows outside the period are read too,
// as they supply the old post. The heading stays alone when the query fails.
void CRepManagement::WriteInternalMovements()
{
    const QString heading =
        QStringLiteral("#C#Employee ID,Employee Name                    ,Old Post                 "
                       "       ,New Post                       ,Date of Change ,\n");
    OpenSection(QStringLiteral("#S#Internal Movements\n\n") + heading);
    // Every job row of the employees with a job that starts inside the period after their
    // employment date, with the name beside it; only employees the user may see.
    const QString sql =
        QStringLiteral(
            "SELECT [e-jobs].[empid], [Employee].[Surname], [Employee].[Firstname], [e-jobs].[datefrom], "
            "[e-jobs].[position] FROM [e-jobs], [Employee] WHERE [Employee].[empid] = [e-jobs].[empid] "
            "AND [e-jobs].[empid] IN (SELECT [e-jobs].[empid] FROM [e-jobs], [Employee] WHERE "
            "[e-jobs].[datefrom] >= ") +
        m_startBound + QStringLiteral(" AND [e-jobs].[datefrom] <= ") + m_endBound +
        QStringLiteral(" AND [Employee].[dateemploy] < [e-jobs].[datefrom] AND [Employee].[empid] = "
                       "[e-jobs].[empid]") +
        m_condition + QStringLiteral(") ORDER BY [e-jobs].[empid], [e-jobs].[datefrom]");
    const QDate start = StoredDateToQDate(m_strStartDate);
    const QDate end = StoredDateToQDate(m_strEndDate);
    CManagementPersonSet set;
    if (!Open(sql, set))
        return;
    bool any = false;
    long current = 0;
    QString oldPost;
    for (; !set.IsEOF(); set.MoveNext()) {
        // A new employee resets the old post, so that nobody inherits the last post of the person
        // above. The any flag covers the first row, when current holds no employee yet.
        if (!any || set.m_empid != current) {
            any = true;
            current = set.m_empid;
            oldPost = QStringLiteral("None");
        }
        const QDate from = StoredDateToQDate(set.m_date);
        // Clerk from before the period and then Supervisor inside it prints "Clerk" and
        // "Supervisor". A row that repeats the post prints nothing, and an employee's first job
        // row inside the period shows "None" as the old post.
        if (from.isValid() && from >= start && from <= end && set.m_position != oldPost)
            Block(CReportFile::Row(u"#L#", {QStringLiteral("~") + QString::number(set.m_empid), set.Name(),
                                            CReportFile::Text(oldPost), CReportFile::Text(set.m_position),
                                            StoredDateToDisplay(set.m_date)}),
                  m_nBodyHeight, heading);
        // The post is remembered for rows that aren't printed as well; otherwise a later change
        // would show an old post that is out of date.
        oldPost = set.m_position;
    }
}

// Adds up the training days per course from two sources, diaried courses and old training records,
// and prints one line per course code. The totals are collected in memory first, because a course
// may appear in both sources.
void CRepManagement::WriteTrainingCourses()
{
    const QString heading = QStringLiteral(
        "#C#Course Code             ,Course Description                                    ,Days      ,\n");
    OpenSection(QStringLiteral("#S#Training Courses\n\n") + heading);
    // The descriptions are read once, not a statement per course: an old record's code from
    // its list, a diaried course's from the course itself.
    QHash<QString, QString> descriptions;
    CTabSet2 courses;
    // Codes are stored case-folded and looked up the same way. The second list is read afterwards
    // and insert replaces, so where both know a code the description from [v-courses] is the one
    // shown.
    if (Open(QStringLiteral("SELECT [CourseCode] AS [keyfield], MIN([Description]) AS [description] FROM "
                            "[DiariedCourse] GROUP BY [CourseCode]"),
             courses))
        for (; !courses.IsEOF(); courses.MoveNext())
            descriptions.insert(courses.m_keyfield.toCaseFolded(), courses.m_description);
    if (Open(QStringLiteral("SELECT [keyfield], [description] FROM [v-courses]"), courses))
        for (; !courses.IsEOF(); courses.MoveNext())
            descriptions.insert(courses.m_keyfield.toCaseFolded(), courses.m_description);
    // Training taken is a completed place on a diaried course that starts in the period, and
    // an old training record of the period; an old record the conversion made into a place
    // (the same employee, code and day) is counted once, through its place.
    QMap<QString, double> days;
    // A code not seen before starts at 0, so the statements may run in either order. A course with
    // 3 days from places and 2 from old records ends with 5.00.
    const auto addDays = [&](const QString& sql) {
        CTrainSummarySet set;
        if (Open(sql, set))
            for (; !set.IsEOF(); set.MoveNext())
                days[set.m_CourseCode] += set.m_Days;
    };
    // The join gives one row per completed place, so the duration counts once per person: three
    // people on a course of 2 days make 6 days.
    addDays(QStringLiteral("SELECT [DiariedCourse].[CourseCode], SUM([DiariedCourse].[Duration]) FROM [DiariedCourse], "
                           "[DelegatePlace], [Employee] WHERE [DelegatePlace].[DiariedCourseID] = "
                           "[DiariedCourse].[DiariedCourseID] AND [DelegatePlace].[EmployeeID] = [Employee].[empid] AND "
                           "[DelegatePlace].[Status] = 'Completed' AND [DiariedCourse].[StartDate] >= ") +
            m_startBound + QStringLiteral(" AND [DiariedCourse].[StartDate] <= ") + m_endBound + m_condition +
            QStringLiteral(" GROUP BY [DiariedCourse].[CourseCode]"));
    // The NOT EXISTS test looks for a place of any status, while the statement above counts only
    // completed ones.
    addDays(QStringLiteral("SELECT [e-training].[CourseCode], SUM([e-training].[DurationDays]) FROM [e-training], "
                           "[Employee] WHERE [e-training].[empid] = [Employee].[empid] AND "
                           "[e-training].[CourseDate] >= ") +
            m_startBound + QStringLiteral(" AND [e-training].[CourseDate] <= ") + m_endBound + m_condition +
            QStringLiteral(" AND NOT EXISTS (SELECT [DelegatePlace].[EmployeeID] FROM [DelegatePlace], [DiariedCourse] "
                           "WHERE [DelegatePlace].[DiariedCourseID] = [DiariedCourse].[DiariedCourseID] AND "
                           "[DelegatePlace].[EmployeeID] = [e-training].[empid] AND [DiariedCourse].[CourseCode] = "
                           "[e-training].[CourseCode] AND [DiariedCourse].[StartDate] = [e-training].[CourseDate]) "
                           "GROUP BY [e-training].[CourseCode]"));
    double total = 0;
    for (auto it = days.cbegin(); it != days.cend(); ++it) {
        Block(CReportFile::Row(u"#L#", {CReportFile::Text(it.key()),
                                        CReportFile::Text(descriptions.value(it.key().toCaseFolded())),
                                        QStringLiteral("~") + QString::asprintf("%.2f", it.value())}),
              m_nBodyHeight, heading);
        total += it.value();
    }
    Block(QStringLiteral("\n#B#|Total days training:|~") + QString::asprintf("%.2f", total) +
              QStringLiteral("|\n"),
          heading);
}

// Counts the staff employed at the end of the period by employment type. The rows are gathered
// before printing, since the undefined ones may come anywhere in the result and are to stand
// first.
void CRepManagement::WriteEmploymentTypes()
{
    OpenSection(QStringLiteral("#S#Summary of Employees Employed in Period by Employment Type\n\n"
                               "#C#Employment Type          ,Number       ,\n"));
    const QString heading = QStringLiteral("#C#Employee Type          ,Number       ,\n");
    // A type never set and a type set empty are both "Undefined": one row, first.
    long undefined = 0;
    bool anyUndefined = false;
    QVector<QPair<QString, long>> types;
    CEmpSummarySet set;
    if (Open(
            QStringLiteral("SELECT [Employee].[EmployType], COUNT(*) AS [EmpNumber] FROM [Employee] WHERE ") +
                m_employedAtEnd + m_condition + QStringLiteral(" GROUP BY [Employee].[EmployType]"),
            set)) {
        for (; !set.IsEOF(); set.MoveNext()) {
            // NULL and '' are separate groups in SQL but both arrive as empty text here: 2 and 3
            // employees make one "Undefined" row of 5.
            if (set.m_employtype.isEmpty()) {
                anyUndefined = true;
                undefined += set.m_EmpNumber;
            } else {
                types.append({set.m_employtype, set.m_EmpNumber});
            }
        }
    }
    if (anyUndefined)
        types.prepend({QStringLiteral("Undefined"), undefined});
    long total = 0;
    for (const auto& [type, number] : types) {
        Block(CReportFile::Row(u"#L#",
                               {CReportFile::Text(type), QStringLiteral("~") + QString::number(number)}),
              m_nBodyHeight, heading);
        // The total is summed from the printed rows, including "Undefined", so it agrees with the
        // lines above it.
        total += number;
    }
    Block(QStringLiteral("\n#B#Total:|~%1|\n").arg(total), heading);
}

void CRepManagement::WriteGenderMix()
{
    // The figures take two lines, and room for both is reserved together with the title.
    OpenSection(QStringLiteral("#S#Gender Mix\n\n"), 2 * m_nBodyHeight);
    // Each group counts by its value, whatever order the database gives them in.
    long males = 0;
    long females = 0;
    CCountConditionSet set(0);
    if (Open(QStringLiteral(
                 "SELECT [Employee].[Sex] AS [Condition], COUNT(*) AS [Count] FROM [Employee] WHERE ") +
                 m_employedAtEnd + m_condition + QStringLiteral(" GROUP BY [Employee].[Sex]"),
             set)) {
        // Any value other than 0 counts as male and 0 as female. Adding instead of assigning keeps
        // the figures right if several groups fall on the same side.
        for (; !set.IsEOF(); set.MoveNext())
            (set.m_Condition != 0 ? males : females) += set.m_Count;
    }
    QString lines = QStringLiteral("#Z#Number of Males|~%1|Number of Females|~%2|\n").arg(males).arg(females);
    const long total = males + females;
    // With nobody to count there is no percentage to divide, and an empty line takes its place.
    // The block is two lines high in both cases, as the height passed to Block says.
    if (total != 0)
        lines += QStringLiteral("#Z#% of Males|~") + managementTwoDecimals(double(males) / total * 100.0) +
                 QStringLiteral("|% of Females|~") + managementTwoDecimals(double(females) / total * 100.0) +
                 QStringLiteral("|\n");
    else
        lines += QStringLiteral("\n");
    Block(lines, 2 * m_nBodyHeight, QString());
}

// Counts the staff at the end of the period by ethnic category. The statement uses the same
// conditions as the headcount, so a returned row means that the headcount PercentOfHeadcount
// divides by isn't zero.
void CRepManagement::WriteEthnicRepresentation()
{
    const QString heading =
        QStringLiteral("#C#Ethnic Category                       ,Number of Employees ,% of Total ,\n");
    OpenSection(QStringLiteral("#S#Ethnic Representation\n\n") + heading);
    long blank = 0;
    QVector<QPair<QString, long>> categories;
    CCountStringSet set(0);
    if (Open(QStringLiteral(
                 "SELECT [Employee].[Ethnic] AS [String], COUNT(*) AS [Count] FROM [Employee] WHERE ") +
                 m_employedAtEnd + m_condition + QStringLiteral(" GROUP BY [Employee].[Ethnic]"),
             set)) {
        for (; !set.IsEOF(); set.MoveNext()) {
            // Empty and NULL categories are added together and put in front of the others, and the
            // row is left out when there are none.
            if (set.m_String.isEmpty())
                blank += set.m_Count;
            else
                categories.append({CReportFile::Text(set.m_String), set.m_Count});
        }
    }
    if (blank != 0)
        categories.prepend({CReportFile::Text(kReportBlankCode), blank});
    for (const auto& [category, count] : categories)
        Block(CReportFile::Row(u"#L#", {category, QStringLiteral("~") + QString::number(count),
                                        QStringLiteral("~") + PercentOfHeadcount(count)}),
              m_nBodyHeight, heading);
}

void CRepManagement::WriteDisabledRepresentation()
{
    OpenSection(QStringLiteral("#S#Disabled Representation\n\n"), m_nBoldHeight);
    const long disabled = CountOf(QStringLiteral("SELECT COUNT(*) AS [Count] FROM [Employee] WHERE "
                                                 "[Employee].[Disabled] = TRUE AND ") +
                                  m_employedAtEnd + m_condition);
    QString line = QStringLiteral("#Z#Disabled Employees|~%1|").arg(disabled);
    // The percentage is left out when there is no headcount; empty cells stand in its place, so
    // that the line keeps its layout.
    line += m_headcount != 0
                ? QStringLiteral("% of Total|~") + PercentOfHeadcount(disabled) + QStringLiteral("|\n")
                : QStringLiteral("||\n");
    // OpenSection already reserved this line's height, so it is written directly without another
    // page test.
    WriteBlock(line, m_nBoldHeight);
}

// Sets the leavers of the whole period against the headcount at its end. Those leavers are
// normally no longer in the headcount, so the figure isn't a share of it and may pass 100: 5
// leavers with 4 staff remaining give 125.00.
void CRepManagement::WriteStaffTurnover()
{
    OpenSection(QStringLiteral("#S#Staff Turnover\n\n"), m_nBoldHeight);
    const long leavers =
        CountOf(QStringLiteral("SELECT COUNT(*) AS [Count] FROM [Employee] WHERE [Employee].[Left] = "
                               "TRUE AND [Employee].[DateLeft] >= ") +
                m_startBound + QStringLiteral(" AND [Employee].[DateLeft] <= ") + m_endBound + m_condition);
    QString line = QStringLiteral("#Z#Leavers|~%1|").arg(leavers);
    line += m_headcount != 0
                ? QStringLiteral("% of Total|~") + PercentOfHeadcount(leavers) + QStringLiteral("|\n")
                : QStringLiteral("||\n");
    WriteBlock(line, m_nBoldHeight);
}

// Sums the days absent per department and then gives the number of open absences. The second
// figure is read from the absence table alone, so it can't use m_condition, which names columns of
// [Employee]; it gets its own access condition on the absence's empid.
void CRepManagement::WriteAbsenteeism()
{
    const QString heading =
        QStringLiteral("#C#Department                                               ,Total Days Absent ,\n");
    // Its first row may be the total, when no department has an absence.
    OpenSection(QStringLiteral("#S#Absenteeism Summary\n\n") + heading, m_nBodyHeight + m_nBoldHeight);
    // Absences count in full in the period they start in, under the employee's department.
    double blank = 0;
    QVector<QPair<QString, double>> departments;
    CAbsenceSummarySet set(false, 1);
    if (Open(QStringLiteral(
                 "SELECT SUM([e-absence].[NoOfDays]), [Employee].[DeptCode] FROM [e-absence], [Employee] "
                 "WHERE [e-absence].[DateFrom] >= ") +
                 m_startBound + QStringLiteral(" AND [e-absence].[DateFrom] <= ") + m_endBound +
                 QStringLiteral(" AND [e-absence].[empid] = [Employee].[empid]") + m_condition +
                 QStringLiteral(" GROUP BY [Employee].[DeptCode]"),
             set)) {
        for (; !set.IsEOF(); set.MoveNext()) {
            // Departments given as NULL and as '' are collected into one blank row, which is put
            // first if it has any days.
            if (set.m_DeptCode.isEmpty())
                blank += set.m_Days;
            else
                departments.append({CReportFile::Text(set.m_DeptCode + QStringLiteral(" - ") +
                                                      GetDepartmentDescription(set.m_DeptCode)),
                                    set.m_Days});
        }
    }
    if (blank > 0)
        departments.prepend({CReportFile::Text(kReportBlankCode), blank});
    for (const auto& [label, days] : departments)
        Block(CReportFile::Row(u"#L#", {label, QStringLiteral("~") + managementTwoDecimals(days)}),
              m_nBodyHeight, heading);
    // Every open-ended absence begun by the period end, in any department, of the employees
    // the user may see.
    const long open =
        CountOf(QStringLiteral("SELECT COUNT(*) AS [Count] FROM [e-absence] WHERE "
                               "[e-absence].[OpenEnded] = TRUE AND [e-absence].[datefrom] <= ") +
                m_endBound + ReportAccessCondition(QStringLiteral("[e-absence].[empid]")));
    Block(QStringLiteral("\n#Z#Total Open Absences:|%1|||\n").arg(open), m_nBodyHeight + m_nBoldHeight,
          heading);
}

// Averages pay separately for each pay period, so that amounts paid at different intervals are
// never mixed into one figure.
void CRepManagement::WriteAverageSalary()
{
    const QString heading = QStringLiteral("#C#Period                       ,Average Pay         ,\n");
    OpenSection(QStringLiteral("#S#Average Salary\n\n") + heading);
    // The pay in force on the period's end of everyone employed then, as the headcount
    // counts them: a row that ends later (a fixed term) is in force, one left open for a
    // leaver is not his.
    CPaySet set(true);
    // A pay row counts if it began by the end of the period and ends on or after that day, or has
    // no end date. The zero date 1899-12-30 and NULL both mean no end. Rows with a pay of zero are
    // left out, as they would pull the average down.
    if (!Open(QStringLiteral("SELECT AVG([e-payhist].[Pay]), [e-payhist].[Period] FROM [e-payhist], [Employee] "
                             "WHERE [e-payhist].[Pay] > 0 AND [e-payhist].[empid] = [Employee].[empid] AND "
                             "[e-payhist].[datefrom] <= ") +
                  m_endBound +
                  QStringLiteral(" AND ([e-payhist].[DateTo] >= ") + m_endBound +
                  QStringLiteral(" OR [e-payhist].[DateTo] = #1899-12-30# OR [e-payhist].[DateTo] IS NULL) AND ") +
                  m_employedAtEnd + m_condition + QStringLiteral(" GROUP BY [e-payhist].[Period]"),
              set))
        return;
    // A group of one would give his pay: hidden as every other report hides pay.
    const bool hidden = JobReportPayHidden();
    for (; !set.IsEOF(); set.MoveNext()) {
        if (set.m_pay == 0)
            continue;
        const QString label = CReportFile::Text(set.m_Period.isEmpty() ? kReportBlankCode : set.m_Period);
        // Hidden pay takes precedence over the other two forms. An export gets the plain number
        // with two decimals, and the screen or print gets a currency format.
        const QString pay = hidden         ? JobReportAmount(set.m_pay, true, m_bExporting)
                            : m_bExporting ? managementTwoDecimals(set.m_pay)
                                           : FormatCurrency(set.m_pay, false);
        Block(CReportFile::Row(u"#L#", {label, QStringLiteral("~") + pay}), m_nBodyHeight, heading);
    }
}

// Counts the staff at the end of the period in age bands, with the average age of each. Ages are
// turned into ranges of birth dates, so the database does the selection. Missing birth dates get a
// row of their own, written first.
void CRepManagement::WriteAgeProfile()
{
    const QString heading =
        QStringLiteral("#C#Age Range            ,Number of Employees   ,% of Total ,Average Age   ,\n");
    OpenSection(QStringLiteral("#S#Age Profile\n\n") + heading);
    const QDate end = StoredDateToQDate(m_strEndDate);
    // The end of the period as a day number, on the same scale as the averaged birth dates, so
    // that the two can be subtracted.
    const double endDay = double(kManagementDayZero.daysTo(end));
    // Reads one count and average into the caller's variables. Both are cleared first, so a failed
    // statement leaves 0 and not the figures of the band before.
    const auto read = [&](const QString& where, long& count, double& average) {
        count = 0;
        average = 0;
        CCountAverageSet set(true, 0);
        if (Open(QStringLiteral(
                     "SELECT AVG([Employee].[DOB]) AS [Average], COUNT(*) AS [Count] FROM [Employee] "
                     "WHERE ") +
                     where + QStringLiteral(" AND ") + m_employedAtEnd + m_condition,
                 set) &&
            !set.IsEOF()) {
            count = set.m_Count;
            average = set.m_Average;
        }
    };
    long count = 0;
    double average = 0;
    read(QStringLiteral("([Employee].[DOB] = #1899-12-30# OR [Employee].[DOB] IS NULL)"), count, average);
    // The count is tested before the percentage is asked for, because the headcount may be 0 as
    // well.
    Block(
        CReportFile::Row(
            u"#L#", {CReportFile::Text(kReportBlankCode), QStringLiteral("~") + QString::number(count),
                     QStringLiteral("~") + (count != 0 ? PercentOfHeadcount(count) : QStringLiteral("0.00")),
                     QString()}),
        m_nBodyHeight, heading);

    // The later birth date belongs to the band and the earlier one doesn't. With an end date of 30
    // June 2024, "25 - 35" takes births after 30 June 1989 up to 30 June 1999. A person who turns
    // 35 on that day falls into "35 - 45", so nobody is in two bands.
    const auto band = [&](const QString& label, const QDate& lower, const QDate& upper) {
        read(QStringLiteral("[Employee].[DOB] > ") + managementSqlDay(lower) +
                 QStringLiteral(" AND [Employee].[DOB] <= ") + managementSqlDay(upper),
             count, average);
        // A band's label starts with "<" or ">": text, never a mark.
        QStringList cells{CReportFile::Text(label), QStringLiteral("~0"), QStringLiteral("~0.00"), QString()};
        // An empty band keeps the zero cells set above, without an average. Otherwise the average
        // age is the distance in days divided by 365.25: 14610 days give 40.00.
        if (count != 0)
            cells = QStringList{CReportFile::Text(label), QStringLiteral("~") + QString::number(count),
                                QStringLiteral("~") + PercentOfHeadcount(count),
                                QStringLiteral("~") + managementTwoDecimals((endDay - average) / 365.25)};
        Block(CReportFile::Row(u"#L#", cells), m_nBodyHeight, heading);
    };
    int previous = 0;
    // Each boundary is the upper age of one band and the lower age of the next. The first band
    // starts from 0 years before the end date, so births after that date are not counted in it.
    for (int boundary : {25, 35, 45, 55, 65}) {
        band(previous == 0 ? QStringLiteral("< %1").arg(boundary)
                           : QStringLiteral("%1 - %2").arg(previous).arg(boundary),
             managementYearsBefore(end, boundary), managementYearsBefore(end, previous));
        previous = boundary;
    }
    // The lower limit lies one day after the zero date, so that missing birth dates stored as
    // 1899-12-30 aren't counted here again. A person of exactly 65 belongs to this band.
    band(QStringLiteral("> 65"), QDate(1899, 12, 31), managementYearsBefore(end, 65));
}

// Works out the average employment date of the staff and shows the time from there to the end of
// the period as years and months.
void CRepManagement::WriteAverageLengthOfService()
{
    OpenSection(QStringLiteral("#S#Average Length of Service\n\n"), m_nBoldHeight);
    QString line = QStringLiteral("#Z#(Years.Months)||||\n");
    CCountAverageSet set(true, 0);
    // The line set above stays without figures when there is nobody to average or the statement
    // fails.
    if (m_headcount != 0 &&
        Open(QStringLiteral(
                 "SELECT AVG([Employee].[DateEmploy]) AS [Average], COUNT(*) AS [Count] FROM [Employee] "
                 "WHERE ") +
                 m_employedAtEnd + m_condition,
             set) &&
        !set.IsEOF()) {
        const QDate end = StoredDateToQDate(m_strEndDate);
        // The average is a day number with a fraction; floor brings it down to a whole day before
        // it becomes a date.
        const QDate started = kManagementDayZero.addDays(qint64(std::floor(set.m_Average)));
        int years = end.year() - started.year();
        int months = end.month() - started.month();
        // From October 2019 to March 2024 the differences are 5 years and -7 months, which become
        // 4 years and 5 months and print as "4.5". The part after the point is a number of months,
        // so 4.11 is longer than 4.5. The days of the month aren't compared.
        if (months < 0) {
            months += 12;
            years = qMax(0, years - 1);
        }
        line = QStringLiteral("#Z#(Years.Months)|~%1.%2|||\n").arg(years).arg(months);
    }
    WriteBlock(line, m_nBoldHeight);
}

void CRepManagement::WriteGrievances()
{
    OpenSection(QStringLiteral("#S#Grievances\n\n"), m_nBoldHeight);
    // Each grievance dated in the period counts, so one employee may add several. The join to
    // [Employee] is needed for m_condition, which filters on that table.
    const long count =
        CountOf(QStringLiteral("SELECT COUNT(*) AS [Count] FROM [e-griev], [Employee] WHERE "
                               "[e-griev].[empid] = [Employee].[empid] AND [e-griev].[GrDate] >= ") +
                m_startBound + QStringLiteral(" AND [e-griev].[GrDate] <= ") + m_endBound + m_condition);
    WriteBlock(QStringLiteral("#Z#Number of Grievances|~%1|||\n").arg(count), m_nBoldHeight);
}

void CRepManagement::WriteDisciplinaries()
{
    OpenSection(QStringLiteral("#S#Disciplinary Incidents\n\n"), m_nBoldHeight);
    // The incidents are selected by [ActDate] and counted one by one, again joined to [Employee]
    // for the shared conditions.
    const long count = CountOf(
        QStringLiteral("SELECT COUNT(*) AS [Count] FROM [e-discipline], [Employee] WHERE "
                       "[e-discipline].[empid] = [Employee].[empid] AND [e-discipline].[ActDate] >= ") +
        m_startBound + QStringLiteral(" AND [e-discipline].[ActDate] <= ") + m_endBound + m_condition);
    WriteBlock(QStringLiteral("#Z#Number of Incidents|~%1|||\n").arg(count), m_nBoldHeight);
}

// Compares the positions of each post with the people holding it. The holders are counted into a
// hash first, and then the posts are read in keyfield order and matched with it.
void CRepManagement::WritePostSummary()
{
    // The whole company on the day the report is run: no period, department or location.
    const QString heading =
        QStringLiteral("#C#Post                                                   ,Positions      ,"
                       "Shares         ,Staff          ,Vacancies      ,In Use,\n\n");
    // The height of the opening is given as two section lines instead of being measured, and the 0
    // makes OpenSection reserve one body row after it.
    OpenSection(QStringLiteral("#S#Post Summary\n\n") + heading, 0, 2 * m_nSectionHeight);
    // The current holders of every post in one statement: job periods still open or ending
    // today or later. A count names nobody: the holders are the whole company's, whoever
    // reads it, so that positions less staff are the real vacancies.
    const QString today =
        QLatin1Char('#') + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('#');
    // Keys are case-folded and counts are added, so "Clerk" with 2 and "clerk" with 1 give 3
    // holders of one post.
    QHash<QString, long> staff;
    CCountStringSet holders(0);
    if (Open(QStringLiteral(
                 "SELECT [e-jobs].[position] AS [String], COUNT(*) AS [Count] FROM [e-jobs], [Employee] "
                 "WHERE [Employee].[EmpID] = [e-jobs].[EmpID] AND ([e-jobs].[DateTo] >= ") +
                 today +
                 QStringLiteral(" OR [e-jobs].[DateTo] = #1899-12-30# OR [e-jobs].[DateTo] IS NULL) GROUP BY "
                                "[e-jobs].[position]"),
             holders))
        for (; !holders.IsEOF(); holders.MoveNext())
            staff[holders.m_String.toCaseFolded()] += holders.m_Count;
    CPostSet posts;
    if (!Open(QStringLiteral("SELECT [keyfield], [ReportsTo], [number], [shares], [InUse] FROM [v-position] "
                             "ORDER BY [keyfield]"),
              posts))
        return;
    for (; !posts.IsEOF(); posts.MoveNext()) {
        // A post that nobody holds isn't in the hash and gives 0. The vacancies below are
        // positions less holders and can be negative: 3 positions with 5 holders show -2. A held
        // position that has no row in [v-position] doesn't appear.
        const long holding = staff.value(posts.m_keyfield.toCaseFolded());
        Block(CReportFile::Row(u"#L#", {CReportFile::Text(posts.m_keyfield),
                                        QStringLiteral("~") + QString::number(posts.m_number),
                                        QStringLiteral("~") + QString::number(posts.m_shares),
                                        QStringLiteral("~") + QString::number(holding),
                                        QStringLiteral("~") + QString::number(posts.m_number - holding),
                                        posts.m_inuse ? QStringLiteral("Yes") : QStringLiteral("No")}),
              m_nBodyHeight, heading);
    }
}
