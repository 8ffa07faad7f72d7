/*
 * Prints each training need with its course code and a description of that course. One joined
 * statement from NeedsSql brings a need together with both possible descriptions,
 * CDescribedNeedSet receives them, and WriteEntries picks one. CourseDescription applies the same
 * preference to a single code with up to two look-ups, so a change to the rule belongs in both
 * places.
 */
#include "RepStandardTrainingNeeds.h"

#include "BaseSet.h"
#include "DiariedCourseSet.h"
#include "FieldExchange.h"
#include "StandardCourseSet.h"

CRepStandardTrainingNeeds::CRepStandardTrainingNeeds(QWidget* parent)
    : CCatalogueReportView(IDD, QStringLiteral("#E#Including Training Needs Not In Use"), parent)
{
}

QString CRepStandardTrainingNeeds::Heading() const
{
    return PaddedHeading({{"Training Need", 57}, {"Course Code", 33}, {"Description", 74}});
}

// An empty code returns at once without a query. A catalogue course wins even when its description
// is blank; the diaried courses are asked only when no catalogue row is found or that set does not
// open, and the lowest DiariedCourseID then decides.
QString CRepStandardTrainingNeeds::CourseDescription(const QString& code)
{
    if (code.isEmpty())
        return QString();
    // A stored code, bound.
    {
        CStandardCourseSet standard;
        standard.m_params = {code};
        if (OpenSet(QStringLiteral("ValidStandardCourse WHERE CourseCode = ?"), &standard,
                    CRecordset::forwardOnly, CRecordset::readOnly) &&
            !standard.IsEOF())
            return standard.m_Description;
    }
    CDiariedCourseSet diaried;
    diaried.m_params = {code};
    if (OpenSet(QStringLiteral("DiariedCourse WHERE CourseCode = ? ORDER BY DiariedCourseID"), &diaried,
                CRecordset::forwardOnly, CRecordset::readOnly) &&
        !diaried.IsEOF())
        return diaried.m_Description;
    return QString();
}

namespace {

// A need with the description of its course, as the report's one statement reads them.
class CDescribedNeedSet : public CBaseSet
{
public:
    // The count must equal the number of RFX calls in DoFieldExchange, six here.
    CDescribedNeedSet() { m_nFields = 6; }

    QString m_TrainingNeed;
    QString m_CourseCode;
    bool m_InUse = true;
    QString m_StandardCode;
    QString m_StandardDescription;
    QString m_DiariedDescription;

    void DoFieldExchange(CFieldExchange* pFX) override
    {
        RFX_Text(pFX, "[TrainingNeed]", m_TrainingNeed);
        RFX_Text(pFX, "[CourseCode]", m_CourseCode);
        RFX_Bool(pFX, "[InUse]", m_InUse);
        RFX_Text(pFX, "[StandardCode]", m_StandardCode);
        RFX_Text(pFX, "[StandardDescription]", m_StandardDescription);
        RFX_Text(pFX, "[DiariedDescription]", m_DiariedDescription);
    }
};

} // namespace

// The subquery keeps one DiariedCourseID for a code, the lowest, so a code diaried as 12, 15 and
// 20 joins only to 12 and does not print its need three times. The left joins keep needs whose
// code matches nothing.
QString CRepStandardTrainingNeeds::NeedsSql(bool includeNotInUse)
{
    // The catalogue's description, else that of the first course diaried with the code,
    // matched by the database as a look-up of the one code matches it.
    return QStringLiteral(
               "SELECT [n].[TrainingNeed], [n].[CourseCode], [n].[InUse], [s].[CourseCode] AS [StandardCode], "
               "[s].[Description] AS [StandardDescription], [d].[Description] AS [DiariedDescription] FROM "
               "(([ValidStandardTrainingNeed] AS [n] LEFT JOIN [ValidStandardCourse] AS [s] ON [s].[CourseCode] = "
               "[n].[CourseCode]) LEFT JOIN (SELECT [CourseCode], MIN([DiariedCourseID]) AS [FirstID] FROM "
               "[DiariedCourse] GROUP BY [CourseCode]) AS [f] ON [f].[CourseCode] = [n].[CourseCode]) LEFT JOIN "
               "[DiariedCourse] AS [d] ON [d].[DiariedCourseID] = [f].[FirstID]") +
           (includeNotInUse ? QString() : QStringLiteral(" WHERE [n].[InUse] = TRUE")) +
           QStringLiteral(" ORDER BY [n].[TrainingNeed]");
}

void CRepStandardTrainingNeeds::WriteEntries()
{
    CDescribedNeedSet set;
    if (!OpenSet(NeedsSql(m_bIncludeNotInUse), &set, CRecordset::forwardOnly, CRecordset::readOnly))
        return;
    for (; !set.IsEOF(); set.MoveNext()) {
        // The joined code, not the description, tells whether the catalogue has the course, so a
        // catalogue entry with a blank description prints blank and does not fall back to the
        // diaried one.
        const QString description = set.m_CourseCode.isEmpty()      ? QString()
                                    : !set.m_StandardCode.isEmpty() ? set.m_StandardDescription
                                                                    : set.m_DiariedDescription;
        QStringList cells{CReportFile::Text(set.m_TrainingNeed), CReportFile::Text(set.m_CourseCode),
                          CReportFile::Text(description)};
        if (m_bIncludeNotInUse)
            cells << InUseCell(set.m_InUse);
        WriteLine(CReportFile::Row(u"#L#", cells), m_nBodyHeight);
    }
}
