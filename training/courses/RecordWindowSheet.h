#pragma once

#include <QSize>
#include <QString>
#include <vector>

class CBasePage;
class CDocument;
class CPropertySheetEX;
class CView;

// The sheet of the course and delegate place windows: the pages (null slots skipped) take
// the document's record, then show in a sheet embedded in the view near its corner, which
// the view keeps in `sheet` (its size hint reads it), and the window fits the sheet.
void CreateRecordSheet(CView* view, CDocument* document, const std::vector<CBasePage*>& pages, bool wizard,
                       CPropertySheetEX*& sheet);
// The view's size for its sheet.
QSize RecordSheetSize(const CPropertySheetEX* sheet);
// The caption of the window and of its document.
void SetRecordCaption(CView* view, CDocument* document, const QString& caption);
