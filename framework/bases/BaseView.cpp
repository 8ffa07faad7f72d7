#include "BaseView.h"

#include "ApplicationPrinter.h"
#include "CommonDialogs.h"
#include "CurrencyEdit.h"
#include "DC.h"
#include "Document.h"
#include "ExportFileDlg.h"
#include "Help.h"
#include "MDIChildWnd.h"
#include "MessageBox.h"
#include "OnCloseButton.h"
#include "OrganisationName.h"
#include "PrintInfo.h"
#include "BaseSet.h"
#include "Recordset.h"
#include "ReportExport.h"
#include "ReportRenderer.h"
#include "ReportWork.h"
#include "Resources.h"
#include "SavedFile.h"
#include "WaitCursor.h"

#include <QDate>
#include <QKeyEvent>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <optional>
#include <utility>

namespace {

std::function<bool()>& absenceCheckRunning()
{
    static std::function<bool()> probe;
    return probe;
}

} // namespace

void CBaseView::SetAbsenceCheckRunning(std::function<bool()> probe)
{
    absenceCheckRunning() = std::move(probe);
}

CBaseView::CBaseView(int templateId, QWidget* parent) : CRecordView(templateId, parent)
{
    OnCommand(IDOK, &CBaseView::OnOK);
    OnCommand(ID_FILE_PRINT, &CBaseView::OnFilePrint);
    OnCommand(ID_FILE_PRINT_PREVIEW, &CBaseView::OnFilePrintPreview);
    OnCommand(IDC_EXPORT, &CBaseView::ExportReportFile);
    OnCommand(IDC_CLOSE, [this] { OnCloseButton(this); });
}

CBaseView::~CBaseView()
{
    // The preview ends while this view can still be told (its OnEndPrinting).
    ClosePrintPreview();
}

QString CBaseView::FormatCurrency(double amount, bool noSymbol)
{
    return CCurrencyEdit::FormatCurrency(amount, noSymbol);
}

void CBaseView::keyPressEvent(QKeyEvent* event)
{
    if (!(event->modifiers() & ~Qt::KeypadModifier) &&
        (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()))
            button->click();
        else
            RouteCommand(IDOK);
    } else {
        CRecordView::keyPressEvent(event);
    }
}

void CBaseView::hideEvent(QHideEvent* event)
{
    // A minimised frame hides its view but stays shown itself.
    if (CMDIChildWnd* frame = GetParentFrame(); frame && frame->isHidden())
        ClosePrintPreview();
    CRecordView::hideEvent(event);
}

bool CBaseView::OnCommandHelp(unsigned context)
{
    ShowHelpContext(context ? context : OnHelpHitTest());
    return true;
}

unsigned CBaseView::OnHelpHitTest() const
{
    return HID_BASE_RESOURCE + GetHelpId();
}

void CBaseView::OnOK()
{
    QTimer::singleShot(0, this, [this] { OnCmdMsg(ID_FILE_PRINT_PREVIEW, nullptr); });
}

void CBaseView::OnFilePrint()
{
    if (UpdateData(true))
        DoFilePrint(this);
}

bool CBaseView::IsAbsenceCheckRunning()
{
    return absenceCheckRunning() && absenceCheckRunning()();
}

bool CBaseView::PreviewAllowed()
{
    if (!IsAbsenceCheckRunning())
        return true;
    AfxMessageBox(QStringLiteral("The Print Preview is not available while the open ended absences are being updated."),
                  MB_OK | MB_ICONEXCLAMATION);
    return false;
}

void CBaseView::OnFilePrintPreview()
{
    if (PreviewAllowed() && UpdateData(true))
        DoFilePrintPreview(this);
}

bool CBaseView::OnPreparePrinting(CPrintInfo* pInfo)
{
    m_bRegenerate = true;
    if (!pInfo->m_bPreview)
        pInfo->SetMaxPage(GetPageCount());
    return DoPreparePrinting(pInfo);
}

void CBaseView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    CPrintable::OnBeginPrinting(pDC, pInfo);
    // A print writes its report before its first page starts, on the printer as its pages
    // measure it: a report that cannot be written prints nothing at all, and a print to
    // file leaves the file as it was.
    if (pInfo->m_bPreview || !m_bRegenerate)
        return;
    pDC->SetMapMode(MM_HIENGLISH);
    pInfo->m_rectDraw = pDC->DPtoLP(CRect{0, 0, pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES)});
    WriteDueReport(pDC, pInfo);
    pInfo->m_bContinuePrinting = true;
    if (m_bRegenerate)
        pInfo->m_bFailed = true;
}

