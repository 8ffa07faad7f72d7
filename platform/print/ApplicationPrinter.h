#pragma once

class QPrinter;
class QString;
class QWidget;

// The one printer of the application, made on first use: the system's default printer,
// or a PDF file when the system has no printer, so that printing, the preview and the
// export work on any machine. Its page is A4 with quarter-inch margins, set explicitly
// rather than left to the printer driver's defaults, so pages break the same everywhere.
// Report views switch its orientation for their job and back.
QPrinter& ApplicationPrinter();

// Readies the application's printer for a job that takes it without the print dialog. A
// printer that writes a file (a PDF file when the system has no printer, or the file the
// last print dialog chose) asks for the file's name first, proposing the last one, through
// the save dialog, which asks before a file is replaced: nothing is overwritten unasked.
// False when the user cancels; the job then prints nothing.
bool PrepareDefaultPrinter(const QString& documentName, QWidget* parent = nullptr);

void SetPrinterLandscape();
void SetPrinterPortrait();
