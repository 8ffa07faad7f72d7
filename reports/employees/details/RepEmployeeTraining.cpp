// The training, qualification and document sections of the employee details report.
#include "RepEmployee.h"

#include "DelegateCourseSet.h"
#include "DetailsDocumentSet.h"
#include "EmpSet.h"
#include "QualificationSet.h"

void CRepEmployee::WriteTrainingSection()
{
    // Every booking, whatever its status; the notes are the course's.
    QList<ListRow> rows;
    CDelegateCourseSet places;
    if (OpenSet(QStringLiteral(
                    "[DelegatePlace] INNER JOIN [DiariedCourse] ON [DelegatePlace].[DiariedCourseID] = "
                    "[DiariedCourse].[DiariedCourseID] WHERE [DelegatePlace].[EmployeeID] = %1 ORDER BY "
                    "[DiariedCourse].[StartDate], [DiariedCourse].[DiariedCourseID]")
                    .arg(m_pEmployee->m_empid),
                &places, CRecordset::forwardOnly, CRecordset::readOnly)) {
        for (; !places.IsEOF(); places.MoveNext())
            rows.append(
                ListRow{{CReportFile::Text(places.m_CourseCode), CReportFile::Text(places.m_Description),
                         Date(places.m_StartDate), QString::asprintf("~%0.2f", double(places.m_Duration)),
                         CReportFile::Text(places.m_PlaceStatus), CReportFile::Text(places.m_Provider)},
                        {places.m_Notes}});
    }
    ListSection(
        QStringLiteral("Training"),
        QStringLiteral(
            "#C#Course Code         ,Description                                                 ,Start "
            "Date    ,Duration ,Status         ,Provider                ,\n"),
        rows, m_nBodyHeight + m_nHeadingHeight);
}

void CRepEmployee::WriteQualificationsSection()
{
    QList<ListRow> rows;
    CQualificationSet qualifications;
    if (OpenSet(QStringLiteral("[e-qualifications] WHERE [e-qualifications].[empid] = %1 ORDER BY "
                               "[e-qualifications].[DatePassed], [e-qualifications].[QualCode], "
                               "[e-qualifications].[SubjectCode]")
                    .arg(m_pEmployee->m_empid),
                &qualifications, CRecordset::forwardOnly, CRecordset::readOnly)) {
        for (; !qualifications.IsEOF(); qualifications.MoveNext())
            rows.append(ListRow{
                {Date(qualifications.m_DatePassed), CReportFile::Text(qualifications.m_QualCode),
                 CReportFile::Text(qualifications.m_SubjectCode), CReportFile::Text(qualifications.m_Grade),
                 CReportFile::Text(qualifications.m_Establishment)},
                {qualifications.m_Notes}});
    }
    ListSection(QStringLiteral("Qualifications"),
                QStringLiteral(
                    "#C#Date Passed ,Qualification                            ,Subject                       "
                    "           ,Grade        ,Establishment                       ,\n"),
                rows, m_nBodyHeight + m_nHeadingHeight);
}

void CRepEmployee::WriteDocumentsSection()
{
    QList<ListRow> rows;
    CDetailsDocumentSet documents;
    if (OpenSet(QStringLiteral("[EmployeeDocuments] WHERE [EmployeeDocuments].[empid] = %1 ORDER BY "
                               "[EmployeeDocuments].[Description]")
                    .arg(m_pEmployee->m_empid),
                &documents, CRecordset::forwardOnly, CRecordset::readOnly)) {
        for (; !documents.IsEOF(); documents.MoveNext())
            rows.append(ListRow{
                {CReportFile::Text(documents.m_Description), CReportFile::Text(documents.m_ClassType)},
                {documents.m_Notes}});
    }
    ListSection(QStringLiteral("Documents"),
                QStringLiteral(
                    "#C#Description                                                      ,Type              "
                    "                                      ,\n"),
                rows, m_nBodyHeight + m_nHeadingHeight);
}
