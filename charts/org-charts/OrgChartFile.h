#pragma once

#include <QFile>
#include <QString>

class QWidget;

// What the two organisation-chart exports share: the save dialog, the file written as text
// lines ending in a carriage return and a line feed, and the closing message.
class COrgChartFile
{
public:
    // Asks for the file (title as given, comma-delimited text); empty when cancelled.
    static QString AskDestination(const QString& title, QWidget* parent);
    // Opens the file anew; shows "Cannot open export destination file." when it cannot.
    bool Open(const QString& path);
    void Write(const QString& text);
    void EndLine() { Write(QStringLiteral("\r\n")); }
    void Close() { m_file.close(); }

    // Shows the completion message unless a step failed, and after it a note of the
    // reporting cycles found (texts of the lines cut).
    static void Finish(bool failed, const QString& done, const QStringList& cycles);

private:
    QFile m_file;
};
