#pragma once

class QPrinter;

// The one printer of the application, made on first use: the system's default printer,
// or a PDF file when the system has no printer, so that printing, the preview and the
// export work on any machine. Its page is A4 with quarter-inch margins, set explicitly
// rather than left to the printer driver's defaults, so pages break the same everywhere.
// Report views switch its orientation for their job and back.
QPrinter& ApplicationPrinter();

void SetPrinterLandscape();
void SetPrinterPortrait();
