/*
 * Fills the shared action diary form with what is particular to courses: the title, the column
 * widths and the rows, which come from the statement that the course diary's list view class
 * provides.
 */
#include "RepCourseActionDiary.h"

#include "BaseSet.h"
#include "CourseActionDiaryView.h"
#include "DateFunctions.h"
#include "DiariedCourseActionSet.h"

CRepCourseActionDiary::CRepCourseActionDiary(QWidget* parent) : CActionDiaryReportView(IDD, parent) {}

void CRepCourseActionDiary::SetDiaryUntilDate(const QString& until)
{
    CCourseActionDiaryView::s_UntilDate = until;
}

QString CRepCourseActionDiary::Title() const
{
    return QStringLiteral("Course Action Diary Dates Until - ");
}

QString CRepCourseActionDiary::Heading() const
{
    return PaddedHeading({{"Action Date", 21}, {"Course Code", 28}, {"Description", 47}, {"Action", 52}});
}

// The cells follow the order of the columns in Heading, so the two must change together. A
// statement that does not open leaves the report with its header alone.
void CRepCourseActionDiary::WriteActions(const QString& until)
{
    CDiariedCourseActionSet set(nullptr, true);
    if (!OpenSet(CCourseActionDiaryView::Statement(until), &set, CRecordset::forwardOnly,
                 CRecordset::readOnly))
        return;
    for (; !set.IsEOF(); set.MoveNext())
        WriteLine(CReportFile::Row(u"#L#",
                                   {CReportFile::Text(StoredDateToDisplay(set.m_ActionDate)),
                                    CReportFile::Text(set.m_CourseCode), CReportFile::Text(set.m_Description),
                                    CReportFile::Text(set.m_CourseAction)}),
                  m_nBodyHeight);
}
