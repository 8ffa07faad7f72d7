#pragma once

#include <QString>

#include <functional>

class QWidget;

// The office suite installed on the machine (LibreOffice's soffice), run headless to turn a
// merged document into a PDF for printing. Each run has a profile of its own, so that it
// neither waits for nor disturbs an office window the user has open.
namespace OfficeSuite {

// The program, found on the PATH; empty when no office suite is installed.
QString Program();

// Asked again and again while a conversion runs: true stops it.
using Stop = std::function<bool()>;

// Converts the document into a PDF of the same name in outputFolder and answers its path;
// on failure an empty path and, in error, what the user is told (the first line of what the
// office suite said; the rest goes to the log). A PDF that is not whole, or that has fewer
// pages than the least expected, is refused. The conversion takes as long as it takes (a long
// document on a loaded machine): stop, asked every tenth of a second, ends it, the office
// program with it, and then the path and error are both empty.
QString ConvertToPdf(const QString& document, const QString& outputFolder, QString& error, int leastPages = 1,
                     const Stop& stop = {});

// The same on the window's thread: while it runs, a window over parent says that the letters
// are being converted for printing, with a Cancel that stops the conversion (then the path and
// error are both empty); every other window waits.
QString ConvertToPdfShowingProgress(QWidget* parent, const QString& document, const QString& outputFolder,
                                    QString& error, int leastPages = 1);

} // namespace OfficeSuite
