#pragma once

#include <QSize>
#include <QString>
#include <vector>

class CBasePage;
class CDocument;
class CPropertySheetEX;
class CView;

// The sheet of the course and delegate place windows: the pages (null slots skipped) take
// the document's record, then show in a sheet embedded in the view near its corner, and the
// window fits the sheet.
CPropertySheetEX* CreateRecordSheet(CView* view, CDocument* document, const std::vector<CBasePage*>& pages,
                                    bool wizard);
// The view's size for its sheet.
QSize RecordSheetSize(const CPropertySheetEX* sheet);
// The caption of the window and of its document.
void SetRecordCaption(CView* view, CDocument* document, const QString& caption);
