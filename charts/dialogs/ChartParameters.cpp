/*
 * Keeps the values in a function-static hash, where a number not yet used gets a default set.
 */
#include "ChartParameters.h"

#include <QHash>

CChartParameters& ChartParameters(int dialogId)
{
    static QHash<int, CChartParameters> confirmed;
    return confirmed[dialogId];
}
