#pragma once

#include <QPointer>

class CDC;
class CPrintPreview;
class CPrintInfo;
class QPrinter;
class QWidget;

// The printing side of a view: the steps a print job or a print preview asks of it, in
// this order: OnPreparePrinting once (the view sets the page range and, for a print, asks
// DoPreparePrinting to show the print dialog), OnBeginPrinting, then for each page
// OnPrepareDC (which may end the job by clearing m_bContinuePrinting) and OnPrint, and
// OnEndPrinting at the end (for a preview, when its window closes, after
// OnEndPrintPreview). Every print and every preview draws on a printer of its own, set as
// the application's printer is when it starts and turned as the view asks (m_turn): a view
// never turns the user's settings, so nothing has to be given back however many views print.
class CPrintable
{
public:
    virtual ~CPrintable();

    // Prints on a job's own printer after the print dialog.
    void DoFilePrint(QWidget* parent);
    // Opens the print preview window of the pages; it closes with the parent.
    void DoFilePrintPreview(QWidget* parent);

    virtual bool OnPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {}
    // Without a known last page only the first page is printed.
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo) {}
    // A preview's page: what the view does before it is drawn, then OnPrint.
    virtual void OnPreviewPage(CDC* pDC, CPrintInfo* pInfo) { OnPrint(pDC, pInfo); }
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) {}
    virtual void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo);
    // The preview's window has closed.
    void EndPrintPreview(CDC* pDC, CPrintInfo* pInfo);
    // The preview's Print button, after the preview closed.
    virtual void OnPreviewPrint(QWidget* parent) { DoFilePrint(parent); }

    // The open preview, if any; closing it ends it as its Close button does. A derived
    // view closes it in its destructor, while it can still be told.
    CPrintPreview* GetPrintPreview() const;
    void ClosePrintPreview();
    // An open preview draws the pages it has not drawn yet, before they change.
    void CompletePrintPreview();

    // Draws the pages of a job or a preview on a printer: the page loop. Returns the number
    // of pages drawn.
    int PrintPages(QPrinter& printer, CPrintInfo* pInfo);

protected:
    // For a print, the print dialog on the application's printer, which takes the user's
    // printer, PDF file and page range; false when the user cancels. A preview asks nothing.
    bool DoPreparePrinting(CPrintInfo* pInfo);

private:
    QWidget* m_pPrintParent = nullptr;
    QPointer<CPrintPreview> m_pPreview;
};
