/*
 * Keeps the fixed list of columns a payroll file may hold and turns stored database values into
 * the text written there. The list serves both ways: PayrollExportFields joins table and column
 * into bracketed names, and SplitPayrollField takes such a name apart again. For a value,
 * PayrollKindOf first maps the column's ODBC type to a kind; that same kind then picks the
 * conversion in PayrollValueText and the quoting in AppendPayrollText. Nothing but the list is
 * kept between calls.
 */
#include "PayrollFields.h"

#include "Database.h"
#include "OdbcStatement.h"

#include <QDate>
#include <QLocale>
#include <QSet>
#include <sqlext.h>

#include <cmath>

namespace {

// Both ends are included: the stem "UserDefChar" with 1 and 10 gives UserDefChar1 to
// UserDefChar10, without leading zeros.
QStringList PayrollNumbered(const char* stem, int from, int to)
{
    QStringList names;
    for (int i = from; i <= to; ++i)
        names << QLatin1String(stem) + QString::number(i);
    return names;
}

std::vector<PayrollFieldTable> MakePayrollFieldTables()
{
    // The adjacent literals join into one string before the split, so the end of a literal is not
    // the end of a column: "Middle " and "Names" make the single column "Middle Names". Nothing is
    // trimmed, so a space added beside a comma would become part of the name and stop it matching
    // the data source's column.
    QStringList employee =
        QStringLiteral(
            "empid,Surname,Firstname,Middle "
            "Names,title,dob,status,sex,NIno,Nochild,disabled,regdisno,nationality,"
            "ethnic,religion,drivlic,licno,carown,Carregno,homeadd1,homeadd2,homeadd3,homeadd4,homeadd5,"
            "homepost,"
            "homephone,homeemail,hometype,dateemploy,left,dateleft,leavereas,reemploy,employtype,holdays,"
            "howrecruit,"
            "recruit "
            "cost,intextno,coemail,pensche,pendateelig,pendatejoin,phi,phidetails,cocar,cocarreg,cocarmake,"
            "perspetrol,paidbonus,prp,portphone,portno,commissiondets,otherbens,bankname,bankadd1,bankadd2,"
            "bankadd3,"
            "bankadd4,bankpost,banksort,bankacc,nok1name,nok1rel,nok1address1,nok1address2,nok1address3,"
            "nok1address4,"
            "nok1post,nok1homeph,nok1workph,nok2name,nok2rel,nok2address1,nok2address2,nok2address3,"
            "nok2address4,"
            "nok2post,nok2homeph,nok2workph,picFileName,LocCode,DeptCode,SecLevel,ReportsTo,FixedTermEndDate,"
            "PayrollNo,"
            "PayrollSystem,WDSunday,WDMonday,WDTuesday,WDWednesday,WDThursday,WDFriday,WDSaturday,KnownAs,"
            "BankAccountName,DoctorsName,SurgeryAddress1,SurgeryAddress2,SurgeryTelephone,Initials")
            .split(QLatin1Char(','));
    employee << PayrollNumbered("UserDefChar", 1, 10) << PayrollNumbered("UserDefNumber", 1, 5)
             << QStringLiteral("SurgeryTelephone2") << QStringLiteral("PayrollID")
             << QStringLiteral("IncludeInPayroll") << QStringLiteral("HolProfile");
    QStringList employee2{QStringLiteral("SurgeryAddress3"), QStringLiteral("SurgeryPostcode")};
    employee2 << PayrollNumbered("UserDefChar", 11, 20) << PayrollNumbered("UserDefNumber", 6, 10);
    QStringList pay =
        QStringLiteral("empid,datefrom,dateto,pay,period,notes,changereason,gradecode").split(u',');
    pay << PayrollNumbered("userdefchar", 1, 10) << PayrollNumbered("userdefnumber", 1, 5);
    QStringList jobs =
        QStringLiteral("empid,datefrom,dateto,position,notes,changereason,salaryband,shift,hoursperweek")
            .split(u',');
    jobs << PayrollNumbered("userdefchar", 1, 10) << PayrollNumbered("userdefnumber", 1, 5);
    // The order here is the table index that SplitPayrollField hands out, so a table put in the
    // middle shifts the index of those after it.
    return {{QStringLiteral("Employee"), QStringLiteral("[Employee]."), employee},
            {QStringLiteral("Employee2"), QStringLiteral("[Employee2]."), employee2},
            {QStringLiteral("e-payhist"), QStringLiteral("[e-payhist]."), pay},
            {QStringLiteral("e-jobs"), QStringLiteral("[e-jobs]."), jobs}};
}

} // namespace

