/*
 * Reads and writes a result set as text when its columns become known only as it opens.
 * PreBindFields describes the columns, and storageKind picks a C++ type for each, whose heap
 * storage is reached through an untyped pointer. DoFieldExchange hands that storage to the record
 * exchange, GetFieldText turns it into text, and SetFieldText checks a text, stores it and sets
 * the null and dirty marks. The kind number ties these steps together, so allocation, exchange,
 * conversion and release must agree on it. Column pointers last until the next PreBindFields or
 * Close.
 */
#include "DynODBC.h"

#include "DBException.h"
#include "DateFunctions.h"
#include "LongBinary.h"
#include "OdbcStatement.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <optional>
#include <sqlext.h>

namespace {

// Several SQL types may share a kind, so the kind alone tells how to cast the storage but not what
// a text must look like; the checks therefore go by SQL type. A type that falls to 0 gets no
// storage and can be neither read nor written as text.
int storageKind(short sqlType)
{
    switch (sqlType) {
    case SQL_BIT: return 1;
    case SQL_TINYINT: return 2;
    case SQL_SMALLINT: return 3;
    case SQL_INTEGER: return 4;
    case SQL_REAL: return 6;
    case SQL_FLOAT:
    case SQL_DOUBLE: return 7;
    case SQL_BINARY:
    case SQL_VARBINARY: return 9;
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_WCHAR:
    case SQL_WVARCHAR:
    // Held as text, so a decimal keeps its digits and is not rounded by a binary double.
    case SQL_NUMERIC:
    case SQL_DECIMAL: return 10;
    case SQL_LONGVARCHAR:
    case SQL_WLONGVARCHAR:
    case SQL_LONGVARBINARY: return 11;
    case SQL_DATE:
    case SQL_TIME:
    case SQL_TIMESTAMP:
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIME:
    case SQL_TYPE_TIMESTAMP: return 15;
    default: return 0;
    }
}

// The type is lost in the void pointer. A new kind needs its case here, in release, in
// DoFieldExchange and in both text methods, each casting to the same type.
void* allocate(int kind)
{
    switch (kind) {
    case 1: return new bool(false);
    case 2: return new unsigned char(0);
    case 3: return new int(0);
    case 4: return new long(0);
    case 6: return new float(0);
    case 7: return new double(0);
    case 9: return new QByteArray();
    case 10: return new QString();
    case 11: return new CLongBinary();
    case 15: return new TIMESTAMP_STRUCT{};
    default: return nullptr;
    }
}

// The kind must be the one the pointer was allocated with, since deleting through another type is
// undefined. A null pointer of kind 0 falls to the default.
void release(int kind, void* p)
{
    switch (kind) {
    case 1: delete static_cast<bool*>(p); break;
    case 2: delete static_cast<unsigned char*>(p); break;
    case 3: delete static_cast<int*>(p); break;
    case 4: delete static_cast<long*>(p); break;
    case 6: delete static_cast<float*>(p); break;
    case 7: delete static_cast<double*>(p); break;
    case 9: delete static_cast<QByteArray*>(p); break;
    case 10: delete static_cast<QString*>(p); break;
    case 11: delete static_cast<CLongBinary*>(p); break;
    case 15: delete static_cast<TIMESTAMP_STRUCT*>(p); break;
    default: break;
    }
}

// Day/month/year, always (never the machine's locale), with an optional time written with
// colons or with the hyphens GetFieldText uses.
bool parseDateTime(const QString& text, TIMESTAMP_STRUCT& ts)
{
    QDate d;
    int hour = 0;
    int minute = 0;
    int second = 0;
    // Nothing is written to ts until the whole text has been read. "05/03/2024 14-30-00" gives day
    // 5, month 3, hour 14, minute 30.
    if (!ReadDateTimeText(text, d, hour, minute, second))
        return false;
    ts.year = static_cast<SQLSMALLINT>(d.year());
    ts.month = static_cast<SQLUSMALLINT>(d.month());
    ts.day = static_cast<SQLUSMALLINT>(d.day());
    ts.hour = static_cast<SQLUSMALLINT>(hour);
    ts.minute = static_cast<SQLUSMALLINT>(minute);
    ts.second = static_cast<SQLUSMALLINT>(second);
    ts.fraction = 0;
    return true;
}

// The range of a whole-number column of the SQL type, as its storage holds it.
bool wholeRange(short sqlType, qint64& low, qint64& high)
{
    switch (sqlType) {
    case SQL_TINYINT: low = 0; high = 255; return true;
    case SQL_SMALLINT: low = -32768; high = 32767; return true;
    case SQL_INTEGER: low = -2147483648LL; high = 2147483647LL; return true;
    default: return false;
    }
}

// The shortest text that reads back as the same number, written out in full where that stays
// short: six figures ("1.23457e+06") would show another number, and store it if typed over.
QString numberText(double value)
{
    // Zero lies below the 1e-6 bound and would go to the exponent format; minus zero compares
    // equal here and so loses its sign.
    if (value == 0)
        return QStringLiteral("0");
    // 1234567 is written "1234567", while 1e15 and 0.0000005 fall outside the bounds and become
    // "1e+15" and "5e-07".
    const bool plain = std::isfinite(value) && std::fabs(value) >= 1e-6 && std::fabs(value) < 1e15;
    return QString::number(value, plain ? 'f' : 'g', QLocale::FloatingPointShortest);
}

bool isDateType(short sqlType)
{
    return sqlType == SQL_TYPE_TIMESTAMP || sqlType == SQL_TIMESTAMP || sqlType == SQL_TYPE_DATE ||
           sqlType == SQL_DATE;
}

// Numeric and decimal belong here although their storage is text: their texts must still pass as
// numbers before they are stored.
bool isRealType(short sqlType)
{
    return sqlType == SQL_REAL || sqlType == SQL_FLOAT || sqlType == SQL_DOUBLE || sqlType == SQL_NUMERIC ||
           sqlType == SQL_DECIMAL;
}

} // namespace

