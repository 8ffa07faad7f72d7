#include "ApplicationPrinter.h"

#include "CommonDialogs.h"

#include <QCoreApplication>
#include <QMarginsF>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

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
        qAddPostRoutine(release);
    }
    return *instance();
}

bool PrepareDefaultPrinter(const QString& documentName, QWidget* parent)
{
    QPrinter& printer = ApplicationPrinter();
    if (printer.outputFormat() != QPrinter::PdfFormat && printer.outputFileName().isEmpty())
        return true;
    FileDialogRequest request;
    request.open = false;
    request.title = QStringLiteral("Print to File");
    request.defaultExtension = QStringLiteral("pdf");
    request.filter = QStringLiteral("PDF Files (*.pdf)|*.pdf||");
    request.overwritePrompt = true;
    request.fileName = printer.outputFileName();
    if (request.fileName.isEmpty())
        request.fileName = documentName + QStringLiteral(".pdf");
    const QString chosen = FileDialog(request, parent);
    if (chosen.isEmpty())
        return false;
    printer.setOutputFileName(chosen);
    return true;
}

void SetPrinterLandscape()
{
    ApplicationPrinter().setPageOrientation(QPageLayout::Landscape);
}

void SetPrinterPortrait()
{
    ApplicationPrinter().setPageOrientation(QPageLayout::Portrait);
}
