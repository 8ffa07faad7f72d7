#pragma once

#include <QPoint>
#include <QPointer>
#include <QToolBar>

class QAction;
class QMimeData;
class QToolButton;

// The designer's palette "Tools": one button per kind of control (edit, label, combo box,
// group box), dragged onto a designable window to add that control there. Clicking does
// nothing. Design mode is on exactly while the palette shows: hiding it, by the Screen
// Designer command or its own close box, ends design mode everywhere, and every designable
// window saves its layout. The palette shows only through that command: minimised, moved or
// resized, it closes.
class CDynToolBar : public QToolBar
{
    Q_OBJECT

public:
    enum : int
    {
        ID_INSERT_EDIT = 32842,
        ID_INSERT_LABEL = 32843,
        ID_INSERT_COMBO = 32844,
        ID_INSERT_GROUPBOX = 32845
    };

    // mainWindow: the window whose descendants hear the design-mode switch.
    explicit CDynToolBar(QWidget* mainWindow, QWidget* parent = nullptr);

    // The Screen Designer command: shows the palette and starts design mode, or hides it.
    void ToggleDesigner();
    // The program's confirmed exit while designing: the palette goes and the layouts are
    // saved, with the message, as the command's own off saves them. Nothing while not designing.
    void EndDesignForExit();
    // Switches design mode and tells every designable window.
    static void SetDesignMode(QWidget* mainWindow, bool on);

    // The drag data and drag cursor of a palette button; null data for other commands.
    static QMimeData* DragData(int command);
    static QPixmap DragCursor(int type);
    static int TypeOfCommand(int command);

    // Gives a palette button the main window's picture for it.
    void SetCommandIcon(int command, const QIcon& icon);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void beginDrag(QToolButton* button, int command);
    // Tells the user the layouts are being saved and switches design mode off.
    void EndDesign();
    // Whether the palette shows as a window of its own, other than while the command
    // shows or hides it.
    bool ShownOnItsOwn() const;
    // Hides the palette once the change of its window is done with.
    void CloseLater();

    QPointer<QWidget> m_pMainWindow;
    bool m_bFrameToggling = false; // the Screen Designer command is showing or hiding it
    QPoint m_pressAt;
};
