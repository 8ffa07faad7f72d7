/*
 * Shapes stored dates and notes into the short strings the holiday card has room for. The three
 * functions are independent, keep no state and work by character counts, not by measured width.
 * Both note functions end a line at a CR or an LF, and both count the three dots of a cut text
 * into the limit.
 */
#include "HolidayCardText.h"

namespace {

constexpr int kCellLimit = 29;
constexpr int kCellCut = 26;
constexpr int kLineWindow = 70;
constexpr int kLineMax = 69;
constexpr int kThirdLineCut = 66;
constexpr int kNotesLines = 3;

bool isBreak(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

} // namespace

QString HolidayCardDate(const QString& stored)
{
    // Without this an empty date would come out as two bare slashes.
    if (stored.isEmpty())
        return QString();
    return stored.mid(8, 2) + QLatin1Char('/') + stored.mid(5, 2) + QLatin1Char('/') + stored.left(4);
}

QString HolidayCardNoteCell(const QString& note)
{
    int end = 0;
    while (end < note.size() && !isBreak(note.at(end)))
        ++end;
    const QString line = note.left(end);
    // Thirty characters become 26 plus three dots, so the cell never holds more than 29.
    return line.size() > kCellLimit ? line.left(kCellCut) + QStringLiteral("...") : line;
}

QStringList HolidayCardNotesLines(const QString& notes)
{
    QStringList lines;
    int pos = 0;
    while (pos < notes.size() && lines.size() < kNotesLines) {
        const QString window = notes.mid(pos, kLineWindow);
        int breakAt = -1;
        for (int i = 0; i < window.size(); ++i)
            if (isBreak(window.at(i))) {
                breakAt = i;
                break;
            }
        QString line;
        if (breakAt >= 0) {
            line = window.left(breakAt);
            pos += breakAt + 1;
            // A CR LF (or LF CR) pair is one break.
            if (pos < notes.size() && isBreak(notes.at(pos)))
                ++pos;
        } else if (notes.size() - pos < kLineMax) {
            line = notes.mid(pos);
            pos = int(notes.size());
        } else {
            // A blank at index 69, the last of the window, still gives a line of 69 characters, so
            // no line gets longer than that.
            const int space = int(window.lastIndexOf(QLatin1Char(' ')));
            if (space >= 0) {
                line = window.left(space);
                pos += space + 1;
            } else {
                line = window.left(kLineMax);
                pos += kLineMax;
            }
        }
        // What was left out is told by where the cutting stopped, not by the lengths of the
        // lines, which leave out the break characters and blanks skipped between them.
        if (lines.size() == kNotesLines - 1 && pos < notes.size()) {
            // Leaves room for the dots: 66 and 3 make 69.
            if (line.size() > kThirdLineCut)
                line = line.left(kThirdLineCut);
            line += QStringLiteral("...");
        }
        lines << line;
    }
    return lines;
}
