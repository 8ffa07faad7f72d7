#pragma once

#include "CommandHelpTarget.h"
#include "Printable.h"
#include "RecordView.h"
#include "ReportFile.h"
#include "ReportRenderer.h"
#include "ReportFonts.h"

#include <functional>
#include <memory>

class CWaitCursor;

enum : int
{
    ID_FILE_PRINT = 57607,
    ID_FILE_PRINT_PREVIEW = 57609,
    IDC_CLOSE = 8,
    IDC_EXPORT = 1212
};
enum : int
{
    IDS_CANNOT_OPEN_REPORT_FILE = 159,
    IDS_CANNOT_OPEN_EXPORT_DESTINATION = 160
};

// The base of every report form and of the processing views that print an audit report.
// A report is made in two steps: the derived view's OnPrint (the writer) writes the whole
// report once per print job, preview or export into the view's report file, breaking pages
// as it goes; then PrintReportFile (the renderer) draws the page the job asks for from it.
// The export turns the same file into a text file. A writer fills in its lines only:
//
//   void CRepAbsence::OnPrint(CDC* pDC, CPrintInfo* pInfo)
//   {
//       if (BeginReport(pDC, pInfo)) {
//           CReportFile& file = GetReportFile();
//           const QString head = ReportTitle() + "\n\n" + heading;  // heading: "#C#Name    ,Days  ,\n"
//           file.WriteReportLine(ReportTitle() + "\n" + criteria + "\n" + heading);
//           file.SetPosition(firstPagePosition);
//           file.SetRestart(head, 2 * m_nTitleHeight + 3 * m_nHeadingHeight);
//           for (each record)
//               file.WriteRow(CReportFile::Row(u"#L#", {CReportFile::Text(name), "~" + days}),
//                             m_nBodyHeight, 4, false);
//           EndReport(pInfo);
//       }
//       CBaseView::OnPrint(pDC, pInfo);
//   }
//
// The eight report fonts and the seven line heights are members (CReportFonts).
class CBaseView : public CRecordView, public CPrintable, public CCommandHelpTarget, protected CReportFonts
{
public:
    explicit CBaseView(int templateId, QWidget* parent = nullptr);
    ~CBaseView() override;

    // Writes a text unchanged into the report file being written; -1 when none is open.
    int WriteReportLine(const QString& text) { return m_reportFile.WriteReportLine(text); }
    // An amount in the user's currency format, the same as the lists show (symbol,
    // separators, the locale's negative form, zero for what rounds to zero); with noSymbol
    // the currency symbol is left out.
    static QString FormatCurrency(double amount, bool noSymbol);

    // Draws the current page of the report file; only on the printer and in the preview.
    virtual void PrintReportFile(CDC* pDC, CPrintInfo* pInfo);
    // The Export button: asks for a file, regenerates the report and converts it.
    void ExportReportFile();
    // Writes the report file as the export does (on the application's printer and its page)
    // and draws nothing; false when the writer could not write (it has said why). Not for an
    // export, it is written as a print writes it (the few reports that write their export
    // otherwise, such as without page breaks, then write their pages).
    bool RegenerateReportFile(bool forExport = true);

    void OnOK();
    void OnFilePrint();
    void OnFilePrintPreview();

    bool OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override;
    // The writer's last step: the page asked for is drawn from the report just written (not
    // after an export's regeneration, nor when the writer could not write).
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPreviewPrint(QWidget*) override { OnFilePrint(); }
    void OnPreviewPage(CDC* pDC, CPrintInfo* pInfo) override;

    // The view's recordset, as its OnGetRecordset answers it.
    virtual CRecordset* GetRecordset() { return OnGetRecordset(); }

    // Whether the whole of this view's writer (its OnPrint up to the drawing) runs off the
    // window's thread when a print, preview or export writes the report: it reads the form
    // only through what BeforeWritingOffThread took and draws nothing while it writes.
    virtual bool WritesOffThread() const { return false; }
    // Whether the writer only reads: its statements then see the database at one moment, so
    // that its figures agree with each other whatever other users save while it writes. A
    // writer that also stores (a run) reads as it goes.
    virtual bool ReadsAtOneMoment() const { return false; }

    int GetPageCount() const { return m_reportFile.GetPageCount(); }
    CReportFile& GetReportFile() { return m_reportFile; }
    const CReportFile& GetReportFile() const { return m_reportFile; }
    // How the pages of the report last written lie on the paper it was written for.
    const CReportFit& GetReportFit() const { return m_fit; }

    // Tells whether the open-ended absence check is running; the preview is refused while
    // it is. The application sets it; without it the preview is never refused.
    static void SetAbsenceCheckRunning(std::function<bool()> probe);
    static bool IsAbsenceCheckRunning();
    // False, after telling the user, while the check runs: every road to a preview asks this.
    static bool PreviewAllowed();

