#include "ReportWrap.h"

namespace {

bool isReportLineBreak(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

} // namespace

QStringList WrapReportText(const QString& text, qsizetype width)
{
    const qsizetype windowSize = width + 1;
    QStringList lines;
    const qsizetype length = text.size();
    qsizetype p = 0;
    while (p < length) {
        const qsizetype window = qMin(windowSize, length - p);
        qsizetype brk = -1;
        for (qsizetype k = 0; k < window && brk < 0; ++k)
            if (isReportLineBreak(text.at(p + k)))
                brk = k;
        if (brk >= 0) {
            lines << text.mid(p, brk);
            p += brk + 1;
            if (p < length && isReportLineBreak(text.at(p)))
                ++p;
            continue;
        }
        if (length - p < width) {
            lines << text.mid(p);
            break;
        }
        const qsizetype space = text.mid(p, window).lastIndexOf(QLatin1Char(' '));
        if (space < 0) {
            lines << text.mid(p, width);
            p += width;
        } else {
            lines << text.mid(p, space);
            p += space + 1;
        }
    }
    return lines;
}
