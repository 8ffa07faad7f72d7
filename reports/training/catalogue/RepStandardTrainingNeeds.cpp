#include "RepStandardTrainingNeeds.h"

#include "BaseSet.h"
#include "DiariedCourseSet.h"
#include "SqlText.h"
#include "StandardCourseSet.h"
#include "StandardTrainingNeedSet.h"

CRepStandardTrainingNeeds::CRepStandardTrainingNeeds(QWidget* parent)
    : CCatalogueReportView(IDD, QStringLiteral("#E#Including Training Needs Not In Use"), parent)
{
}

QString CRepStandardTrainingNeeds::Heading() const
{
    return PaddedHeading({{"Training Need", 57}, {"Course Code", 33}, {"Description", 74}});
}

QString CRepStandardTrainingNeeds::CourseDescription(const QString& code)
{
    if (code.isEmpty())
        return QString();
    // A stored code may hold a quote.
    const QString quoted = QLatin1Char('\'') + EscapeSqlQuotes(code) + QLatin1Char('\'');
    {
        CStandardCourseSet standard;
        if (OpenSet(QStringLiteral("ValidStandardCourse WHERE CourseCode = ") + quoted, &standard,
                    CRecordset::forwardOnly, CRecordset::readOnly) &&
            !standard.IsEOF())
            return standard.m_Description;
    }
    CDiariedCourseSet diaried;
    if (OpenSet(QStringLiteral("DiariedCourse WHERE CourseCode = ") + quoted +
                    QStringLiteral(" ORDER BY DiariedCourseID"),
                &diaried, CRecordset::forwardOnly, CRecordset::readOnly) &&
        !diaried.IsEOF())
        return diaried.m_Description;
    return QString();
}

void CRepStandardTrainingNeeds::WriteEntries()
{
    CStandardTrainingNeedSet set;
    const QString sql = m_bIncludeNotInUse
                            ? QStringLiteral("[ValidStandardTrainingNeed] order by "
                                             "[ValidStandardTrainingNeed].TrainingNeed")
                            : QStringLiteral("[ValidStandardTrainingNeed] where "
                                             "[ValidStandardTrainingNeed].InUse = TRUE order by "
                                             "[ValidStandardTrainingNeed].TrainingNeed");
    if (!OpenSet(sql, &set, CRecordset::forwardOnly, CRecordset::readOnly))
        return;
    for (; !set.IsEOF(); set.MoveNext()) {
        QStringList cells{CReportFile::Text(set.m_TrainingNeed), CReportFile::Text(set.m_CourseCode),
                          CReportFile::Text(CourseDescription(set.m_CourseCode))};
        if (m_bIncludeNotInUse)
            cells << InUseCell(set.m_InUse);
        WriteLine(CReportFile::Row(u"#L#", cells), m_nBodyHeight);
    }
}
