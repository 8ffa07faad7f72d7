/*
 * Fills the shared action diary form for delegates: it passes the last day to the delegate list
 * view through a static member and prints rows from that view class's statement, naming the
 * employee on each.
 */
#include "RepDelegateActionDiary.h"

#include "BaseSet.h"
#include "DateFunctions.h"
#include "DelegateActionDiaryView.h"
#include "DelegateActionSet.h"

CRepDelegateActionDiary::CRepDelegateActionDiary(QWidget* parent) : CActionDiaryReportView(IDD, parent) {}

// The day belongs to the class, not to one view, so it can be set before OnShow opens the list; a
// later call replaces it.
void CRepDelegateActionDiary::SetDiaryUntilDate(const QString& until)
{
    CDelegateActionDiaryView::s_UntilDate = until;
}

QString CRepDelegateActionDiary::Title() const
{
    return QStringLiteral("Delegate Action Diary Dates Until - ");
}

QString CRepDelegateActionDiary::Heading() const
{
    return PaddedHeading({{"Action Date", 21},
                          {"Employee ID", 11},
                          {"Employee Name", 26},
                          {"Action", 52},
                          {"Course Code", 28}});
}

// Five cells a row, in the column order of Heading; surname and first name are joined by a comma
// into one cell.
void CRepDelegateActionDiary::WriteActions(const QString& until)
{
    CDelegateActionSet set(nullptr, true, true);
    if (!OpenSet(CDelegateActionDiaryView::Statement(until), &set, CRecordset::forwardOnly,
                 CRecordset::readOnly))
        return;
    for (; !set.IsEOF(); set.MoveNext())
        WriteLine(CReportFile::Row(
                      u"#L#", {CReportFile::Text(StoredDateToDisplay(set.m_ActionDate)),
                               QString::number(set.m_EmployeeID),
                               CReportFile::Text(set.m_Surname + QStringLiteral(", ") + set.m_Firstname),
                               CReportFile::Text(set.m_DelegateAction), CReportFile::Text(set.m_CourseCode)}),
                  m_nBodyHeight);
}