std::optional<bool> CDynODBC::YesNoText(const QString& text)
{
    static const QStringList yes{QStringLiteral("TRUE"), QStringLiteral("YES"), QStringLiteral("Y"),
                                 QStringLiteral("1")};
    static const QStringList no{QStringLiteral("FALSE"), QStringLiteral("NO"), QStringLiteral("N"),
                                QStringLiteral("0")};
    // Trimming and upper case let " yes " match YES. An empty text matches neither list and gives
    // no answer, so callers must treat blank themselves.
    const QString word = text.trimmed().toUpper();
    if (yes.contains(word))
        return true;
    if (no.contains(word))
        return false;
    return std::nullopt;
}

bool CDynODBC::CheckNumberText(short sqlType, const QString& text, QString* reason)
{
    const QString trimmed = text.trimmed();
    // A date read here as the store reads it: refused before the save begins, never inside it.
    // The store holds no blank date, empty or spaces.
    if (isDateType(sqlType)) {
        QDate day;
        int hour = 0;
        int minute = 0;
        int second = 0;
        if (ReadDateTimeText(text, day, hour, minute, second))
            return true;
        if (reason)
            *reason = QStringLiteral("Invalid Date.");
        return false;
    }
    if (sqlType == SQL_BIT) {
        // Any other word would be stored as no.
        if (trimmed.isEmpty() || YesNoText(trimmed))
            return true;
        if (reason)
            *reason = QStringLiteral("Please enter Yes or No.");
        return false;
    }
    qint64 low = 0;
    qint64 high = 0;
    // Stays false for real types and for types that are not numbers; the next test tells these two
    // apart and lets the latter take any text.
    const bool whole = wholeRange(sqlType, low, high);
    if (trimmed.isEmpty() || (!whole && !isRealType(sqlType)))
        return true;
    // The C library's readers stop at the first character they cannot read ("1,500.75" is 1,
    // "two thousand" 0): the whole text must be the number, written the C locale's way.
    bool ok = false;
    // A double holds every 32-bit whole number exactly, so the range tests below lose nothing.
    // "1e3" passes as the integer 1000.
    const double value = trimmed.toDouble(&ok);
    QString refusal;
    if (!ok || !std::isfinite(value) || (sqlType == SQL_REAL && std::fabs(value) > 3.4e38))
        refusal = whole ? QStringLiteral("Please enter an integer.") : QStringLiteral("Please enter a number.");
    else if (whole && value != std::trunc(value))
        refusal = QStringLiteral("Please enter an integer.");
    else if (whole && (value < double(low) || value > double(high)))
        refusal = QStringLiteral("Please enter an integer between %1 and %2.").arg(low).arg(high);
    if (refusal.isEmpty())
        return true;
    if (reason)
        *reason = refusal;
    return false;
}

CDynODBC::CDynODBC(CDatabase* database) : CBaseSet(database)
{
    m_nFields = 0;
}

CDynODBC::~CDynODBC()
{
    freeColumns();
}

QString CDynODBC::GetDefaultConnect()
{
    return m_strConnect.isEmpty() ? CRecordset::GetDefaultConnect() : m_strConnect;
}

QString CDynODBC::GetDefaultSQL()
{
    return m_strSQL;
}

// Every pointer handed out by GetColumn, and every storage address given to the exchange, is dead
// after this.
void CDynODBC::freeColumns()
{
    for (CDynColumnInfo& c : m_columns)
        release(c.m_nStorageKind, c.m_pStorage);
    m_columns.clear();
    m_nColumns = 0;
}

