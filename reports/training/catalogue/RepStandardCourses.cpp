/*
 * Supplies the column titles and the rows of the course catalogue report, in course code order,
 * for the base's OnPrint to place under its headings.
 */
#include "RepStandardCourses.h"

#include "BaseSet.h"
#include "StandardCourseSet.h"

CRepStandardCourses::CRepStandardCourses(QWidget* parent)
    : CCatalogueReportView(IDD, QStringLiteral("#E#Including Courses Not In Use"), parent)
{
}

QString CRepStandardCourses::Heading() const
{
    return PaddedHeading(
        {{"Course Code", 28}, {"Description", 69}, {"Administration", 16}, {"Provider", 42}});
}

// Cells follow the order of the titles in Heading. With the option on, the SQL drops its InUse
// filter and each row gains a fifth cell to fill the column that OnPrint adds. When the set does
// not open, the report keeps its headings and has no rows.
void CRepStandardCourses::WriteEntries()
{
    CStandardCourseSet set;
    const QString sql =
        m_bIncludeNotInUse
            ? QStringLiteral("[ValidStandardCourse] order by [ValidStandardCourse].CourseCode")
            : QStringLiteral("[ValidStandardCourse] where [ValidStandardCourse].InUse = TRUE order by "
                             "[ValidStandardCourse].CourseCode");
    if (!OpenSet(sql, &set, CRecordset::forwardOnly, CRecordset::readOnly))
        return;
    for (; !set.IsEOF(); set.MoveNext()) {
        QStringList cells{CReportFile::Text(set.m_CourseCode), CReportFile::Text(set.m_Description),
                          set.m_Internal ? QStringLiteral("Internal") : QStringLiteral("External"),
                          CReportFile::Text(set.m_Provider)};
        if (m_bIncludeNotInUse)
            cells << InUseCell(set.m_InUse);
        WriteLine(CReportFile::Row(u"#L#", cells), m_nBodyHeight);
    }
}
