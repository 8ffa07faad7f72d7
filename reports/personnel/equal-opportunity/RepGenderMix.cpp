/*
 * Supplies the condition and headings that make the shared two-half count a report on males and
 * females. The base class does the querying and printing.
 */
#include "RepGenderMix.h"

CRepGenderMix::CRepGenderMix(QWidget* parent) : CEqualOpportunityView(IDD, parent) {}

QString CRepGenderMix::Condition() const
{
    // The column serves as the condition itself, without a comparison: TRUE counts in the first
    // half, which the headings label as males.
    return QStringLiteral("[Employee].[Sex]");
}

QString CRepGenderMix::Heading(int level) const
{
    switch (level) {
    case 1:
        return QStringLiteral(
            "#C#Department                                ,Number of Males            ,Male % of Department "
            ",Male % of Total     ,Number of Females      ,Female % of Department ,Female % of Total    ,\n");
    case 2:
        return QStringLiteral(
            "#C#Location                                  ,Number of Males            ,Male % of Location  "
            ",Male % of Total     ,Number of Females      ,Female % of Location  ,Female % of Total    ,\n");
    // The company level prints two counts, each with one share, so it needs only four columns.
    default:
        return QStringLiteral("#C#Number of Males            ,Male % of Total     ,Number of Females      "
                              ",Female % of Total    ,\n");
    }
}
