#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

class CPreviewPages;
class CPrintInfo;
class CPrintable;
class QAction;
class QLabel;
class QPrinter;
class QScrollArea;
class QSpinBox;
class QTimer;

// The print preview of a view's pages in a window of its own over the view's window, with
// the buttons Print, Next Page, Prev Page, Last Page, Two Page, Zoom In, Zoom Out and Close,
// and the number of the page to go to. The window shows as soon as its first page is drawn;
// the other pages are drawn while the window is idle, or at once when the user turns to
// them: alone, when the view has said how many there are. They are laid out on a printer of the
// preview's own, set as the user's settings were when it opened and turned as the view asks.
// Closing the window ends the preview (the view's OnEndPrintPreview); Print closes it and
// prints.
class CPrintPreview : public QWidget
{
    Q_OBJECT
public:
    // None when the user cancelled the job on its first page: nothing shows.
    static CPrintPreview* Open(CPrintable& view, std::unique_ptr<CPrintInfo> info, QWidget* parent);
    ~CPrintPreview() override;

    // The number of pages; asking draws what is left when the view has not said.
    int GetPageCount() const;
    int GetCurrentPage() const { return m_nCurrent; }
    void SetCurrentPage(int page);
    // The pages drawn so far (the rest follow while the window is idle).
    int GetDrawnPageCount() const;
    // The pages holding their drawing now (the others are drawn again when turned to).
    int GetHeldPageCount() const;

    // Draws every page now: before the view's pages change under a preview still open.
    void DrawAllPages();

    // The view is going: the preview closes without calling it again.
    void Detach();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    class PageSurface;

    CPrintPreview(CPrintable& view, std::unique_ptr<CPrintInfo> info, QWidget* parent);
    void end();
    void print();
    void drawWhileIdle();
    void zoom(double factor);
    void updateButtons();
    void placeOnScreen(QWidget* parent);

    CPrintable* m_pView;
    std::unique_ptr<CPrintInfo> m_pInfo;
    std::unique_ptr<QPrinter> m_pPrinter; // before the pages, which draw on it
    std::unique_ptr<CPreviewPages> m_pPages;
    QScrollArea* m_pScroll;
    PageSurface* m_pSurface;
    QLabel* m_pPageLabel;
    QTimer* m_pIdle;
    QAction* m_pNext;
    QAction* m_pPrev;
    QAction* m_pTwoPage;
    QAction* m_pLast;
    QSpinBox* m_pGoTo;
    int m_nCurrent = 1;
    bool m_bEnded = false;
};