void CBaseView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    CPrintable::OnPrepareDC(pDC, pInfo);
    pDC->SetMapMode(MM_HIENGLISH);
    if (!pDC->IsPrinting() || !pInfo)
        return;
    if (pInfo->m_bFailed) {
        pInfo->m_bContinuePrinting = false;
        return;
    }
    // No record at all: at its start and at its end at once. A set that the writer read to
    // its end while it wrote the first page still holds the report's records.
    CRecordset* set = GetRecordset();
    if (!pInfo->m_bPreview && !m_bPrintWithoutRecords && set && set->IsBOF() && set->IsEOF())
        pInfo->m_bContinuePrinting = false;
    // The first page wrote no report (a window with nothing to show yet): its count is the
    // unknown one, and there is no page after it.
    else if (m_bRegenerate && pInfo->m_nCurPage > 1)
        pInfo->m_bContinuePrinting = false;
    else
        pInfo->m_bContinuePrinting = int(pInfo->m_nCurPage) <= GetPageCount();
}

bool CBaseView::BeginReport(CDC* pDC, CPrintInfo* pInfo)
{
    if (!m_bRegenerate)
        return false;
    m_pWaitCursor = std::make_unique<CWaitCursor>();
    MeasureLineHeights(*pDC);
    pDC->SetMapMode(MM_HIENGLISH);
    if (!m_bFitting)
        m_fit = CReportFit::For(pInfo->m_rectDraw, 1.0, false);
    m_cellsBrokenInWords.clear();
    if (!m_reportFile.Create(-pInfo->m_rectDraw.bottom, m_nFooterHeight, pInfo->m_rectDraw.right)) {
        m_pWaitCursor.reset();
        AfxMessageBox(m_strOpenFailure, MB_OK | MB_ICONEXCLAMATION);
        // Once is enough: the job ends instead of asking again for every page.
        pInfo->m_bContinuePrinting = false;
        pInfo->m_bFailed = true;
        return false;
    }
    return true;
}

void CBaseView::EndReport(CPrintInfo* pInfo)
{
    if (!m_reportFile.Close()) {
        // A report cut short is never drawn, printed or exported: the job ends here, told
        // once, and m_bRegenerate stays set, so that nothing reads the file.
        m_pWaitCursor.reset();
        AfxMessageBox(ReportFileFailure(), MB_OK | MB_ICONEXCLAMATION);
        // A preview so refused closes itself once made.
        pInfo->m_bContinuePrinting = false;
        pInfo->m_bFailed = true;
        return;
    }
    if (!m_bExporting)
        pInfo->SetMaxPage(GetPageCount());
    m_bRegenerate = false;
    // An export has no paper: its report is never fitted to one.
    m_bFitPending = !m_bExporting && !m_bFitting;
}

QString CBaseView::ReportFileFailure() const
{
    return CSavedFile::Message(QStringLiteral("The report could not be written in full, so it is not shown, "
                                              "printed or exported."),
                               m_reportFile.Failure());
}

QString CBaseView::ReportTitle() const
{
    const QString caption = !m_strWorkCaption.isEmpty() ? m_strWorkCaption
                            : GetDocument()                ? GetDocument()->GetTitle()
                                                           : windowTitle();
    return QStringLiteral("#T#") + CReportFile::SafeCell(GetOrganisationName()) + QStringLiteral("\n#T#") +
           CReportFile::SafeCell(caption) + QStringLiteral("\n");
}