// Built on the first call and then shared, so references and indexes into the list stay good while
// the program runs.
const std::vector<PayrollFieldTable>& PayrollFieldTables()
{
    static const std::vector<PayrollFieldTable> tables = MakePayrollFieldTables();
    return tables;
}

QStringList PayrollExportFields(CDatabase& db)
{
    QStringList fields;
    for (const PayrollFieldTable& table : PayrollFieldTables()) {
        // Keyed by the lower-case name, so the list's spelling need not match the data source's:
        // where that describes "surname", the field offered is "[Employee].[surname]".
        QHash<QString, QString> described;
        for (const CDatabase::ColumnInfo& column : db.GetColumns(table.table))
            described.insert(column.name.toLower(), column.name);
        for (const QString& column : table.columns) {
            const QString name = described.value(column.toLower());
            if (!name.isEmpty())
                fields << table.prefix + QLatin1Char('[') + name + QLatin1Char(']');
        }
    }
    return fields;
}

bool SplitPayrollField(const QString& field, int& table, QString& column)
{
    const auto& tables = PayrollFieldTables();
    for (int i = 0; i < int(tables.size()); ++i) {
        // The prefix includes the closing bracket and the dot, so "[Employee2].[x]" does not match
        // "[Employee]." and one table at most can fit. That is why a column that fails below
        // returns false at once instead of trying the next table.
        const QString& prefix = tables[i].prefix;
        if (!field.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        QString rest = field.mid(prefix.size());
        // Three characters are the least that leave a name between the brackets, so "[]" is
        // refused.
        if (rest.size() < 3 || !rest.startsWith(u'[') || !rest.endsWith(u']'))
            return false;
        rest = rest.mid(1, rest.size() - 2);
        for (const QString& offered : tables[i].columns)
            if (offered.compare(rest, Qt::CaseInsensitive) == 0) {
                // The list's own spelling is handed back: "[employee].[SURNAME]" gives table 0 and
                // "Surname". Both outputs are written only here and keep their earlier values when
                // the result is false.
                table = i;
                column = offered;
                return true;
            }
        return false;
    }
    return false;
}

PayrollValueKind PayrollKindOf(short sqlType)
{
    switch (sqlType) {
    case SQL_BIT:
        return PayrollValueKind::Bit;
    case SQL_TINYINT:
        return PayrollValueKind::TinyInt;
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIGINT:
        return PayrollValueKind::Integer;
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return PayrollValueKind::Real;
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_LONGVARCHAR:
    case SQL_WCHAR:
    case SQL_WVARCHAR:
    case SQL_WLONGVARCHAR:
    // Exact decimals go as text, so the digits the driver delivered are written unchanged instead
    // of passing through a double. Being Text, they also get the qualifiers.
    case SQL_NUMERIC:
    case SQL_DECIMAL:
    case SQL_LONGVARBINARY:
        return PayrollValueKind::Text;
    // These have no file form: PayrollValueText gives an empty text for them, yet
    // AppendPayrollText still writes the pair of qualifiers.
    case SQL_BINARY:
    case SQL_VARBINARY:
        return PayrollValueKind::Binary;
    case SQL_DATE:
    case SQL_TIME:
    case SQL_TIMESTAMP:
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIME:
    case SQL_TYPE_TIMESTAMP:
        return PayrollValueKind::Date;
    default:
        return PayrollValueKind::Other;
    }
}

QString PayrollNumberText(double value)
{
    // Infinity and NaN have no plain digits and become an empty text.
    if (!std::isfinite(value))
        return QString();
    // Negative zero equals 0 too, so it also comes out without a sign.
    if (value == 0)
        return QStringLiteral("0");
    // The shortest text that reads back as the same double, written out in full.
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

namespace {

// The day of a stored "yyyy-mm-dd ..." value. A date format builds a parser at every call,
// and an export reads every employee's dates: plain digits are read directly, anything else
// is left to the format.
QDate PayrollStoredDay(const QString& stored)
{
    // "2024-03-07 00:00:00" passes this test and is read from positions 0, 5 and 8 as 2024, 3 and
    // 7.
    if (stored.size() >= 10 && stored[4] == u'-' && stored[7] == u'-') {
        int parts[3] = {0, 0, 0};
        const int starts[3] = {0, 5, 8};
        const int lengths[3] = {4, 2, 2};
        bool digits = true;
        for (int p = 0; p < 3 && digits; ++p)
            for (int i = starts[p]; i < starts[p] + lengths[p] && digits; ++i) {
                const char16_t c = stored[i].unicode();
                digits = c >= u'0' && c <= u'9';
                // This also runs for a character that is no digit; digits is then false, both
                // loops end and parts is dropped.
                parts[p] = parts[p] * 10 + (c - u'0');
            }
        // Digits alone can still name no real day: 2024-02-30 gives an invalid date, which
        // PayrollValueText turns into an empty text.
        if (digits)
            return QDate(parts[0], parts[1], parts[2]);
    }
    return QDate::fromString(stored.left(10), QStringLiteral("yyyy-MM-dd"));
}

} // namespace

QString PayrollValueText(const QString& stored, PayrollValueKind kind)
{
    switch (kind) {
    case PayrollValueKind::Bit: {
        return OdbcStatement::IsFlagText(stored.trimmed()) ? QStringLiteral("Y") : QStringLiteral("N");
    }
    case PayrollValueKind::TinyInt:
    case PayrollValueKind::Integer:
        // Reading the number and writing it again drops spaces and leading zeros, so " 007"
        // becomes "7". Only a null text stays empty, since toLongLong gives 0 for an empty one.
        return stored.isNull() ? QString() : QString::number(stored.trimmed().toLongLong());
    case PayrollValueKind::Real: {
        if (stored.isNull() || stored.trimmed().isEmpty())
            return QString();
        bool ok = false;
        const double value = stored.trimmed().toDouble(&ok);
        // Unlike the integers above, a text that is no number is left empty rather than written as
        // 0.
        return ok ? PayrollNumberText(value) : QString();
    }
    case PayrollValueKind::Text:
        return stored;
    case PayrollValueKind::Date: {
        const QDate date = PayrollStoredDay(stored);
        if (!date.isValid() || date == QDate(1899, 12, 30))
            return QString();
        QString text = QString::asprintf("%02d/%02d/%04d", date.day(), date.month(), date.year());
        // The time starts after the ten characters of the day and one separator, and taking eight
        // leaves out any fraction of a second. "2024-03-07 14:05:09" becomes "07/03/2024
        // 14-05-09"; a value with no time, or a shorter one, gives the day alone.
        const QStringView time = QStringView(stored).mid(11, 8);
        if (time.size() == 8 && time != QLatin1String("00:00:00"))
            text += QLatin1Char(' ') + time.toString().replace(u':', u'-');
        return text;
    }
    case PayrollValueKind::Binary:
    case PayrollValueKind::Other:
        break;
    }
    return QString();
}

void AppendPayrollValue(QString& line, const QString& stored, PayrollValueKind kind, const QString& qualifier)
{
    AppendPayrollText(line, PayrollValueText(stored, kind), kind, qualifier);
}

// The kind, not the text, decides the quoting, so a NULL in a text column still gives two
// qualifiers in a row. With ' as the qualifier, a tiny integer 5 is written '5' and an ordinary
// integer 5 stays bare. No field separator is added here.
void AppendPayrollText(QString& line, const QString& text, PayrollValueKind kind, const QString& qualifier)
{
    switch (kind) {
    case PayrollValueKind::TinyInt:
    case PayrollValueKind::Text:
    case PayrollValueKind::Binary:
        line += qualifier;
        line += text;
        line += qualifier;
        break;
    default:
        line += text;
        break;
    }
}
