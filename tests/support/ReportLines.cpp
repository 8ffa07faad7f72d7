/*
 * Cuts the wanted lines into runs at each "..." and looks for every run at its earliest place
 * after the one before. With A, "...", C wanted of A, B, C, the run A matches at 0, and C is
 * sought from 1 and found at 2.
 */
#include "ReportLines.h"

bool HasLines(const QString& text, const QStringList& lines, QString& missing)
{
    const QStringList got = text.split(QLatin1Char('\n'));
    qsizetype from = 0;
    for (qsizetype first = 0; first < lines.size();) {
        qsizetype end = lines.indexOf(QStringLiteral("..."), first);
        if (end < 0)
            end = lines.size();
        const QStringList run = lines.mid(first, end - first);
        qsizetype at = from;
        for (; at + run.size() <= got.size(); ++at)
            if (got.mid(at, run.size()) == run)
                break;
        // The loop ran out of room without a match; an empty run matches at once.
        if (at + run.size() > got.size()) {
            // Name the run's first line the text lacks from there, else the run as a whole.
            QString line = run.value(0);
            for (const QString& wanted : run)
                if (!got.mid(from).contains(wanted)) {
                    line = wanted;
                    break;
                }
            missing = QStringLiteral("the report lacks, from its line %1, the line\n  %2\nin the run\n  %3")
                          .arg(from + 1)
                          .arg(line, run.join(QStringLiteral("\n  ")));
            return false;
        }
        // Moves past the matched lines, so none serves two runs.
        from = at + run.size();
        first = end + 1;
    }
    return true;
}
