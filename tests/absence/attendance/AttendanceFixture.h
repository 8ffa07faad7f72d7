#pragma once

#include "DateFunctions.h"
#include "EARCalendar.h"
#include "EmployeeFixture.h"
#include "ProfileSet.h"

#include <QImage>

// A small employee history for the attendance record: employee 7 with a holiday, an
// absence and a course that overlap two by two, a start date on a holiday day and a leaving
// date on a course day; the signed-in user "TU" sees every department and location.
struct AttendanceFixture : EmployeeFixture
{
    std::shared_ptr<CProfileSet> profile = std::make_shared<CProfileSet>();

    explicit AttendanceFixture(const QString& initials = QStringLiteral("TU")) { signIn(initials); }
    // On a database made already, which another connection of the test may change.
    AttendanceFixture(const QString& initials, const QString& connect) : EmployeeFixture(connect) { signIn(initials); }

    void signIn(const QString& initials)
    {
        app->SetUserInitials(initials);
        app->SetUserProfile(profile);
        exec(QStringLiteral("INSERT INTO [v-deptlocover] ([Initials], [DeptCode], [LocCode]) "
                            "VALUES ('%1', '<<ALL>>', '<<ALL>>')")
                 .arg(QString(initials).replace(QLatin1Char('\''), QStringLiteral("''"))));
    }

    void employee(long empid, const char* first, const char* surname, int level = 5, const char* dept = "SALES")
    {
        exec(QStringLiteral("INSERT INTO [Employee] ([empid], [Firstname], [Surname], [SecLevel], [DeptCode], "
                            "[dateemploy], [left], [dateleft]) VALUES (%1, '%2', '%3', %4, '%5', #2001-03-05#, TRUE, "
                            "#2001-03-16#)")
                 .arg(empid)
                 .arg(QLatin1String(first), QLatin1String(surname))
                 .arg(level)
                 .arg(QLatin1String(dept)));
    }
    void history(long empid)
    {
        exec(QStringLiteral("INSERT INTO [e-hols] ([empid], [Profile], [YearNo], [StartDate], [EndDate]) "
                            "VALUES (%1, 'P', '2001', #2001-03-05#, #2001-03-09#)")
                 .arg(empid));
        exec(QStringLiteral("INSERT INTO [e-absence] ([empid], [datefrom], [dateto], [absreason]) "
                            "VALUES (%1, #2001-03-08#, #2001-03-13#, 'SICK')")
                 .arg(empid));
        exec(QStringLiteral("INSERT INTO [DiariedCourse] ([DiariedCourseID], [CourseCode], [StartDate], [EndDate]) "
                            "VALUES (%1, 'FIRSTAID', #2001-03-12#, #2001-03-16#)")
                 .arg(empid));
        exec(QStringLiteral("INSERT INTO [DelegatePlace] ([DiariedCourseID], [EmployeeID], [Status]) "
                            "VALUES (%1, %1, 'Cancelled')")
                 .arg(empid));
    }

    // The days the tests look at: holiday only, holiday and absence, absence only, absence and
    // course, course only, the start date, the leaving date.
    static QList<QDate> days()
    {
        return {QDate(2001, 3, 6),  QDate(2001, 3, 8),  QDate(2001, 3, 10), QDate(2001, 3, 12),
                QDate(2001, 3, 14), QDate(2001, 3, 5), QDate(2001, 3, 16)};
    }

    // What each of those days shows, a letter per colour (Yellow, Red, Cyan, Green, White
    // for a plain day, ? for anything else), read from the calendar's picture.
    static QString colours(CEARCalendar* calendar)
    {
        if (calendar->width() < 50)
            calendar->resize(calendar->sizeHint());
        const QImage picture = calendar->grab().toImage();
        QString letters;
        for (const QDate& day : days()) {
            const QRect cell = calendar->GetDayRect(day);
            const QColor c = picture.pixelColor(cell.topLeft() + QPoint(2, 2));
            const auto is = [&](int r, int g, int b) { return c == QColor(r, g, b); };
            letters += is(255, 255, 0)   ? QLatin1Char('Y')
                       : is(255, 0, 0)   ? QLatin1Char('R')
                       : is(0, 255, 255) ? QLatin1Char('C')
                       : is(0, 255, 0)   ? QLatin1Char('G')
                       : c == calendar->palette().color(QPalette::Base) ? QLatin1Char('W')
                                                                        : QLatin1Char('?');
        }
        return letters;
    }
};
