#include "ApplicationPrinter.h"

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

void SetPrinterLandscape()
{
    ApplicationPrinter().setPageOrientation(QPageLayout::Landscape);
}

void SetPrinterPortrait()
{
    ApplicationPrinter().setPageOrientation(QPageLayout::Portrait);
}
