#pragma once

#include <QString>

// The office suite installed on the machine (LibreOffice's soffice), run headless to turn a
// merged document into a PDF for printing. Each run has a profile of its own, so that it
// neither waits for nor disturbs an office window the user has open.
namespace OfficeSuite {

// The program, found on the PATH; empty when no office suite is installed.
QString Program();

// Converts the document into a PDF of the same name in outputFolder and answers its path;
// on failure an empty path and, in error, what the user is told (the first line of what the
// office suite said; the rest goes to the log). A PDF that is not whole, or that has fewer
// pages than the least expected, is refused.
QString ConvertToPdf(const QString& document, const QString& outputFolder, QString& error, int leastPages = 1);

} // namespace OfficeSuite
