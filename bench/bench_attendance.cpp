// Drawing the attendance record's year view with every day of the year marked (the four
// styles in turn, as a busy employee's holidays, absences, courses and dates would be)
// against drawing the same calendar empty. Each figure is the best of several runs of a
// full repaint into an image of the calendar's size on the form.

#include "BenchRun.h"
#include "EARYear.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>

namespace bench_attendance {
namespace {

const int kRuns = BenchRun::Runs(20);

double timedPaint(CEARYear& year)
{
    QImage image(year.size(), QImage::Format_RGB32);
    double best = 1e300;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        year.render(&image);
        best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
    }
    return best;
}

} // namespace

int run(int argc, char** argv)
{
    QApplication app(argc, argv);
    CEARYear year;
    year.resize(546, 442); // its place on the form
    year.SetYear(2024);
    year.SetCaption(QStringLiteral("Ann Lee"));
    const double empty = timedPaint(year);

    const QStringList& styles = CEARCalendar::StyleNames();
    const QColor colours[] = {QColor(255, 255, 0), QColor(255, 0, 0), QColor(0, 255, 255), QColor(0, 255, 0)};
    for (int i = 0; i < styles.size(); ++i) {
        year.SetStyleColour(styles[i], colours[i]);
        year.SetStyleFont(styles[i], QStringLiteral("Small Fonts"), 6.75, i == 3);
    }
    int marked = 0;
    for (QDate day(2024, 1, 1); day.year() == 2024; day = day.addDays(1), ++marked)
        year.SetDayStyle(day, styles[(day.dayOfYear() / 5) % styles.size()]);
    const double full = timedPaint(year);

    std::printf("attendance drawing the year view: empty %6.2f ms, %d days marked %6.2f ms (goal < 50 ms), "
                "ratio %.2f (goal <= 2)\n",
                empty, marked, full, full / empty);
    return BenchRun::Exit(full < 50 && full / empty <= 2);
}

} // namespace bench_attendance
