#pragma once

#include <QRect>
#include <QVariant>

class CDC;
class CGraphWindow;
class QWidget;

// The charting library's entry points, as the chart views call them: a chart window is
// created inside a view and then driven only by setting its properties. The window
// (CGraphWindow) draws with Qt Charts; what each property value means is written once in
// docs/architecture.md ("Charts").

// The properties the charts set, by the library's names.
enum class GraphProperty
{
    RunTime,
    Hot,
    PropertyPages,
    PrintStyle,
    GraphTitle,
    FontSize,
    FontStyle,
    GridLineStyle,
    GridStyle,
    LeftTitleStyle,
    RandomData,
    SmartLabels,
    Background,
    PrintInfo,
    DrawMode,
    ToolStat,
    GraphType,
    GraphStyle,
    NumSets,
    NumPoints,
    GraphData,
    LabelText,
    LegendText,
    LegendSize,
    Labels,
    LabelStyle,
    BottomTitle,
    True3D,
};

using HGRAPH = CGraphWindow*;

// Creates the chart window as a child of parent covering rect; null when it cannot.
HGRAPH CreateGraphEx(int reserved, unsigned style, const QRect& rect, QWidget* parent, int childId);
void EnableEnhancedEvents(HGRAPH graph, QWidget* parent, int reserved);
// One setter for every property: index1 and index2 are used as the property's arity asks.
void GraphSetProperty(HGRAPH graph, GraphProperty property, int index1, int index2, const QVariant& value);
// The device context that DrawMode = 5 prints on. The library took it as a reference split
// into PrintInfo elements 12 and 13, which cannot hold a pointer of this platform.
void GraphSetPrintTarget(HGRAPH graph, CDC* dc);
