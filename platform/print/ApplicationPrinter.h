#pragma once

#include <memory>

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
// file, paper, turn, margins, resolution, copies and page range. Every job gets a new print
// engine, so that a job that failed (a write refused, a file cut) leaves nothing behind that
// the next one meets, and a job that turns its own paper leaves the user's settings as they
// were.
std::unique_ptr<QPrinter> JobPrinter();

// Readies a job's printer for a job that takes it without the print dialog. A printer that
// writes a file (a PDF file when the system has no printer, or the file the last print
// dialog chose) asks for the file's name first, proposing the last file this road printed to
// (lastFile, which it updates) or else the document's name, through the save dialog, which
// asks before a file is replaced: nothing is overwritten unasked. False when the user
// cancels; the job then prints nothing.
bool PrepareDefaultPrinter(QPrinter& job, const QString& documentName, QString& lastFile, QWidget* parent = nullptr);

void SetPrinterLandscape();
void SetPrinterPortrait();
