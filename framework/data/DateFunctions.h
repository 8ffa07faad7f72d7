#pragma once

#include <QDate>
#include <QString>

// Dates travel through the program in three forms:
//   displayed  day/month/year as typed into the "##/##/####" date fields ("05/03/1999");
//   stored     the database's text form of a date, "1999-03-05 00:00:00", held by recordset
//              members; it sorts chronologically as text;
//   SQL        the stored form between "#" signs ("#1999-03-05 00:00:00#").
// The empty date is the empty text; the database may give it as NULL or kEmptyStoredDate.
// Day/month/year is the only order ever read: the machine's locale never decides it.

// The database's rendering of an empty date (day zero of its calendar).
inline const QString kEmptyStoredDate = QStringLiteral("1899-12-30 00:00:00");

// The first year a typed date or a date read from a file may have: an earlier one is a slip
// of the keyboard, not a date anyone means, and stored with three digits it would sort after
// every four-digit year. Older rows with such a year are still shown.
constexpr int kEarliestTypedYear = 1000;

// Checks a typed date and rewrites it in the stored form. Blanks are ignored, so a masked
// field left untouched ("  /  /    ") is the empty date and is accepted. Two-digit years
// 39-99 mean 1939-1999 and 0-38 mean 2000-2038. On failure the text is left as given and
// the result is false.
bool NormaliseDateString(QString& text);

// Whole years, months and days from one date to a later one, as a person counts them
// ("15 years, 11 months and 26 days"). All three are 0 when `to` is before `from`. Always
// returns true.
bool DateDifference(const QDate& from, const QDate& to, int& years, int& months, int& days);

// Whole years and months from a date (stored or displayed form) to today; 0 and 0 when the
// text is not a date or the date is not before today.
void GetYearsMonthsSince(const QString& date, int& years, int& months);
// The same, counting to a given day instead of today.
void GetYearsMonthsSince(const QString& date, int& years, int& months, const QDate& today);

// A stored date as a date field shows it ("05/03/1999"); a stored date with a three-digit
// year shows that year in three digits. The empty text stays empty.
QString StoredDateToDisplay(const QString& stored);

// A displayed date in the stored form. False, leaving `stored` as it was, when the text is
// not a date; the empty field gives the empty text.
bool DisplayDateToStored(const QString& displayed, QString& stored);

// A stored date as an SQL date literal ("#1999-03-05 00:00:00#"). Anything that is not a
// stored date gives NULL, which no comparison matches, so a bad value can never change what
// a statement does.
QString StoredDateToSql(const QString& stored);

// Between the stored form and QDate, for arithmetic and the calendar. A text that is not a
// stored date (the empty text included) gives an invalid QDate, and an invalid QDate the
// empty text.
QDate StoredDateToQDate(const QString& stored);
QString QDateToStoredDate(const QDate& date);

// A date column's text as a field gives it: the stored form or a typed day/month/year, with
// an optional time written with colons or with the hyphens a field's text uses. False when
// it is neither; a limit on the column reads the day the store would write.
bool ReadDateTimeText(const QString& text, QDate& day, int& hour, int& minute, int& second);
