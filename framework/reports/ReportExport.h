#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// Turns a report file into a text file for a spreadsheet: one line per report line, its
// cells separated by tabs or commas, texts in double quotes and numbers without. The page
// breaks of the report go, with the two title lines after each; what else a page repeats
// (its spacing and heading) stays, headings only when column titles are asked for.
class CReportExport
{
public:
    enum Result
    {
        Exported,
        CannotOpenReport,
        CannotOpenDestination,
        CannotWriteDestination
    };

    CReportExport(QChar separator, bool includeColumnTitles, bool includeSelectionCriteria);

    // Writes the destination whole or not at all; when it cannot, reason (when given)
    // receives the file and the system's reason. Run as a report's work (CReportWork), it
    // shows its progress by the report's pages (pages: their count, 0 when not known) and
    // stops at the next page once the user has cancelled, the destination as it was.
    Result Export(const QString& reportPath, const QString& destinationPath, QString* reason = nullptr,
                  int pages = 0) const;

    // One line of the report, without its line break, as the export writes it; nothing
    // for a line the export leaves out (page breaks, and headings or criteria when they
    // are not included).
    std::optional<QString> ExportLine(QStringView line) const;

private:
    QChar m_separator;
    bool m_bIncludeColumnTitles;
    bool m_bIncludeSelectionCriteria;
};