void CDynODBC::Close()
{
    // The base closes first, while the storage that the exchange was given by reference still
    // exists; only then is it freed.
    CBaseSet::Close();
    freeColumns();
    resetFields();
    m_nFields = 0;
}

void CDynODBC::PreBindFields()
{
    // Storage left from an earlier binding is released first, since resizing the vector alone
    // would lose the raw pointers.
    freeColumns();
    OdbcStatement* st = statement();
    m_nColumns = st->numResultCols();
    m_columns.resize(m_nColumns);
    for (int i = 0; i < m_nColumns; ++i) {
        CDynColumnInfo& c = m_columns[i];
        SQLWCHAR name[256] = {};
        SQLSMALLINT nameLength = 0;
        SQLSMALLINT type = 0;
        SQLULEN size = 0;
        SQLSMALLINT digits = 0;
        SQLSMALLINT nullable = 0;
        // ODBC numbers result columns from 1, the vector from 0. The reported name length can
        // exceed the buffer when a name is cut, hence the limit of 255 when the name is read back.
        st->check(SQLDescribeColW(st->handle(), static_cast<SQLUSMALLINT>(i + 1), name, 255, &nameLength, &type,
                                  &size, &digits, &nullable));
        c.m_strName = QLatin1Char('[') +
                      QString::fromUtf16(reinterpret_cast<const char16_t*>(name), qMin<int>(nameLength, 255)) +
                      QLatin1Char(']');
        // Kept in the column because DoFieldExchange passes a raw pointer to these bytes; a
        // temporary would leave it dangling.
        c.m_name = c.m_strName.toUtf8();
        c.m_nSQLType = type;
        c.m_nColumnSize = static_cast<unsigned int>(size);
        c.m_nDecimalDigits = digits;
        c.m_nNullable = nullable;
        c.m_nStorageKind = storageKind(type);
        c.m_pStorage = allocate(c.m_nStorageKind);
        c.m_nColumn = i;
    }
    // Counts the columns without storage too, as DoFieldExchange steps over each of them with
    // SkipColumn.
    m_nFields = m_nColumns;
}

void CDynODBC::DoFieldExchange(CFieldExchange* pFX)
{
    pFX->SetFieldType(CFieldExchange::outputColumn);
    // Runs in result order, and each column makes exactly one call, so that the exchange's
    // position stays in step with the columns.
    for (CDynColumnInfo& c : m_columns) {
        const char* name = c.m_name.constData();
        switch (c.m_nStorageKind) {
        case 1: RFX_Bool(pFX, name, *static_cast<bool*>(c.m_pStorage)); break;
        case 2: RFX_Byte(pFX, name, *static_cast<unsigned char*>(c.m_pStorage)); break;
        case 3: RFX_Int(pFX, name, *static_cast<int*>(c.m_pStorage)); break;
        case 4: RFX_Long(pFX, name, *static_cast<long*>(c.m_pStorage)); break;
        case 6: RFX_Single(pFX, name, *static_cast<float*>(c.m_pStorage)); break;
        case 7: RFX_Double(pFX, name, *static_cast<double*>(c.m_pStorage)); break;
        case 9: RFX_Binary(pFX, name, *static_cast<QByteArray*>(c.m_pStorage), 255); break;
        case 10: RFX_Text(pFX, name, *static_cast<QString*>(c.m_pStorage), 255, SQL_VARCHAR, 0); break;
        case 11: RFX_LongBinary(pFX, name, *static_cast<CLongBinary*>(c.m_pStorage)); break;
        case 15: RFX_Date(pFX, name, *static_cast<TIMESTAMP_STRUCT*>(c.m_pStorage)); break;
        default: pFX->SkipColumn(); break; // no storage: the column is passed over
        }
    }
}

// The pointer leads into the vector, so it must not be kept across a Close or a new binding. A
// number outside 0 to m_nColumns - 1 gives null, which both text methods rely on as their range
// check.
CDynColumnInfo* CDynODBC::GetColumn(int column)
{
    if (column < 0 || column >= m_nColumns)
        return nullptr;
    return &m_columns[column];
}