void CBaseView::WriteOffThread(CDC* pDC, CPrintInfo* pInfo, const std::function<void()>& writer)
{
    if (!m_bRegenerate)
        return;
    // Written again for its fit, on the writing's thread already.
    if (m_bWritingOffThread) {
        writer();
        return;
    }
    m_strWorkCaption = GetDocument() ? GetDocument()->GetTitle() : windowTitle();
    BeforeWritingOffThread();
    m_bWritingOffThread = true;
    QString reason;
    const CReportWork::Outcome outcome = CReportWork::Run(
        this,
        [&] {
            try {
                writer();
                // The fit reads the whole report, and may write it again: there too.
                if (m_bFitPending && !m_bRegenerate) {
                    m_bFitPending = false;
                    // A print refused as illegible draws nothing, as one not written.
                    if (!FitReport(pDC, pInfo))
                        m_bRegenerate = true;
                }
            } catch (...) {
                // Nothing half-written is left for anyone to read.
                m_reportFile.Discard();
                throw;
            }
        },
        &reason);
    m_bWritingOffThread = false;
    AfterWritingOffThread();
    m_strWorkCaption.clear();
    if (outcome == CReportWork::Outcome::Written)
        return;
    m_pWaitCursor.reset();
    m_bRegenerate = true;
    if (outcome == CReportWork::Outcome::Failed && !reason.isEmpty())
        AfxMessageBox(reason, MB_OK | MB_ICONEXCLAMATION);
    pInfo->m_bContinuePrinting = false;
    pInfo->m_bFailed = true;
    pInfo->m_bAbandoned = true;
}

bool CBaseView::WriteDueReport(CDC* pDC, CPrintInfo* pInfo)
{
    if (!m_bRegenerate)
        return true;
    const bool writingOnly = std::exchange(m_bWritingOnly, true);
    // On the thread that writes, whose shared connection is the writing's own.
    const auto write = [&] {
        const CReadSnapshot snapshot = ReadsAtOneMoment() ? SharedReadSnapshot() : CReadSnapshot(nullptr);
        OnPrint(pDC, pInfo);
    };
    if (WritesOffThread() && !m_bWritingOffThread)
        WriteOffThread(pDC, pInfo, write);
    else
        write();
    m_bWritingOnly = writingOnly;
    return !m_bRegenerate;
}

void CBaseView::OnPreviewPage(CDC* pDC, CPrintInfo* pInfo)
{
    // The first page writes the report; one that could not be written draws nothing.
    if (WriteDueReport(pDC, pInfo))
        OnPrint(pDC, pInfo);
}

void CBaseView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    m_pWaitCursor.reset();
    // Still set: the writer could not write, and nothing is drawn.
    if (m_bRegenerate || m_bFitting)
        return;
    if (m_bFitPending) {
        m_bFitPending = false;
        if (!FitReport(pDC, pInfo))
            return;
    }
    if (m_bWritingOnly)
        return;
    // Pages chosen from the count of a longer earlier report are not in this one.
    pInfo->m_bContinuePrinting = int(pInfo->m_nCurPage) <= GetPageCount();
    if (pInfo->m_bContinuePrinting)
        PrintReportFile(pDC, pInfo);
}

void CBaseView::PrintReportFile(CDC* pDC, CPrintInfo* pInfo)
{
    if (!pDC->IsPrinting())
        return;
    if (m_reportFile.Failed()) {
        pInfo->m_bContinuePrinting = false;
        pInfo->m_bFailed = true;
        return;
    }
    // The pages are drawn by the fit of the paper they were written for.
    const CReportFit fit = m_fit.paper == pInfo->m_rectDraw ? m_fit : CReportFit::For(pInfo->m_rectDraw, 1.0, false);
    CReportRenderer renderer(*pDC, *this, fit);
    const int page = int(pInfo->m_nCurPage);
    QString reason;
    if (!renderer.DrawPage(m_reportFile.GetPath(), m_reportFile.GetPageOffset(page), page,
                           int(pInfo->GetMaxPage()), QDate::currentDate(), &reason)) {
        AfxMessageBox(CSavedFile::Message(QStringLiteral("Could not open report file."), reason),
                      MB_OK | MB_ICONEXCLAMATION);
        // Once: a print ends, and prints nothing to file.
        if (!pInfo->m_bPreview) {
            pInfo->m_bContinuePrinting = false;
            pInfo->m_bFailed = true;
        }
    }
}

double CBaseView::FitScale(const CRect& page)
{
    const int widest = CReportRenderer::Widest(m_reportFile.GetPath(), *this, page);
    return widest > page.right && page.right > 0 ? double(page.right) / widest : 1.0;
}

bool CBaseView::WriteFitted(CDC* pDC, CPrintInfo* pInfo, const CReportFit& fit)
{
    const CRect paper = pInfo->m_rectDraw;
    pInfo->m_rectDraw = fit.layout;
    m_fit = fit;
    m_bRegenerate = true;
    m_bFitting = true;
    OnPrint(pDC, pInfo);
    m_bFitting = false;
    pInfo->m_rectDraw = paper;
    return !m_bRegenerate;
}

