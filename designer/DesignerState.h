#pragma once

class QPoint;
class QRect;
class QWidget;

// The screen designer's application-wide state: design mode (on while the palette shows),
// whether the user's profile allows designing, whether the grid shows, and the window whose
// Delete key removes its selected designed control: the application object's members, read
// and written in one place.
namespace DesignerState {

bool DesignMode();
void SetDesignMode(bool on);
bool DesignerAllowed();
void SetDesignerAllowed(bool allowed);
bool ShowGrid();
void SetShowGrid(bool on);
QWidget* DesignedWindow();
void SetDesignedWindow(QWidget* window);

// The main frame's status-bar panes of the designer, there while designing: pane 4 shows
// where a control being dragged lies, pane 5 its size.
void ShowDesignerPanes(bool show);
void ShowPlace(const QPoint& point);
void ShowPlace(const QRect& rect);

} // namespace DesignerState
