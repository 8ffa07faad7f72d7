#pragma once

#include "GraphWindow.h"

#include <QStringList>

// What a chart shows, from its properties: the values of each set, the point labels and
// the legends, one line each, e.g. "set 0: 3 4", "labels: D1 D2", "legend: Males: 3 | Females: 4".
inline QString DescribeChart(const CGraphWindow& graph)
{
    const int sets = graph.Value(GraphProperty::NumSets).toInt();
    const int points = graph.Value(GraphProperty::NumPoints).toInt();
    QStringList lines;
    for (int s = 0; s < sets; ++s) {
        QStringList values;
        for (int p = 0; p < points; ++p)
            values << QString::number(graph.Data(s, p));
        lines << QStringLiteral("set %1: %2").arg(s).arg(values.join(QLatin1Char(' ')));
    }
    QStringList labels;
    for (int p = 0; p < points; ++p)
        if (graph.Value(GraphProperty::LabelText, p).isValid())
            labels << graph.Value(GraphProperty::LabelText, p).toString();
    if (!labels.isEmpty())
        lines << QStringLiteral("labels: ") + labels.join(QLatin1Char(' '));
    QStringList legends;
    for (int i = 0; graph.Value(GraphProperty::LegendText, i).isValid(); ++i)
        legends << graph.Value(GraphProperty::LegendText, i).toString();
    lines << QStringLiteral("legend: ") + legends.join(QStringLiteral(" | "));
    return lines.join(QLatin1Char('\n'));
}
