#pragma once

#include "CmdTarget.h"

#include <QMdiSubWindow>

class CDocument;
class CMDIFrameWnd;
class CView;

// Window styles a child frame may take away or add in PreCreateWindow, with the original
// platform's values.
enum : unsigned
{
    WS_MAXIMIZEBOX = 0x00010000,
    WS_MINIMIZEBOX = 0x00020000,
    WS_THICKFRAME = 0x00040000,
    WS_SYSMENU = 0x00080000,
    FWS_ADDTOTITLE = 0x00008000,
    WS_OVERLAPPEDWINDOW = 0x00CF0000,
};
enum : unsigned
{
    SC_MINIMIZE = 0xF020,
    SC_MAXIMIZE = 0xF030,
    SC_CLOSE = 0xF060,
    SC_RESTORE = 0xF120
};
enum : int
{
    SW_HIDE = 0,
    SW_SHOWNORMAL = 1,
    SW_SHOWMINIMIZED = 2,
    SW_SHOWMAXIMIZED = 3,
    SW_SHOW = 5,
    SW_RESTORE = 9
};
constexpr int CW_USEDEFAULT = int(0x80000000);

struct CREATESTRUCT
{
    unsigned style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE;
    int x = CW_USEDEFAULT, y = CW_USEDEFAULT; // position in the MDI area
};

// A child frame of the MDI main frame, holding one view. Commands reach its view (and the
// view's document) before the frame itself. Closing asks the document's CanCloseFrame.
class CMDIChildWnd : public QMdiSubWindow, public CCmdTarget
{
    Q_OBJECT
public:
    CMDIChildWnd();

    // Style decisions before the frame is shown: remove WS_MAXIMIZEBOX, WS_THICKFRAME
    // (fixed size), FWS_ADDTOTITLE (title not taken from the document), place at x, y (when
    // another frame stands there, it opens cascaded from it, within the area).
    virtual void PreCreateWindow(CREATESTRUCT& cs) {}
    // Adds the frame to the main frame's MDI area with the view as its client.
    void Create(CMDIFrameWnd* mainFrame, CView* view);
    // Shows and activates the frame (SW_ constants; -1 for the default, restored).
    virtual void ActivateFrame(int nCmdShow = -1);
    CView* GetActiveView() const;
    CDocument* GetActiveDocument() const;
    CMDIFrameWnd* GetMDIFrame() const { return m_pMainFrame; }
    unsigned GetStyle() const { return m_cs.style; }

    void SetWindowText(const QString& title) { setWindowTitle(title); }
    QString GetWindowText() const { return windowTitle(); }
    virtual void OnUpdateFrameTitle();

    // Minimise, maximise and restore arrive after they happened; SC_CLOSE (the frame's close
    // box) before: the base closes through OnClose. Derived frames may pass them to the view.
    virtual void OnSysCommand(unsigned nID);
    void SendSysCommandToView(unsigned nID);
    // A close request (the original WM_CLOSE): asks the document, then destroys the frame.
    virtual void OnClose();
    // Closes later, from the event loop, as a posted WM_CLOSE did.
    void PostClose();
    void DestroyWindow();
    // Sizes the frame around its view's size hint (only smaller when shrinkOnly); a
    // maximised frame stays maximised.
    void ResizeToFitView(bool shrinkOnly);
    // Lets the user size and maximise a frame that PreCreateWindow made fixed, for a view
    // that makes use of the room (WS_THICKFRAME | WS_MAXIMIZEBOX). The frame is never made
    // smaller than its view's size hint, so the view is never cut.
    void SetSizeable();

    bool OnCmdMsg(int id, CCmdUI* ui) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CREATESTRUCT m_cs;
    CMDIFrameWnd* m_pMainFrame = nullptr;
    bool m_bDestroying = false;
    bool m_bPlaced = false;   // first shown: a frame placed by PreCreateWindow cascades then
    bool m_bSizeable = false; // made sizeable for its view: never smaller than the view needs
};
