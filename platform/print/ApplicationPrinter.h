#pragma once

#include <QPageLayout>
#include <memory>
#include <optional>

class QPrinter;
class QString;
class QWidget;

// The application's printer settings, made on first use: the system's default printer, or a
// PDF file when the system has no printer, so that printing, the preview and the export work
// on any machine. Its page is A4 with quarter-inch margins, set explicitly rather than left to
// the printer driver's defaults, so pages break the same everywhere. Print Setup and the print
// dialog change it; the preview and the report files lay their pages out on it. It draws no
// job itself: each job draws on a printer of its own (JobPrinter).
QPrinter& ApplicationPrinter();

// A printer for one job, set as the application's printer is at this moment: printer or
// file, paper, turn, margins, resolution, copies and page range; turned when a turn is given
// (a view that prints across or upright whatever the user set). Every job and every preview
// gets a new print engine, so that a job that failed (a write refused, a file cut) leaves
// nothing behind that the next one meets, and a job's turn is its own: the user's settings
// are never turned for it and so never need giving back.
std::unique_ptr<QPrinter> JobPrinter(std::optional<QPageLayout::Orientation> turn = {});

// Readies a job's printer for a job that takes it without the print dialog. A printer that
// writes a file (a PDF file when the system has no printer, or the file the last print
// dialog chose) asks for the file's name first, proposing the last file this road printed to
// (lastFile, which it updates) or else the document's name, through the save dialog, which
// asks before a file is replaced: nothing is overwritten unasked. False when the user
// cancels; the job then prints nothing.
bool PrepareDefaultPrinter(QPrinter& job, const QString& documentName, QString& lastFile, QWidget* parent = nullptr);

// The user's own turn of the settings, for the application object; no print or preview turns
// the settings (a view's turn is its job's, JobPrinter).
void SetPrinterLandscape();
void SetPrinterPortrait();
