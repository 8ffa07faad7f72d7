#pragma once

#include <QByteArray>

// What the program checks of a PDF written for it (by Qt's PDF engine, by the office
// suite) before the file goes any further: that it was written to its end, and its pages.
namespace PdfFile {

// Whether the bytes are a PDF written to its end: its cross-reference table where its last
// startxref says, then the end-of-file mark. A write that failed on the way cuts or shifts
// them.
bool IsWhole(const QByteArray& bytes);

// The number of page objects the PDF holds.
int PageCount(const QByteArray& bytes);

} // namespace PdfFile
