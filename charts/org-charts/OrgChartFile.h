#pragma once

#include "SavedFile.h"

#include <QString>

#include <optional>

class QWidget;

// What the two organisation-chart exports share: the save dialog, the file written as text
// lines ending in a carriage return and a line feed, whole or not at all, and the closing
// message.
class COrgChartFile
{
public:
    // Asks for the file (title as given, comma-delimited text), offering the chart's name;
    // empty when cancelled.
    static QString AskDestination(const QString& title, const QString& chart, QWidget* parent);
    // Opens the file anew; shows "Cannot open export destination file." and the system's
    // reason when it cannot.
    bool Open(const QString& path);
    void Write(const QString& text);
    void EndLine() { Write(QStringLiteral("\r\n")); }
    // Puts the written file in its place, or, when a step of the export failed, drops it.
    // False when the export failed or the file could not be written (shown, with the
    // system's reason).
    bool Close(bool failed);

    // Shows the completion message unless a step failed, and after it a note of the
    // reporting cycles found (texts of the lines cut).
    static void Finish(bool failed, const QString& done, const QStringList& cycles);

private:
    std::optional<CSavedFile> m_file;
};
