#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class CDatabase;

// The columns a payroll export profile may name, table by table, and the forms their values
// take in a payroll file. Shared by the profile dialogs, the export and its tests.

// One table of the field list: its prefix in a profile line ("[Employee].") and the columns
// offered, in the order the list shows them.
struct PayrollFieldTable
{
    QString table;  // "Employee", "Employee2", "e-payhist", "e-jobs"
    QString prefix; // "[Employee]." ...
    QStringList columns;
};

// The four tables of the field list. Password columns are never among them: a password,
// its expiry and its attempts must not leave the system in a payroll file or its snapshot.
const std::vector<PayrollFieldTable>& PayrollFieldTables();

// The fields as the profile line dialog offers them, "[Employee].[Surname]" and so on, each
// column spelt as the data source describes it; a column the data source lacks is left out.
QStringList PayrollExportFields(CDatabase& db);

// A profile line's field split into its table (index into PayrollFieldTables) and column
// (without brackets); false for a field the list does not offer.
bool SplitPayrollField(const QString& field, int& table, QString& column);

// How a value is written, by the column's ODBC type.
enum class PayrollValueKind
{
    Bit,
    TinyInt,
    Integer,
    Real,
    Text,
    Binary,
    Date,
    Other
};
PayrollValueKind PayrollKindOf(short sqlType);

// A floating value at full precision and never with an exponent: 1500000, 123456.78, 0.01,
// 25000.5 (what "%g" wrote for values of six digits or fewer).
QString PayrollNumberText(double value);

// A stored value (as the driver reads it: NULL is a null text, dates "yyyy-mm-dd hh:mm:ss")
// in its file form without qualifiers: "Y"/"N", digits, full-precision numbers,
// "dd/mm/yyyy" with " hh-mm-ss" when the time is not midnight. An empty date, NULL or
// 30 December 1899, is empty.
QString PayrollValueText(const QString& stored, PayrollValueKind kind);

// Appends a value's file form to a line: texts and tiny integers between qualifiers.
void AppendPayrollValue(QString& line, const QString& stored, PayrollValueKind kind,
                        const QString& qualifier);
// The same with the value's file form already made (PayrollValueText), for a caller that
// compares it too.
void AppendPayrollText(QString& line, const QString& text, PayrollValueKind kind, const QString& qualifier);
