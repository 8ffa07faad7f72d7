/*
 * Supplies the condition and headings that make the shared two-half count a report on disability.
 * The base class does the querying and printing.
 */
#include "RepDisabled.h"

CRepDisabled::CRepDisabled(QWidget* parent) : CEqualOpportunityView(IDD, parent) {}

QString CRepDisabled::Condition() const
{
    // The NOT puts employees who are not disabled in the first half, which is the half the
    // headings name first.
    return QStringLiteral("NOT [Employee].[Disabled]");
}

QString CRepDisabled::Heading(int level) const
{
    switch (level) {
    case 1:
        return QStringLiteral(
            "#C#Department                                ,Employees Not Disabled ,% of Dept Not Disabled "
            ",% of Total Not Disabled ,Disabled Employees  ,% of Dept Disabled ,% of Total Disabled    ,\n");
    case 2:
        return QStringLiteral(
            "#C#Location                                  ,Employees Not Disabled ,% of Loc Not Disabled "
            ",% of Total Not Disabled ,Disabled Employees ,% of Loc Disabled ,% of Total Disabled   ,\n");
    // Level 0 lands here: four columns to match the four cells of LevelRow, against seven for a
    // department or location.
    default:
        return QStringLiteral(
            "#C#Employees Not Disabled ,% of Total Not Disabled    ,Disabled Employees     ,% of Total "
            "Disabled   ,\n");
    }
}