// False means the column cannot be shown as text: no such column, no storage, short binary, or a
// long column without allowLongBinary. A null field is true with an empty text, so callers must
// look at the result to tell the two apart.
bool CDynODBC::GetFieldText(int column, QString& text, bool allowLongBinary)
{
    text.clear();
    CDynColumnInfo* c = GetColumn(column);
    if (!c || c->m_nStorageKind == 0 || c->m_nStorageKind == 9)
        return false;
    if (c->m_nStorageKind == 11 && !allowLongBinary)
        return false;
    if (IsFieldNull(c->m_pStorage))
        return true;
    void* p = c->m_pStorage;
    switch (c->m_nStorageKind) {
    case 1: text = *static_cast<bool*>(p) ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); break;
    case 2: text = QString::number(*static_cast<unsigned char*>(p)); break;
    case 3: text = QString::number(*static_cast<int*>(p)); break;
    case 4: text = QString::number(*static_cast<long*>(p)); break;
    case 6: text = QString::asprintf("%g", static_cast<double>(*static_cast<float*>(p))); break;
    case 7: text = numberText(*static_cast<double*>(p)); break;
    case 10: text = *static_cast<QString*>(p); break;
    case 11: {
        const QByteArray& bytes = static_cast<CLongBinary*>(p)->m_hData;
        // The text ends at the first zero byte; what follows it is not shown.
        const qsizetype zero = bytes.indexOf('\0');
        text = QString::fromUtf8(zero < 0 ? bytes : bytes.left(zero));
        break;
    }
    case 15: {
        // Month 0 marks a value without a date, and a time of midnight is left out. 5 March 2024
        // at 14:30 reads "05/03/2024 14-30-00", the same day at midnight "05/03/2024", and a time
        // alone "14-30-00".
        const auto& ts = *static_cast<TIMESTAMP_STRUCT*>(p);
        if (ts.month != 0)
            text = QString::asprintf("%02d/%02d/%04d", ts.day, ts.month, ts.year);
        if (ts.hour != 0 || ts.minute != 0 || ts.second != 0) {
            if (!text.isEmpty())
                text += QLatin1Char(' ');
            text += QString::asprintf("%02d-%02d-%02d", ts.hour, ts.minute, ts.second);
        }
        break;
    }
    default: return false;
    }
    return true;
}

// Checks, converts, then sets the marks, in that order: each refusal returns before the storage or
// the marks are touched. An unknown column or one without storage gives false and leaves reason
// unset, so a caller should not count on a text there.
bool CDynODBC::SetFieldText(int column, const QString& text, QString* reason, bool allowLongBinary)
{
    CDynColumnInfo* c = GetColumn(column);
    if (!c || c->m_nStorageKind == 0)
        return false;
    void* p = c->m_pStorage;
    // Must come before the casts below: converting a double outside the target's range to an
    // integer type is undefined.
    if (!CheckNumberText(c->m_nSQLType, text, reason))
        return false;
    // Checked above: a number column's text is its number whole, or blank for none.
    const double number = text.trimmed().toDouble();
    // Blank number texts convert to 0, so this flag is what later turns them into null instead of
    // a stored zero.
    const bool blank = text.trimmed().isEmpty();
    switch (c->m_nStorageKind) {
    // Only a blank text reaches value_or's false, as the check above refused every other unknown
    // word.
    case 1: *static_cast<bool*>(p) = YesNoText(text).value_or(false); break;
    case 2: *static_cast<unsigned char*>(p) = static_cast<unsigned char>(number); break;
    case 3: *static_cast<int*>(p) = static_cast<int>(number); break;
    case 4: *static_cast<long*>(p) = static_cast<long>(number); break;
    case 6: *static_cast<float*>(p) = static_cast<float>(number); break;
    case 7: *static_cast<double*>(p) = number; break;
    // Spaces around a number are dropped; in a character column they are part of the value and
    // stay.
    case 10: *static_cast<QString*>(p) = isRealType(c->m_nSQLType) ? text.trimmed() : text; break;
    case 15: {
        // Parsed into a local, so a refused text leaves the old value whole. Time columns are not
        // covered by CheckNumberText and meet their first check here.
        TIMESTAMP_STRUCT ts{};
        if (!parseDateTime(text, ts)) {
            if (reason)
                *reason = QStringLiteral("Invalid Date.");
            return false;
        }
        *static_cast<TIMESTAMP_STRUCT*>(p) = ts;
        break;
    }
    case 11:
        // Without permission a long column falls into the refusal that short binary columns get.
        if (allowLongBinary) {
            auto& lb = *static_cast<CLongBinary*>(p);
            lb.m_hData = text.toUtf8();
            lb.m_dwDataLength = lb.m_hData.size();
            break;
        }
        [[fallthrough]];
    case 9:
        if (reason)
            *reason = QStringLiteral("Trying to store unsupported field type to data source");
        return false;
    default: return false;
    }
    // An integer column given "" or spaces holds 0 and is marked null, so GetFieldText returns an
    // empty text, not "0". A character column becomes null only for a truly empty text.
    const bool numeric = c->m_nStorageKind >= 2 && c->m_nStorageKind <= 7;
    SetFieldNull(p, numeric ? blank : text.isEmpty());
    SetFieldDirty(p, true);
    return true;
}
