/*
 * Stores the training catalogue from literal statements, then the diary courses, then the
 * delegates' places and the actions still to do, so that each row comes after those it names.
 * Course ids 1 to 4 are fixed here and tie the later tables to the diary. Dates count from the day
 * of the run, so the completed course lies in the past and the scheduled ones ahead whenever the
 * demo is made.
 */
#include "DemoTraining.h"

#include "Database.h"

#include <QDate>
#include <QString>

namespace Demo {

namespace {

// A day counted from today, as the course diary stores it.
QString day(int fromToday)
{
    // Negative counts lie in the past. The # signs around the result make it a date literal in the
    // SQL text.
    const QDate date = QDate::currentDate().addDays(fromToday);
    return QStringLiteral("#") + date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("#");
}

} // namespace

// Takes the employees' ids to run from 1 up to the given number; places and delegate actions for
// ids above it are left out.
void addTrainingCourses(CDatabase& db, int employees)
{
    // The order counts: providers come before the courses that name them, and courses before their
    // standard actions. Days in the action rows is negative for before the course and positive for
    // after it.
    const char* const statements[] = {
        "INSERT INTO [ValidTrainingProvider] ([Provider], [Contact], [Address1], [Address2], [Postcode], "
        "[Telephone], [Email], [InUse]) VALUES ('Northgate Training', 'Helen Price', '12 Mill Lane', 'Leeds', "
        "'LS1 4AB', '0113 496 0123', 'courses@northgate.example', TRUE)",
        "INSERT INTO [ValidTrainingProvider] ([Provider], [Contact], [Address1], [Address2], [Postcode], "
        "[Telephone], [InUse]) VALUES ('Safe Hands First Aid', 'Tom Reilly', '3 Station Road', 'York', 'YO1 7HH', "
        "'01904 496 456', TRUE)",
        "INSERT INTO [ValidStandardCourse] ([CourseCode], [Description], [Internal], [Provider], [TrainerName], "
        "[Duration], [InUse]) VALUES ('FIRST-AID', 'First Aid at Work', FALSE, 'Safe Hands First Aid', "
        "'Tom Reilly', 3, TRUE)",
        "INSERT INTO [ValidStandardCourse] ([CourseCode], [Description], [Internal], [Provider], [TrainerName], "
        "[Duration], [InUse]) VALUES ('MGT-101', 'Introduction to Management', FALSE, 'Northgate Training', "
        "'Helen Price', 2, TRUE)",
        "INSERT INTO [ValidStandardCourse] ([CourseCode], [Description], [Internal], [Provider], [TrainerName], "
        "[Duration], [InUse]) VALUES ('INDUCT', 'Company Induction', TRUE, ' ', 'Personnel Department', 0.5, "
        "TRUE)",
        "INSERT INTO [StandardCourse_CourseAction] ([StandardCourseActionID], [CourseCode], [CourseAction], "
        "[Days]) VALUES (1, 'FIRST-AID', 'Book Venue', -10), (2, 'FIRST-AID', 'Order Materials', -5), "
        "(3, 'FIRST-AID', 'Collect Evaluations', 2), (4, 'MGT-101', 'Confirm Trainer', -5)",
        "INSERT INTO [StandardCourse_DelegateAction] ([StandardDelegateActionID], [CourseCode], [DelegateAction], "
        "[Days]) VALUES (1, 'FIRST-AID', 'Send Confirmation', -5), (2, 'FIRST-AID', 'Update Training Record', 1), "
        "(3, 'MGT-101', 'Send Pre-course Work', -3)",
    };
    for (const char* sql : statements)
        db.ExecuteSQL(QString::fromLatin1(sql));

    struct Course
    {
        long id;
        const char* code;
        const char* description;
        int start; // days from today
        int end;
        double duration;
        const char* status;
        const char* type;
        int maximum;
    };
    // Start and end both count as course days, so 30 to 32 matches a duration of 3. EXPO is a
    // conference whose code is not in the catalogue above. The completed FIRST-AID course gives
    // its delegates the completed places that the training needs look for.
    static const Course kCourses[] = {
        {1, "FIRST-AID", "First Aid at Work", -60, -58, 3, "Completed", "Standard", 12},
        {2, "FIRST-AID", "First Aid at Work", 30, 32, 3, "Scheduled", "Standard", 12},
        {3, "MGT-101", "Introduction to Management", 45, 46, 2, "Scheduled", "Standard", 8},
        {4, "EXPO", "Personnel Management Exhibition", 20, 20, 1, "Cancelled", "Conference", 0},
    };
    // Each arg call fills the lowest markers still open, so the calls must follow the numbering:
    // the id is %1, the four texts %2 to %5, then the duration, the maximum, and the status and
    // type as %8 and %9.
    for (const Course& c : kCourses)
        db.ExecuteSQL(QStringLiteral("INSERT INTO [DiariedCourse] ([DiariedCourseID], [CourseCode], [Description], "
                                     "[StartDate], [EndDate], [Duration], [Internal], [Provider], [MaximumPlaces], "
                                     "[MinimumPlaces], [Status], [Type]) VALUES (%1, '%2', '%3', %4, %5, %6, FALSE, "
                                     "'Northgate Training', %7, 0, '%8', '%9')")
                          .arg(c.id)
                          .arg(QLatin1String(c.code), QLatin1String(c.description), day(c.start), day(c.end))
                          .arg(c.duration)
                          .arg(c.maximum)
                          .arg(QLatin1String(c.status), QLatin1String(c.type)));

    // Places: the first employees on the completed course and the coming ones.
    struct Place
    {
        long course;
        int employee;
        const char* status;
    };
    static const Place kPlaces[] = {
        {1, 1, "Completed"}, {1, 2, "Completed"}, {2, 3, "Scheduled"},
        {2, 4, "Scheduled"}, {3, 1, "Scheduled"}, {4, 2, "Cancelled"},
    };
    // A small company gets only the places its employees can fill: with two employees the places
    // of 3 and 4 drop out and four remain.
    for (const Place& p : kPlaces)
        if (p.employee <= employees)
            db.ExecuteSQL(QStringLiteral("INSERT INTO [DelegatePlace] ([DiariedCourseID], [EmployeeID], [Status]) "
                                         "VALUES (%1, %2, '%3')")
                              .arg(p.course)
                              .arg(p.employee)
                              .arg(QLatin1String(p.status)));
    // The dates are worked out by hand from the catalogue's Days, with five days taken as a
    // calendar week. Course 2 starts on day 30, so Book Venue at -10 falls on day 16 and Order
    // Materials at -5 on day 23. Course 3 starts on day 45, so Confirm Trainer at -5 falls on day
    // 38. A change to a course's start must be carried over here.
    db.ExecuteSQL(QStringLiteral("INSERT INTO [DiariedCourse_CourseAction] ([DiariedCourseActionID], "
                                 "[DiariedCourseID], [Closed], [ActionDate], [CourseAction]) VALUES "
                                 "(0, 2, TRUE, %1, 'Book Venue'), (1, 2, FALSE, %2, 'Order Materials'), "
                                 "(2, 3, FALSE, %3, 'Confirm Trainer')")
                      .arg(day(16), day(23), day(38)));
    // This action belongs to employee 3's place on course 2, which exists only when there are at
    // least three employees. Day 23 again is a week before the course starts.
    if (employees >= 3)
        db.ExecuteSQL(QStringLiteral("INSERT INTO [DelegatePlace_DelegateAction] ([DelegateActionID], "
                                     "[DiariedCourseID], [EmployeeID], [Closed], [ActionDate], [DelegateAction]) "
                                     "VALUES (0, 2, 3, FALSE, %1, 'Send Confirmation')")
                          .arg(day(23)));
}

} // namespace Demo