bool CBaseView::FitReport(CDC* pDC, CPrintInfo* pInfo)
{
    // A writer that lays out to the page (a column giving up its blanks, pairs in fifths of
    // the page) cuts on a page narrower than A4 what A4 shows whole, or breaks a word of it.
    // What A4 keeps whole, in the turn the job prints in, stays whole (a row's cell wraps,
    // CReportView); a report that still cuts more is laid out as wide as A4 and drawn smaller,
    // upright or turned, down to the least legible size, or it is not printed and the user is
    // told so.
    const CRect paper = pInfo->m_rectDraw;
    const QPageLayout::Orientation turn = pInfo->m_turn ? *pInfo->m_turn : ApplicationPrinter().pageLayout().orientation();
    const bool upright = turn == QPageLayout::Portrait;
    const int across = CReportRenderer::A4Across;
    const int down = CReportRenderer::A4Down;
    const CRect a4{0, 0, upright ? across : down, upright ? -down : -across};
    if (!CReportRenderer::NarrowerThanA4(paper.right, a4.right))
        return FitToPaper(pDC, pInfo);
    // Most reports cut nothing on the paper at all, and so nothing A4 shows whole: they are
    // not laid out again for A4.
    if (!WriteFitted(pDC, pInfo, CReportFit::For(paper, 1.0, false)) || !FitToPaper(pDC, pInfo))
        return false;
    if (CutCells(m_fit.layout).isEmpty())
        return true;
    if (!WriteFitted(pDC, pInfo, CReportFit::For(a4, 1.0, false)))
        return false;
    const QSet<QString> cutOnA4 = CutCells(a4);
    if (!WriteFitted(pDC, pInfo, CReportFit::For(paper, 1.0, false)) || !FitToPaper(pDC, pInfo))
        return false;
    if (!CutsMoreThanA4(cutOnA4))
        return true;
    const double least = CReportRenderer::LeastScale();
    for (const bool turned : {false, true}) {
        const int paperAcross = turned ? -paper.bottom : paper.right;
        double scale = qMin(1.0, double(paperAcross) / a4.right);
        for (int pass = 0; pass < 4 && scale >= least; ++pass) {
            const CReportFit fit = CReportFit::For(paper, scale, turned);
            if (!WriteFitted(pDC, pInfo, fit))
                return false;
            const int widest = CReportRenderer::Widest(m_reportFile.GetPath(), *this, fit.layout);
            if (widest <= fit.layout.right) {
                if (!CutsMoreThanA4(cutOnA4))
                    return true;
                break;
            }
            scale *= double(fit.layout.right) / widest;
        }
    }
    RefuseIllegiblePrint(pInfo);
    return false;
}

QSet<QString> CBaseView::CutCells(const CRect& page)
{
    return CReportRenderer::CutCells(m_reportFile.GetPath(), *this, page).unite(m_cellsBrokenInWords);
}

bool CBaseView::CutsMoreThanA4(const QSet<QString>& cutOnA4)
{
    const QSet<QString> cut = CutCells(m_fit.layout);
    for (const QString& text : cut)
        if (!cutOnA4.contains(text))
            return true;
    return false;
}

bool CBaseView::FitToPaper(CDC* pDC, CPrintInfo* pInfo)
{
    // A report whose lines reach past the paper is drawn smaller by one factor for all its
    // pages, and written again on the page that factor brings onto the paper, so that its
    // pages break where the drawn page ends and fill it. Below the least legible size it is
    // tried on the paper's other turn; when that is no better either, it is written on the
    // page of the least size, where a writer that can lays out narrower (its widest columns
    // wrap). A report still wider than that page is never drawn smaller: it is not printed,
    // and the user is told so before anything is.
    const CRect paper = pInfo->m_rectDraw;
    double scale = FitScale(paper);
    if (scale == 1.0)
        return true;
    bool turned = false;
    const double least = CReportRenderer::LeastScale();
    if (scale < least) {
        const CReportFit across = CReportFit::For(paper, 1.0, true);
        if (!WriteFitted(pDC, pInfo, across))
            return false;
        const double acrossScale = FitScale(across.layout);
        if (acrossScale > scale) {
            turned = true;
            scale = acrossScale;
            if (scale == 1.0)
                return true;
        }
    }
    // A page laid out larger may take its lines wider (text wrapped to the page): the factor
    // follows until the page holds them, down to the least legible size.
    for (int pass = 0; pass < 4; ++pass) {
        scale = qMax(scale, least);
        const CReportFit fit = CReportFit::For(paper, scale, turned);
        if (!WriteFitted(pDC, pInfo, fit))
            return false;
        const int widest = CReportRenderer::Widest(m_reportFile.GetPath(), *this, fit.layout);
        if (widest <= fit.layout.right)
            return true;
        if (scale <= least)
            break;
        scale *= double(fit.layout.right) / widest;
    }
    RefuseIllegiblePrint(pInfo);
    return false;
}

