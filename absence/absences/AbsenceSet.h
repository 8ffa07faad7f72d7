#pragma once

#include "BaseSet.h"
#include "LongBinary.h"

#include <QHash>

// An employee's absences ([e-absence]), one row per absence keyed by the employee and its
// first day. An open-ended absence (still running) has [OpenEnded] set and, as its last day,
// the later of its first day and the day it was saved. Dates are stored text.
class CAbsenceSet : public CBaseSet
{
public:
    explicit CAbsenceSet(CDatabase* database = nullptr);

    long m_empid = 0;
    QString m_datefrom;
    QString m_dateto;
    double m_noofdays = 0;
    QString m_absreason;
    CLongBinary m_commentsColumn;
    QString m_comments;
    bool m_OpenEnded = false;

    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};

// Ends the employee's open-ended absence on endDate (stored form), counting its working
// days; nothing when he has none. On the shared connection, so that the caller's open
// transaction includes it; a database error is thrown to that caller (CDBException).
void CloseOpenEndedAbsence(long empid, const QString& endDate);

// Whether the employee has an open-ended absence begun by the end of the coming `days` days,
// asked for a date (stored form) from now to then; false for a date outside that window or
// one that is not a date. Used before booking a holiday or a course on that date.
bool HasOpenEndedAbsenceWithin(long empid, const QString& date, int days);

// The first day (stored form) of the employee's first holiday that starts between today and
// the end of the warning period of the system parameters, or is under way today; empty when
// there is none. CoursesWithinWarning: the same for his places on diaried courses, whatever
// the place's status. They read on the shared connection.
QString HolidaysWithinWarning(long empid);
QString CoursesWithinWarning(long empid);
// The same for every employee away on an open-ended absence, by employee id, for `days` of
// warning, in one query each, on a connection of the caller's own (a worker thread's): a
// database error is thrown (CDBException), never shown.
QHash<long, QString> AbsenteesHolidaysWithinWarning(CDatabase& database, int days);
QHash<long, QString> AbsenteesCoursesWithinWarning(CDatabase& database, int days);
