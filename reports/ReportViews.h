#pragma once

class CView;

// The report views by their class names, for the document templates: a report's template
// gets its view from here, so a new report is one line in ReportViews.cpp.
using ReportViewFactory = CView* (*)();
// Null for a report not built yet (its template opens nothing and its command stays greyed).
ReportViewFactory FindReportView(const char* viewClass);