void CBaseView::RefuseIllegiblePrint(CPrintInfo* pInfo)
{
    m_pWaitCursor.reset();
    AfxMessageBox(CReportRenderer::IllegibleMessage(), MB_OK | MB_ICONEXCLAMATION);
    // A preview so refused closes itself once made.
    pInfo->m_bContinuePrinting = false;
    pInfo->m_bFailed = true;
}

void CBaseView::ExportReportFile()
{
    // What the user chose is taken and the dialog goes before the report is written: its
    // view of the folder, read again at every change in it, would keep the window busy for
    // seconds in a large or busy folder while the report and its export are made.
    QString destination;
    std::optional<CReportExport> chosen;
    {
        CExportFileDlg dialog(
            false, QStringLiteral("TXT"), FileDialogStartFolder(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
            QStringLiteral("Tab-delimited Text (*.txt)|*.txt|Comma separated values (*.csv)|*.csv||"), this);
        if (!UpdateData(true))
            return;
        dialog.SetTitle(QStringLiteral("Save Exported Report As"));
        if (dialog.DoModal() != IDOK)
            return;
        destination = dialog.GetPathName();
        chosen.emplace(dialog.GetFilterIndex() == 2 ? QLatin1Char(',') : QLatin1Char('\t'),
                       dialog.m_bIncludeColumnTitles != 0, dialog.m_bIncludeSelectionCriteria != 0);
    }

    if (!RegenerateReportFile()) // the writer could not write, and has said so
        return;

    const CReportExport& exporter = *chosen;
    // A large company's report takes seconds to turn into the export: off the window's
    // thread, with its progress and Cancel, the chosen file keeping what it held until the
    // export is whole.
    QString reason;
    QString failure;
    CReportExport::Result result = CReportExport::Exported;
    const QString reportPath = m_reportFile.GetPath();
    const int pages = GetPageCount();
    const CReportWork::Outcome outcome = CReportWork::Run(
        this, [&] { result = exporter.Export(reportPath, destination, &reason, pages); }, &failure);
    if (outcome == CReportWork::Outcome::Cancelled)
        return;
    if (outcome == CReportWork::Outcome::Failed) {
        AfxMessageBox(failure.isEmpty() ? QStringLiteral("The report could not be exported.") : failure,
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    switch (result) {
    case CReportExport::CannotOpenReport:
        AfxMessageBox(LoadResString(IDS_CANNOT_OPEN_REPORT_FILE), MB_OK | MB_ICONEXCLAMATION);
        break;
    case CReportExport::CannotOpenDestination:
        AfxMessageBox(CSavedFile::Message(LoadResString(IDS_CANNOT_OPEN_EXPORT_DESTINATION), reason),
                      MB_OK | MB_ICONEXCLAMATION);
        break;
    case CReportExport::CannotWriteDestination:
        AfxMessageBox(CSavedFile::Message(QStringLiteral("The report could not be exported."), reason),
                      MB_OK | MB_ICONEXCLAMATION);
        break;
    case CReportExport::Exported:
        break;
    }
}

bool CBaseView::RegenerateReportFile(bool forExport)
{
    // The report is written again, on the application's printer and its page, as a print
    // would write it; nothing is drawn. A preview still open keeps the pages it shows.
    CompletePrintPreview();
    m_bExporting = forExport;
    m_bRegenerate = true;
    QPrinter& printer = ApplicationPrinter();
    CDC dc(&printer);
    CPrintInfo info;
    dc.SetMapMode(MM_HIENGLISH);
    info.m_rectDraw = dc.DPtoLP(CRect{0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES)});
    dc.SetMapMode(MM_TEXT);
    WriteDueReport(&dc, &info);
    m_bExporting = false;
    return !m_bRegenerate;
}
