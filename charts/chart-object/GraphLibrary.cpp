/*
 * Passes the library's calls on to the chart window, whose pointer is the handle itself; with a
 * null handle the setters do nothing.
 */
#include "GraphLibrary.h"

#include "GraphWindow.h"

HGRAPH CreateGraphEx(int, unsigned, const QRect& rect, QWidget* parent, int childId)
{
    if (!parent)
        return nullptr;
    // The parent deletes this window with its other children, so the handle is valid no longer
    // than the parent.
    auto* graph = new CGraphWindow(parent);
    graph->setObjectName(QStringLiteral("graph%1").arg(childId));
    graph->setGeometry(rect);
    graph->show();
    return graph;
}

void EnableEnhancedEvents(HGRAPH graph, QWidget*, int)
{
    if (graph)
        graph->SetEnhancedEvents(true);
}

void GraphSetProperty(HGRAPH graph, GraphProperty property, int index1, int index2, const QVariant& value)
{
    if (graph)
        graph->SetProperty(property, index1, index2, value);
}

void GraphSetPrintTarget(HGRAPH graph, CDC* dc)
{
    if (graph)
        graph->SetPrintTarget(dc);
}
