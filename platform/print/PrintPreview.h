#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

class CPrintInfo;
class CPrintable;
class QAction;
class QPrintPreviewWidget;

// The print preview of a view's pages in a window of its own over the view's window, with
// the buttons Print, Next Page, Prev Page, Two Page, Zoom In, Zoom Out and Close. Pages are
// drawn once, when the window shows, on the application's printer. Closing the window ends
// the preview (the view's OnEndPrintPreview); Print closes it and prints.
class CPrintPreview : public QWidget
{
    Q_OBJECT
public:
    static CPrintPreview* Open(CPrintable& view, std::unique_ptr<CPrintInfo> info, QWidget* parent);
    ~CPrintPreview() override;

    int GetPageCount() const;
    int GetCurrentPage() const;
    QPrintPreviewWidget* GetPreviewWidget() const { return m_pPreview; }

    // The view is going: the preview closes without calling it again.
    void Detach() { m_pView = nullptr; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CPrintPreview(CPrintable& view, std::unique_ptr<CPrintInfo> info, QWidget* parent);
    void end();
    void print();
    void updateButtons();

    CPrintable* m_pView;
    std::unique_ptr<CPrintInfo> m_pInfo;
    QPrintPreviewWidget* m_pPreview;
    QAction* m_pNext;
    QAction* m_pPrev;
    QAction* m_pTwoPage;
    bool m_bEnded = false;
};
