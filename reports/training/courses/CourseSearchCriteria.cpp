/*
 * Turns the course criteria of the training reports into SQL and into printed lines, and checks
 * them before a report is written. Both statements take their condition from courseSearchWhere, so
 * the ordered course list and the id list choose the same courses. The line functions describe the
 * same page values separately, so a change to a condition needs a matching change there. On
 * saving, TakeSheetValues comes first and CheckCourseCriteria second, because the checks read the
 * values that the first has brought in.
 */
#include "CourseSearchCriteria.h"

#include "CourseSelectAdvancedPage.h"
#include "CourseSelectDatePage.h"
#include "DataExchange.h"
#include "DateFunctions.h"
#include "MessageBox.h"
#include "ReportSheet.h"
#include "SqlText.h"

#include <QStringList>

namespace {

// The words as the courses store them.
QStringList searchTickedWords(std::initializer_list<std::pair<bool, const char*>> choices)
{
    // The words are program literals, so they can be quoted without escaping. Cancelled and
    // Scheduled ticked give two entries, 'Cancelled' and 'Scheduled'.
    QStringList words;
    for (const auto& [ticked, word] : choices)
        if (ticked)
            words << QStringLiteral("'%1'").arg(QLatin1String(word));
    return words;
}

// The line naming one or two of three ticked choices; nothing for all three.
QString searchChoiceLine(bool a, bool b, bool c, const char* const lines[6])
{
    // The ticks add up as 1, 2 and 4: b and c make 6 and pick lines[5], the last entry. Sums 0 and
    // 7 have no entry and must return first.
    const int ticked = (a ? 1 : 0) | (b ? 2 : 0) | (c ? 4 : 0);
    if (ticked == 7 || ticked == 0)
        return QString();
    return QStringLiteral("#E#") + QLatin1String(lines[ticked - 1]) + QLatin1Char('\n');
}

// " WHERE ..." of the courses chosen; nothing when every course is.
QString courseSearchWhere(const CourseSearchValues& v)
{
    // Collects conditions that must hold together. Code "AB" with internal courses only gives "
    // WHERE CourseCode", the prefix match, then " AND Internal = TRUE".
    QStringList where;
    if (!v.code.isEmpty())
        where << QStringLiteral("CourseCode") + SqlLikePrefix(v.code);
    if (!v.description.isEmpty())
        where << QStringLiteral("Description") + SqlLikePrefix(v.description);
    // Equal flags add no condition, so neither ticked would read like both; callers refuse that
    // choice beforehand through CheckCourseCriteria.
    if (v.internal != v.external)
        where << (v.internal ? QStringLiteral("Internal = TRUE") : QStringLiteral("Internal = FALSE"));
    // A missing date page or another choice sets no limit. Both bounds are inclusive, and either
    // may stand alone.
    if (v.dates && v.dates->m_nDateChoice == 1) {
        if (!v.dates->m_strFromDate.isEmpty())
            where << QStringLiteral("StartDate >= ") + StoredDateToSql(v.dates->m_strFromDate);
        if (!v.dates->m_strToDate.isEmpty())
            where << QStringLiteral("StartDate <= ") + StoredDateToSql(v.dates->m_strToDate);
    }
    if (const CCourseSelectAdvancedPage* a = v.advanced) {
        const QStringList statuses = searchTickedWords(
            {{a->m_bCancelled, "Cancelled"}, {a->m_bCompleted, "Completed"}, {a->m_bScheduled, "Scheduled"}});
        // Three words mean no restriction, so the condition is dropped and courses with any other
        // stored status stay in. At least one word must be ticked, since an empty list would give
        // "IN ()".
        if (statuses.size() < 3)
            where << QStringLiteral("Status IN (") + statuses.join(QStringLiteral(", ")) + QLatin1Char(')');
        const QStringList types = searchTickedWords(
            {{a->m_bStandard, "Standard"}, {a->m_bAdHoc, "Ad Hoc"}, {a->m_bConference, "Conference"}});
        if (types.size() < 3)
            where << QStringLiteral("Type IN (") + types.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    return where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
}

} // namespace

QString CourseSearchStatement(const CourseSearchValues& v)
{
    return QStringLiteral("SELECT * FROM DiariedCourse") + courseSearchWhere(v) +
           QStringLiteral(" ORDER BY StartDate, DiariedCourseID");
}

QString CourseSearchIds(const CourseSearchValues& v)
{
    // The renamed column is the one that JoinReportCourses refers to in its ON clause; the two
    // names must change together.
    return QStringLiteral("SELECT DiariedCourseID AS ReportCourseID FROM DiariedCourse") + courseSearchWhere(v);
}

QString CourseDateLines(const CCourseSelectDatePage& dates)
{
    QString lines;
    if (dates.m_nDateChoice != 1)
        return lines;
    // Each bound that applies is shown, the end also without a start.
    if (!dates.m_strFromDate.isEmpty())
        lines +=
            QStringLiteral("#E#Start Date: ") + StoredDateToDisplay(dates.m_strFromDate) + QLatin1Char('\n');
    if (!dates.m_strToDate.isEmpty())
        lines += QStringLiteral("#E#End Date: ") + StoredDateToDisplay(dates.m_strToDate) + QLatin1Char('\n');
    return lines;
}

QString CourseStatusLine(const CCourseSelectAdvancedPage& a)
{
    static const char* const lines[6] = {
        "Scheduled Courses Only", "Completed Courses Only",          "Scheduled and Completed Courses",
        "Cancelled Courses Only", "Scheduled and Cancelled Courses", "Completed and Cancelled Courses"};
    // Completed counts 2 and Cancelled 4 here, unlike the order used in CCourseReportView, so the
    // two status tables cannot be exchanged.
    return searchChoiceLine(a.m_bScheduled, a.m_bCompleted, a.m_bCancelled, lines);
}

QString CourseTypeLine(const CCourseSelectAdvancedPage& a)
{
    static const char* const lines[6] = {"Standard Courses Only",
                                         "Conferences Only",
                                         "Standard Courses and Conferences",
                                         "Ad-hoc Courses Only",
                                         "Standard and Ad-hoc Courses",
                                         "Conferences and Ad-hoc Courses"};
    return searchChoiceLine(a.m_bStandard, a.m_bConference, a.m_bAdHoc, lines);
}

QString CourseAdministrationLine(bool internal, bool external)
{
    if (external && !internal)
        return QStringLiteral("#E#External Courses Only\n");
    if (internal && !external)
        return QStringLiteral("#E#Internal Courses Only\n");
    return QString();
}

bool TakeSheetValues(CDataExchange* pDX, CReportSheet& sheet)
{
    // Loading the form must not pull values from the sheet or raise messages, so it stops here and
    // the caller skips its checks.
    if (!pDX->m_bSaveAndValidate)
        return false;
    if (!sheet.ExchangeActivePage())
        pDX->Fail();
    return true;
}

void CheckCourseCriteria(CDataExchange* pDX, CReportSheet& sheet, std::initializer_list<CourseCheck> checks)
{
    for (const CourseCheck& check : checks) {
        if (check.holds)
            continue;
        // A page away while a course is pinned is not shown: clearing the pin shows it.
        if (sheet.GetPageIndex(check.page) >= 0)
            sheet.ShowControl(check.page, check.control);
        // The page is brought forward before the message, so the user sees the criterion concerned
        // while reading it.
        AfxMessageBox(check.message, MB_OK | MB_ICONEXCLAMATION);
        pDX->Fail();
    }
}
