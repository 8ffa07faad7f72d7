/*
 * Turns the seven weekday words of an employee's record into fractions of a working day, with
 * index 0 for Sunday and 6 for Saturday.
 */
#include "WorkingPattern.h"

#include "EmpSet.h"
#include "Resources.h"

void LoadWorkingPattern(long empid, double fractions[7])
{
    CEmpSet set;
    OpenSet(QStringLiteral("[Employee] where [Employee].empid = %1").arg(empid), &set, CRecordset::forwardOnly,
            CRecordset::readOnly);

    // The words come from the string resources and are compared exactly, case included.
    const QString yes = LoadResString(154);
    const QString no = LoadResString(155);
    const QString threeQuarters = LoadResString(156);
    const QString half = LoadResString(157);
    const QString quarter = LoadResString(158);

    const QString* days[7] = {&set.m_WDSunday,   &set.m_WDMonday, &set.m_WDTuesday, &set.m_WDWednesday,
                              &set.m_WDThursday, &set.m_WDFriday, &set.m_WDSaturday};
    // A blank day falls back on the usual week: a blank Monday gives 1, a blank Sunday 0. A word
    // that matches nothing leaves the caller's entry untouched.
    for (int day = 0; day < 7; ++day) {
        const QString& word = *days[day];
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
