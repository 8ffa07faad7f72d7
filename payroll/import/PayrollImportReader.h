#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

// Reading a payroll import file: its lines, the line's type and payroll number, and the
// fields after them. Pure text work, no database: the import and its fuzz test share it.

// Result codes of a line (0 applied; the texts are strings 170 to 181).
enum PayrollImportCode : int
{
    PayImportApplied = 0,
    PayImportNoIdentifier = 1,
    PayImportNoPayrollNumber = 2,
    PayImportBadData = 3,
    PayImportPayrollExists = 4,
    PayImportNoEmployee = 5,
    PayImportNotInPayroll = 6,
    PayImportNotDeleted = 7,
    PayImportTooShort = 8,
    PayImportNoSalary = 9,
    PayImportNoJob = 10,
    PayImportNotLeaver = 11,
    PayImportBadQualifier = 12,
    // Each piece of a line longer than 4095 characters: a piece may look like a line of its
    // own, and applying it would store what the payroll never wrote.
    PayImportLineCut = 13,
    // An N line whose payroll number an employee holds who is stored as the line gives him
    // (his rows, his pay row and his job row): a line an earlier run of the file applied
    // before it stopped. Nothing is written, and nothing is added twice.
    PayImportAlreadyImported = 14,
    // A line after the point where a run stopped or was cancelled: not looked at, nothing
    // of it stored; the same file run again imports it.
    PayImportNotReached = 15,
};

// The lines of a file: each ends at a carriage return, a line feed or the two together, a
// last line needs none, and a line longer than 4095 characters goes on as the next line;
// cut, when given, is told for each piece whether it is a piece of such a line. A line that
// is not UTF-8 is read as Windows-1252, as Windows payroll programs write it (Latin-1 with
// its quotes, dashes and euro sign), so no byte is lost or refused.
QStringList SplitPayrollImportLines(const QByteArray& data, QList<bool>* cut = nullptr);

// A line's type, payroll number and the rest of its fields, or the code it is refused with.
struct PayrollImportLine
{
    int code = PayImportApplied;
    QChar type;
    QString payrollNumber;
    QString rest; // the fields after the payroll number, each followed by a comma
};
PayrollImportLine ReadPayrollImportLine(const QString& line, const QString& qualifier);

// Cuts the next field off the front of the rest of a line (every field ends with a comma).
// With a qualifier a field that starts with it runs to the qualifier before a comma and may
// hold commas; only those enclosing qualifiers are taken off, so an unenclosed value stays
// whole. False when no comma is left.
bool ExtractImportField(QString& value, QString& rest, const QString& qualifier);