    // Context help: the topic asked for, or the form's own (its help id in the resource
    // range), which is also what a help hit test answers.
    bool OnCommandHelp(unsigned context) override;
    unsigned OnHelpHitTest() const;

protected:
    // A writer's beginning: true when the report is to be written now (a print job,
    // preview or export has just started): the line heights measured, MM_HIENGLISH set,
    // the report file recreated with one page. The open-failure message when it cannot be
    // made; then false, and the job ends.
    bool BeginReport(CDC* pDC, CPrintInfo* pInfo);
    // What the user is told when the report file cannot be opened; the recruitment cost
    // reports and the applicant age profile send him to the administrator.
    QString m_strOpenFailure = QStringLiteral("Could not open report file.");
    // The writer's end: closes the file and gives the job its last page; when the file could
    // not be written whole, says so and ends the job (a preview closes) with nothing drawn.
    void EndReport(CPrintInfo* pInfo);
    // What the user is told of a report whose file could not be written whole: with the
    // file and the system's reason.
    QString ReportFileFailure() const;
    // The two title lines that open every page: the organisation's name and the caption.
    QString ReportTitle() const;

    // A writer's step run off the window's thread (CReportWork) when the report is to be
    // written now: writer calls BeginReport ... EndReport as on this thread, on a connection
    // of its own, while the window answers and shows its progress with Cancel; a print's fit
    // to its paper is made there too. Cancelled (or
    // ended by a database error, said to the user), the report file is removed and the job
    // ends with nothing drawn: no page printed, no export, and a preview does not open.
    void WriteOffThread(CDC* pDC, CPrintInfo* pInfo, const std::function<void()>& writer);
    // Around such a writing, on the window's thread: what the writer reads of the form is
    // taken from it before, and let go after.
    virtual void BeforeWritingOffThread() {}
    virtual void AfterWritingOffThread() {}

    // Cells of the report being written whose text the writer broke inside a word to wrap it
    // in a column too narrow for the word (CReportView): the fit counts them as cut, since
    // the word is no longer read whole.
    QSet<QString> m_cellsBrokenInWords;
    // Whether the report is being written again for its fit, within the job that wrote it
    // first: what the first writing measured of its data still holds.
    bool IsWritingForFit() const { return m_bFitting; }

    // The view's recordset: the derived view sets it and answers it from OnGetRecordset.
    CRecordset* m_pSet = nullptr;
    bool m_bExporting = false;
    bool m_bRegenerate = false;
    bool m_bWritingOnly = false; // a print's report written before its pages: nothing drawn
    // Set by views whose report does not come from their own recordset: they print even
    // when it holds no record.
    bool m_bPrintWithoutRecords = false;

    // Enter is the default button's command.
    void keyPressEvent(QKeyEvent* event) override;
    // A closing frame hides before it goes: the preview ends then, while the whole view can
    // still be told (a landscape view turns the printer back), not in this base's destructor.
    void hideEvent(QHideEvent* event) override;

private:
    // After a report is written for printing: a report wider than its paper is written again
    // on the page it is drawn from (CReportFit), on the paper's other turn when its own would
    // draw it below the least legible size. False when a writing failed.
    bool FitReport(CDC* pDC, CPrintInfo* pInfo);
    // The fit's own rule: the report's widest line onto the paper, never below the least
    // legible size. False when a writing failed or the print was refused.
    bool FitToPaper(CDC* pDC, CPrintInfo* pInfo);
    // The cells the report as last written cuts on the page: at their column's end, or broken
    // inside a word.
    QSet<QString> CutCells(const CRect& page);
    // Whether the report as last written cuts a cell that A4 (its cells `cutOnA4`) keeps whole.
    bool CutsMoreThanA4(const QSet<QString>& cutOnA4);
    // Ends a job whose report is too wide for its paper in legible type, having said so.
    void RefuseIllegiblePrint(CPrintInfo* pInfo);
    bool WriteFitted(CDC* pDC, CPrintInfo* pInfo, const CReportFit& fit);
    // Writes the report when a job is to write it now, off the window's thread where the view
    // writes there, else on this thread; nothing is drawn. False when it was not written
    // (the user was told why, or cancelled) and the job ends.
    bool WriteDueReport(CDC* pDC, CPrintInfo* pInfo);
    double FitScale(const CRect& page);

    CReportFile m_reportFile;
    // The caption the title lines show, taken while a writing runs off the window's thread.
    QString m_strWorkCaption;
    CReportFit m_fit;
    bool m_bFitPending = false; // a report written for printing, not fitted yet
    bool m_bFitting = false;    // writing it again for its fit: nothing else to do
    bool m_bWritingOffThread = false; // a writing runs on a worker (with its fit)
    std::unique_ptr<CWaitCursor> m_pWaitCursor;
};
