#include "ReportWrap.h"

#include "ReportFile.h"
#include "ReportFonts.h"
#include "ReportRenderer.h"

#include <limits>
#include <vector>

namespace {

bool isReportLineBreak(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// The drawn width a wrapped line may take: from the column of its "^" cell to the right
// margin of the page being written. Unlimited when no report is being written or its page
// width is not known.
class DrawnRoom
{
public:
    DrawnRoom()
    {
        const CReportFile* file = CReportFile::Writing();
        if (!file || file->GetPageWidth() <= 0)
            return;
        // A report wraps row after row under the same headings: the room is measured once
        // for them.
        thread_local QStringList measuredHeadings;
        thread_local int measuredWidth = 0;
        thread_local int measuredRoom = Unlimited;
        const QStringList headings = file->HeadingsInUse();
        if (headings != measuredHeadings || file->GetPageWidth() != measuredWidth) {
            // A block may run on to a later page: the room is the narrower of the current
            // heading's and the restart block's. A page without a heading draws from the margin.
            int start = 1;
            for (const QString& heading : headings) {
                const std::vector<int> columns = CReportRenderer::ColumnStarts(heading, fonts());
                if (columns.size() > WrappedCell)
                    start = qMax(start, columns[WrappedCell]);
            }
            measuredHeadings = headings;
            measuredWidth = file->GetPageWidth();
            measuredRoom = measuredWidth - start;
        }
        m_room = measuredRoom;
    }

    bool fits(QStringView line) const
    {
        return m_room == Unlimited || fonts().m_fontBody.GetTextWidth(line.toString()) <= m_room;
    }

    // The most characters from the start of the text that fit, at least one.
    qsizetype fitting(QStringView text) const
    {
        qsizetype fits = 1;
        qsizetype tooLong = text.size();
        while (tooLong - fits > 1) {
            const qsizetype middle = (fits + tooLong) / 2;
            if (this->fits(text.left(middle)))
                fits = middle;
            else
                tooLong = middle;
        }
        if (text.at(fits - 1).isHighSurrogate())
            fits += fits > 1 ? -1 : 1;
        return fits;
    }

private:
    // The writers put a wrapped line in a row's second cell, after an empty first one.
    static constexpr size_t WrappedCell = 1;
    static constexpr int Unlimited = std::numeric_limits<int>::max();

    // The report fonts, made once for the thread: every wrapped row would make them again.
    static CReportFonts& fonts()
    {
        thread_local CReportFonts made;
        return made;
    }

    int m_room = Unlimited;
};

} // namespace

QStringList WrapReportText(const QString& text, qsizetype width)
{
    const DrawnRoom room;
    const qsizetype windowSize = width + 1;
    QStringList lines;
    const qsizetype length = text.size();
    qsizetype p = 0;
    // A line of the characters from p, and where the next one starts.
    const auto take = [&](qsizetype count, qsizetype next) {
        const QStringView line = QStringView(text).mid(p, count);
        if (room.fits(line)) {
            lines << line.toString();
            p = next;
            return;
        }
        const qsizetype fits = room.fitting(line);
        const qsizetype space = QStringView(text).mid(p, fits + 1).lastIndexOf(QLatin1Char(' '));
        if (space > 0) {
            lines << text.mid(p, space);
            p += space + 1;
        } else {
            lines << text.mid(p, fits);
            p += fits;
        }
    };
    while (p < length) {
        const qsizetype window = qMin(windowSize, length - p);
        qsizetype brk = -1;
        for (qsizetype k = 0; k < window && brk < 0; ++k)
            if (isReportLineBreak(text.at(p + k)))
                brk = k;
        if (brk >= 0) {
            qsizetype next = p + brk + 1;
            if (next < length && isReportLineBreak(text.at(next)))
                ++next;
            take(brk, next);
            continue;
        }
        if (length - p < width) {
            take(length - p, length);
            continue;
        }
        const qsizetype space = QStringView(text).mid(p, window).lastIndexOf(QLatin1Char(' '));
        if (space < 0)
            take(width, p + width);
        else
            take(space, p + space + 1);
    }
    return lines;
}
