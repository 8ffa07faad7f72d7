/*
 * Turns the weekday words of one employee's row into fractions of a working day.
 * LoadWorkingPattern fetches the words through a narrow recordset and passes them to
 * WorkingPatternFractions, which compares them with string resources; a caller that holds the
 * words already can go straight there.
 */
#include "WorkingPattern.h"

#include "BaseSet.h"
#include "Resources.h"

namespace {

// Only the seven pattern columns: the pattern is read for every count of days, and the
// whole employee row would cost a hundred columns more each time.
class CPatternSet : public CBaseSet
{
public:
    // The count has to match the number of RFX_Text calls in DoFieldExchange.
    explicit CPatternSet(CDatabase* database) : CBaseSet(database) { m_nFields = 7; }
    QString m_days[7];
    QString GetDefaultSQL() override { return QStringLiteral("[Employee]"); }
    void DoFieldExchange(CFieldExchange* pFX) override
    {
        // Sunday comes first, so a column's index is also the day's index in fractions.
        static const char* const columns[7] = {"[WDSunday]",   "[WDMonday]", "[WDTuesday]", "[WDWednesday]",
                                               "[WDThursday]", "[WDFriday]", "[WDSaturday]"};
        for (int day = 0; day < 7; ++day)
            RFX_Text(pFX, columns[day], m_days[day]);
    }
};

} // namespace

void LoadWorkingPattern(long empid, double fractions[7], CDatabase* database)
{
    CPatternSet set(database);
    // The result is not tested: without a row the words stay empty, and the conversion gives the
    // default pattern.
    OpenSet(QStringLiteral("[Employee] where [Employee].empid = %1").arg(empid), &set, CRecordset::forwardOnly,
            CRecordset::readOnly);
    WorkingPatternFractions(set.m_days, fractions);
}

void WorkingPatternFractions(const QString words[7], double fractions[7])
{
    const QString yes = LoadResString(154);
    const QString no = LoadResString(155);
    const QString threeQuarters = LoadResString(156);
    const QString half = LoadResString(157);
    const QString quarter = LoadResString(158);
    for (int day = 0; day < 7; ++day) {
        // An empty word gives 0 on day 0 and 1 on day 3. An unknown word matches no branch, so
        // fractions needs a value beforehand.
        const QString& word = words[day];
        if (word == yes)
            fractions[day] = 1;
        else if (word == no)
            fractions[day] = 0;
        else if (word == half)
            fractions[day] = 0.5;
        else if (word == quarter)
            fractions[day] = 0.25;
        else if (word == threeQuarters)
            fractions[day] = 0.75;
        else if (word.isEmpty() || word == QLatin1String(" "))
            fractions[day] = (day == 0 || day == 6) ? 0 : 1;
    }
}
