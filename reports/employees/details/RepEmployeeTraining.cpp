// The training, qualification and document sections of the employee details report.
#include "RepEmployee.h"

#include "DelegateCourseSet.h"
#include "DetailsDocumentSet.h"
#include "EmpSet.h"
#include "QualificationSet.h"

// Joins the places to their diaried courses, so one row can carry columns of both tables. The join
// is an inner one: a place whose DiariedCourseID matches no course gives no row. The rows come
// oldest course first, and the course id settles the order of courses that start on the same day.
void CRepEmployee::WriteTrainingSection()
{
    // Every booking, whatever its status; the notes are the course's.
    const QList<ListRow> rows = RowsOf<ListRow, CDelegateCourseSet>(
        QStringLiteral("[DelegatePlace] INNER JOIN [DiariedCourse] ON [DelegatePlace].[DiariedCourseID] = "
                       "[DiariedCourse].[DiariedCourseID]"),
        QStringLiteral("[DelegatePlace].[EmployeeID]"), &CDelegateCourseSet::m_EmployeeID,
        QStringLiteral("[DiariedCourse].[StartDate], [DiariedCourse].[DiariedCourseID]"),
        [](const CDelegateCourseSet& places) {
            // The duration is cast to double for the %f format and keeps two decimals, so 1.5
            // becomes ~1.50. The notes travel in the second list, apart from the cells, because
            // they have no column in the heading.
            return ListRow{{CReportFile::Text(places.m_CourseCode), CReportFile::Text(places.m_Description),
                            Date(places.m_StartDate), QString::asprintf("~%0.2f", double(places.m_Duration)),
                            CReportFile::Text(places.m_PlaceStatus), CReportFile::Text(places.m_Provider)},
                           {places.m_Notes}};
        });
    // The six columns match the six cells above in number and order, so a column added here needs
    // its cell there.
    ListSection(
        QStringLiteral("Training"),
        QStringLiteral(
            "#C#Course Code         ,Description                                                 ,Start "
            "Date    ,Duration ,Status         ,Provider                ,\n"),
        rows, m_nBodyHeight + m_nHeadingHeight);
}

void CRepEmployee::WriteQualificationsSection()
{
    // The table's name holds a hyphen, so the SQL must keep it in brackets. The oldest pass comes
    // first here, with the two codes settling equal dates; the qualification reports' kOrder sorts
    // the dates the other way.
    const QList<ListRow> rows = RowsOf<ListRow, CQualificationSet>(
        QStringLiteral("[e-qualifications]"), QStringLiteral("[e-qualifications].[empid]"),
        &CQualificationSet::m_EmpID,
        QStringLiteral("[e-qualifications].[DatePassed], [e-qualifications].[QualCode], "
                       "[e-qualifications].[SubjectCode]"),
        [](const CQualificationSet& qualifications) {
            return ListRow{
                {Date(qualifications.m_DatePassed), CReportFile::Text(qualifications.m_QualCode),
                 CReportFile::Text(qualifications.m_SubjectCode), CReportFile::Text(qualifications.m_Grade),
                 CReportFile::Text(qualifications.m_Establishment)},
                {qualifications.m_Notes}};
        });
    ListSection(QStringLiteral("Qualifications"),
                QStringLiteral(
                    "#C#Date Passed ,Qualification                            ,Subject                       "
                    "           ,Grade        ,Establishment                       ,\n"),
                rows, m_nBodyHeight + m_nHeadingHeight);
}

void CRepEmployee::WriteDocumentsSection()
{
    // Sorted by description alone, so documents that share one come in whatever order the database
    // returns them.
    const QList<ListRow> rows = RowsOf<ListRow, CDetailsDocumentSet>(
        QStringLiteral("[EmployeeDocuments]"), QStringLiteral("[EmployeeDocuments].[empid]"),
        &CDetailsDocumentSet::m_empid, QStringLiteral("[EmployeeDocuments].[Description]"),
        [](const CDetailsDocumentSet& documents) {
            return ListRow{{CReportFile::Text(documents.m_Description), CReportFile::Text(documents.m_ClassType)},
                           {documents.m_Notes}};
        });
    ListSection(QStringLiteral("Documents"),
                QStringLiteral(
                    "#C#Description                                                      ,Type              "
                    "                                      ,\n"),
                rows, m_nBodyHeight + m_nHeadingHeight);
}
