/*
 * Keeps one long-lived printer that serves as the store of the user's print settings, and makes a
 * separate printer for each job by copying those settings over. A job that ends in a file then has
 * its name asked for on the job's printer alone, so the shared settings stay as they were.
 */
#include "ApplicationPrinter.h"

#include "CommonDialogs.h"

#include <QCoreApplication>
#include <QMarginsF>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

// Returns the pointer by reference, so that creation can fill it and release can clear it.
QPrinter*& instance()
{
    static QPrinter* printer = nullptr;
    return printer;
}

// The printer holds the print system's handles; it goes before the application does.
void release()
{
    delete instance();
    instance() = nullptr;
}

} // namespace

QPrinter& ApplicationPrinter()
{
    if (!instance()) {
        auto* printer = new QPrinter(QPrinter::HighResolution);
        if (QPrinterInfo::availablePrinterNames().isEmpty())
            printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setFullPage(false);
        printer->setPageSize(QPageSize(QPageSize::A4));
        printer->setPageOrientation(QPageLayout::Portrait);
        printer->setPageMargins(QMarginsF(6.35, 6.35, 6.35, 6.35), QPageLayout::Millimeter);
        instance() = printer;
        // Registered together with the creation, so it runs once for the printer made here, while
        // the application object is being destroyed.
        qAddPostRoutine(release);
    }
    return *instance();
}

std::unique_ptr<QPrinter> JobPrinter(std::optional<QPageLayout::Orientation> turn)
{
    const QPrinter& settings = ApplicationPrinter();
    auto job = std::make_unique<QPrinter>(QPrinter::HighResolution);
    job->setOutputFormat(settings.outputFormat());
    if (settings.outputFormat() == QPrinter::NativeFormat)
        job->setPrinterName(settings.printerName());
    // A file name can itself change the output format (one ending in ".pdf" selects PDF), so it is
    // passed on only when there is one.
    if (!settings.outputFileName().isEmpty())
        job->setOutputFileName(settings.outputFileName());
    job->setResolution(settings.resolution());
    job->setFullPage(settings.fullPage());
    job->setPageLayout(settings.pageLayout());
    job->setCopyCount(settings.copyCount());
    job->setCollateCopies(settings.collateCopies());
    job->setColorMode(settings.colorMode());
    job->setDuplex(settings.duplex());
    job->setPageOrder(settings.pageOrder());
    job->setDocName(settings.docName());
    job->setCreator(settings.creator());
    job->setPdfVersion(settings.pdfVersion());
    job->setPrintRange(settings.printRange());
    job->setFromTo(settings.fromPage(), settings.toPage());
    // Must come after setPageLayout, which brings the settings' own orientation and would undo the
    // turn.
    if (turn)
        job->setPageOrientation(*turn);
    return job;
}

bool PrepareDefaultPrinter(QPrinter& job, const QString& documentName, QString& lastFile, QWidget* parent)
{
    // Only a job bound for a real printer, with no file name set, goes ahead without a question.
    if (job.outputFormat() != QPrinter::PdfFormat && job.outputFileName().isEmpty())
        return true;
    FileDialogRequest request;
    request.open = false;
    request.title = QStringLiteral("Print to File");
    request.defaultExtension = QStringLiteral("pdf");
    request.filter = QStringLiteral("PDF Files (*.pdf)|*.pdf||");
    request.overwritePrompt = true;
    // Another window's file is no proposal for this one: a print here would replace it.
    request.fileName = lastFile.isEmpty() ? documentName + QStringLiteral(".pdf") : lastFile;
    const QString chosen = FileDialog(request, parent);
    // On cancel both the job and lastFile are left untouched, so the next proposal is the same.
    if (chosen.isEmpty())
        return false;
    job.setOutputFileName(chosen);
    lastFile = chosen;
    return true;
}

// Affects jobs made from now on; a printer JobPrinter has already returned keeps its orientation.
void SetPrinterLandscape()
{
    ApplicationPrinter().setPageOrientation(QPageLayout::Landscape);
}

void SetPrinterPortrait()
{
    ApplicationPrinter().setPageOrientation(QPageLayout::Portrait);
}
