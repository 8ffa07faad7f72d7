#pragma once

#include <QByteArray>

class QIODevice;

// What the program checks of a PDF written for it (by Qt's PDF engine, by the office
// suite) before the file goes any further: that it was written to its end, and its pages.
namespace PdfFile {

// Whether the bytes are a PDF written to its end: its cross-reference table where its last
// startxref says, then the end-of-file mark. A write that failed on the way cuts or shifts
// them.
bool IsWhole(const QByteArray& bytes);
// The same of a file open for reading, read only where the check looks: its start, its last
// lines and the table.
bool IsWhole(QIODevice& device);

// The number of page objects the PDF holds.
int PageCount(const QByteArray& bytes);

} // namespace PdfFile
