#include "CodeReferences.h"
#include "ColumnKind.h"
#include "DBException.h"
#include "Database.h"
#include "DateFunctions.h"
#include "EmployeeTables.h"
#include "LongBinary.h"
#include "OdbcStatement.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QTest>
#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <type_traits>

// Every record set class the program's headers declare (RecordSetClasses.cmake lists them).
#include "RecordSetClasses.inc"

namespace {

using Make = std::function<std::unique_ptr<CRecordset>(CDatabase*)>;

struct SetClass {
    QString name;
    QString header;
    Make make; // empty when the class cannot be made with a connection alone
};

template <class Set> Make maker()
{
    if constexpr (std::is_abstract_v<Set> || !std::is_constructible_v<Set, CDatabase*>)
        return {};
    else
        return [](CDatabase* db) { return std::unique_ptr<CRecordset>(new Set(db)); };
}

std::vector<SetClass> setClasses()
{
    std::vector<SetClass> all;
#define PERSONNEL_RECORD_SET(Set, header) all.push_back({QStringLiteral(#Set), QStringLiteral(header), maker<Set>()});
    PERSONNEL_RECORD_SETS
#undef PERSONNEL_RECORD_SET
    return all;
}

QString unbracket(QString name)
{
    if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')))
        name = name.mid(1, name.size() - 2);
    return name;
}

// A bound column's own name, without its table ("[DiariedCourse].[Notes]" is Notes).
QString bare(const QString& column)
{
    const qsizetype dot = column.lastIndexOf(QLatin1String("].["));
    return unbracket(dot >= 0 ? column.mid(dot + 2) : column.trimmed());
}

// The table a bound column names, or nothing.
QString tableNamed(const QString& column)
{
    const qsizetype dot = column.lastIndexOf(QLatin1String("].["));
    return dot >= 0 ? unbracket(column.left(dot + 1)) : QString();
}

// A text of the given length whose last letter takes two bytes in UTF-8.
QString endingInSharpS(qsizetype length)
{
    return QString(length - 1, QLatin1Char('x')) + QChar(0x00DF);
}

// What the member of one column is given in a round: the round's edge of the column's kind.
// 0: the least number, the first date, a text of spaces around a backslash and line breaks;
// 1: the most, the last date, the longest text (4,097 characters for a memo);
// 2: a plain middle value, 256 characters for a text that holds them.
QVariant edge(int round, const ColumnKind& column, int textSize)
{
    switch (column.kind) {
    case ColumnKind::ShortText:
    case ColumnKind::LongText: {
        const qsizetype size = column.kind == ColumnKind::LongText ? 4097 : textSize;
        if (size <= 0)
            return {};
        if (round == 0)
            return QStringLiteral(" a\\b\r\nc\nd ").left(size);
        if (round == 1)
            return endingInSharpS(size);
        return size >= 256 ? endingInSharpS(256) : QString(qMin<qsizetype>(size, 3), QLatin1Char('z'));
    }
    case ColumnKind::Integer: return round == 0 ? column.least : round == 1 ? column.most : 1.0;
    case ColumnKind::Number: return round == 0 ? column.least : round == 1 ? column.most : 0.5;
    case ColumnKind::YesNo: return round == 1;
    case ColumnKind::Date:
        return QDateToStoredDate(round == 0 ? QDate(kEarliestTypedYear, 1, 1)
                                 : round == 1 ? QDate(9999, 12, 31)
                                              : QDate(2000, 2, 29));
    default: return {};
    }
}

// The value as a member of the kind holds it; invalid when the member cannot hold it at all.
template <class T> QVariant within(double value)
{
    const double least = static_cast<double>(std::numeric_limits<T>::lowest());
    const double most = static_cast<double>(std::numeric_limits<T>::max());
    return QVariant::fromValue(static_cast<T>(std::clamp(value, least, most)));
}

// Gives the member the value; false when a member of its kind does not take values of the
// column's kind (a picture, a document).
bool give(const CRecordset::BoundField& f, const QVariant& value, bool textColumn)
{
    switch (f.kind) {
    case RfxKind::Text: *static_cast<QString*>(f.member) = value.toString(); return true;
    case RfxKind::Long: *static_cast<long*>(f.member) = within<long>(value.toDouble()).value<long>(); return true;
    case RfxKind::Int: *static_cast<int*>(f.member) = within<int>(value.toDouble()).toInt(); return true;
    case RfxKind::Byte:
        *static_cast<unsigned char*>(f.member) = within<unsigned char>(value.toDouble()).value<unsigned char>();
        return true;
    case RfxKind::Bool: *static_cast<bool*>(f.member) = value.toBool(); return true;
    case RfxKind::Single: *static_cast<float*>(f.member) = within<float>(value.toDouble()).toFloat(); return true;
    case RfxKind::Double: *static_cast<double*>(f.member) = value.toDouble(); return true;
    case RfxKind::Date:
        *static_cast<QDateTime*>(f.member) = QDateTime::fromString(value.toString(), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        return true;
    case RfxKind::Timestamp: {
        const QDateTime dt = QDateTime::fromString(value.toString(), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        auto& ts = *static_cast<TIMESTAMP_STRUCT*>(f.member);
        ts = TIMESTAMP_STRUCT{};
        ts.year = static_cast<SQLSMALLINT>(dt.date().year());
        ts.month = static_cast<SQLUSMALLINT>(dt.date().month());
        ts.day = static_cast<SQLUSMALLINT>(dt.date().day());
        return true;
    }
    case RfxKind::LongBinary:
        if (!textColumn)
            return false;
        static_cast<CLongBinary*>(f.member)->m_hData = value.toString().toUtf8();
        static_cast<CLongBinary*>(f.member)->m_dwDataLength = static_cast<CLongBinary*>(f.member)->m_hData.size();
        return true;
    case RfxKind::Binary: return false;
    }
    return false;
}

// The member's value, as text, for comparing and saying.
QString held(const CRecordset::BoundField& f)
{
    switch (f.kind) {
    case RfxKind::Text: return *static_cast<QString*>(f.member);
    case RfxKind::Long: return QString::number(*static_cast<long*>(f.member));
    case RfxKind::Int: return QString::number(*static_cast<int*>(f.member));
    case RfxKind::Byte: return QString::number(*static_cast<unsigned char*>(f.member));
    case RfxKind::Bool: return *static_cast<bool*>(f.member) ? QStringLiteral("true") : QStringLiteral("false");
    case RfxKind::Single: return QString::number(*static_cast<float*>(f.member), 'g', 9);
    case RfxKind::Double: return QString::number(*static_cast<double*>(f.member), 'g', 17);
    case RfxKind::Date:
        return static_cast<QDateTime*>(f.member)->toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    case RfxKind::Timestamp: {
        const auto& ts = *static_cast<TIMESTAMP_STRUCT*>(f.member);
        return QString::asprintf("%04d-%02d-%02d", ts.year, ts.month, ts.day);
    }
    case RfxKind::LongBinary: return QString::fromUtf8(static_cast<CLongBinary*>(f.member)->m_hData);
    case RfxKind::Binary: return {};
    }
    return {};
}

QString shown(const QString& value)
{
    QString s = value;
    s.replace(QLatin1Char('\r'), QLatin1String("\\r")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return s.size() > 24 ? QStringLiteral("%1 characters ending \"%2\"").arg(value.size()).arg(s.right(6))
                         : QLatin1Char('"') + s + QLatin1Char('"');
}

// A member the set keeps in step with a column it binds (a memo's text beside its bytes) takes
// the column's value as a fetch would give it: the set's exchange is run for a fetch over a
// set that holds no row, so that only the set's own steps after a fetch run.
void settleCompanions(CRecordset& set)
{
    CRecordset noRow;
    CFieldExchange fx(CFieldExchange::Fixup, &noRow);
    set.DoFieldExchange(&fx);
}

QString filler(const ColumnKind& kind)
{
    switch (kind.kind) {
    case ColumnKind::ShortText:
    case ColumnKind::LongText: return QStringLiteral("'x'");
    case ColumnKind::YesNo: return QStringLiteral("FALSE");
    case ColumnKind::Date: return QStringLiteral("#2000-01-01#");
    case ColumnKind::Binary: return QStringLiteral("NULL");
    default: return QStringLiteral("1");
    }
}

} // namespace

// Every record set class of the program, found by itself from the headers, with every column
// it binds of its table given the edges of what the column holds (the least and the most of
// a whole number's range, the first and the last date a date field takes, the longest text,
// 256 and 4,097 characters ending in a two-byte letter where the column holds them, spaces
// around a backslash and line breaks) through its own AddNew or Edit and Update, and read back
// through a new set of the same class: each value is read back as given, and a refusal is in
// the program's own words, never the database's.
class RecordSetEdgesTest : public QObject
{
    Q_OBJECT

    // The longest text the column takes through the set: a code column's list may hold fewer.
    static int textSize(CDatabase& db, const QString& table, const QString& column, const ColumnKind& kind)
    {
        int size = kind.size > 0 ? kind.size : 255;
        if (const CodeReference* ref = CodeReferenceOf(table, column)) {
            const ColumnKind code = db.columnKind(ref->codeTable, ref->codeColumn);
            if (code.kind == ColumnKind::ShortText && code.size > 0)
                size = qMin(size, code.size);
        }
        return size;
    }

    // A code column's value is made a code of its list first, as the user would have; with
    // the value of the column a two-part code is listed under.
    static void listCode(CDatabase& db, const CodeReference& ref, const QString& value, const QString& with)
    {
        if (value.isEmpty())
            return;
        QStringList names{QLatin1Char('[') + ref.codeColumn + QLatin1Char(']')};
        QStringList values{QStringLiteral("?")};
        std::vector<QVariant> given{value};
        if (!ref.withCodeColumn.isEmpty()) {
            names << QLatin1Char('[') + ref.withCodeColumn + QLatin1Char(']');
            values << QStringLiteral("?");
            given.push_back(with);
        }
        for (const CDatabase::ColumnInfo& c : db.GetColumns(ref.codeTable)) {
            const QString name = QLatin1Char('[') + c.name + QLatin1Char(']');
            if (!c.nullable && !names.contains(name, Qt::CaseInsensitive)) {
                names << name;
                values << filler(db.columnKind(ref.codeTable, c.name));
            }
        }
        try {
            EmployeeWriteNeedsNoHold noOtherUser("the walk's database has no other user");
            db.BeginTrans();
            OdbcStatement st(db);
            st.prepare(db.rewrite(QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
                                      .arg(ref.codeTable, names.join(QStringLiteral(", ")),
                                           values.join(QStringLiteral(", ")))));
            st.bindParameters(given);
            st.execute();
            db.CommitTrans();
        } catch (const CDBException&) {
            db.Rollback(); // listed already
        }
    }

    // The set's table emptied, and a row made by SQL when the table requires a column the set
    // does not bind (the set then only edits rows others add); false with the database's words
    // when that cannot be done.
    static bool prepareTable(CDatabase& db, const QString& table, const std::vector<CRecordset::BoundField>& fields,
                             bool& madeRow, QString& error)
    {
        QStringList bound;
        for (const auto& f : fields)
            bound << bare(f.column).toLower();
        QStringList names;
        QStringList values;
        bool unboundRequired = false;
        for (const CDatabase::ColumnInfo& c : db.GetColumns(table)) {
            if (c.nullable)
                continue;
            unboundRequired = unboundRequired || !bound.contains(c.name.toLower());
            names << QLatin1Char('[') + c.name + QLatin1Char(']');
            values << filler(db.columnKind(table, c.name));
        }
        try {
            db.ExecuteSQL(QStringLiteral("DELETE FROM [%1]").arg(table));
            madeRow = unboundRequired;
            if (madeRow)
                db.ExecuteSQL(QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
                                  .arg(table, names.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))));
            return true;
        } catch (const CDBException& e) {
            error = e.m_strError;
            return false;
        }
    }

    // The values the walk left in the tables (the last round of each table's last set), by
    // table and column, lower case.
    using Left = QHash<QString, QHash<QString, QString>>;

    // One class's walk; what went wrong is added to wrong. A set over a join reads what the
    // sets of its tables left. False when the class is not walked: it opens only with a
    // statement its caller gives, or reads no row of the walk's.
    static bool walk(CDatabase& db, const SetClass& c, QStringList& wrong, Left& left)
    {
        std::unique_ptr<CRecordset> set = c.make(&db);
        try {
            set->Open(CRecordset::dynaset);
        } catch (const CDBException&) {
            // A set whose statement its caller gives (a total's, a code list's, a report's).
            return false;
        }
        if (!set->CanAppend())
            return readLeft(c, *set, wrong, left);
        const QString table = unbracket(set->GetTableName());
        const std::vector<CRecordset::BoundField> fields = set->GetBoundFields();
        bool madeRow = false;
        QString error;
        if (!prepareTable(db, table, fields, madeRow, error)) {
            wrong << QStringLiteral("%1: [%2] cannot be emptied: %3").arg(c.name, table, error);
            return true;
        }
        left.remove(table.toLower());
        if (madeRow)
            set->Requery();
        for (int round = 0; round < 3; ++round) {
            std::vector<QString> given(fields.size());
            std::vector<bool> written(fields.size(), false);
            if (round == 0 && !madeRow)
                set->AddNew();
            else
                set->Edit();
            for (size_t i = 0; i < fields.size(); ++i) {
                const QString column = bare(fields[i].column);
                const ColumnKind kind = db.columnKind(table, column);
                QVariant value = edge(round, kind, textSize(db, table, column, kind));
                // A new code holding a backslash is refused in words by design: the lists show
                // one between a code and its description.
                if (CodeReferenceOf(table, column) || IsCodeListKey(table, column))
                    value = value.toString().remove(QLatin1Char('\\'));
                if (!value.isValid() || !give(fields[i], value, kind.isText()))
                    continue;
                written[i] = true;
            }
            for (const CRecordset::BoundField& f : fields) {
                // A list's own row names its code itself (a post's post above it).
                const CodeReference* ref = CodeReferenceOf(table, bare(f.column));
                if (!ref || ref->codeTable.compare(table, Qt::CaseInsensitive) == 0)
                    continue;
                QString with;
                for (const CRecordset::BoundField& other : fields)
                    if (!ref->withColumn.isEmpty() && bare(other.column).compare(ref->withColumn, Qt::CaseInsensitive) == 0)
                        with = held(other);
                listCode(db, *ref, held(f), with);
            }
            settleCompanions(*set);
            for (size_t i = 0; i < fields.size(); ++i)
                given[i] = held(fields[i]);
            try {
                // The walk's database has no other user: what a save holds first is its own
                // tests' business, the values written are this one's.
                EmployeeWriteNeedsNoHold noOtherUser("the walk's database has no other user");
                db.BeginTrans();
                set->Update();
                db.CommitTrans();
            } catch (const CDBException& e) {
                db.Rollback();
                set->CancelUpdate();
                // The data layer's own refusals carry no driver's diagnostic.
                if (!e.m_strStateNativeOrigin.endsWith(QLatin1String("Origin:\n")))
                    wrong << QStringLiteral("%1 round %2: refused in the database's words: %3")
                                 .arg(c.name)
                                 .arg(round)
                                 .arg(e.m_strError);
                return true;
            }
            std::unique_ptr<CRecordset> again = c.make(&db);
            again->Open(CRecordset::dynaset);
            if (again->IsEOF()) {
                wrong << QStringLiteral("%1 round %2: the row written is not read back").arg(c.name).arg(round);
                return true;
            }
            const std::vector<CRecordset::BoundField> read = again->GetBoundFields();
            for (size_t i = 0; i < fields.size() && i < read.size(); ++i) {
                if (!written[i] || held(read[i]) == given[i])
                    continue;
                wrong << QStringLiteral("%1 round %2: %3.%4 given %5, read back %6")
                             .arg(c.name)
                             .arg(round)
                             .arg(table, fields[i].column, shown(given[i]), shown(held(read[i])));
            }
            if (round == 2) {
                pastTheRange(db, c, *set, table, fields, wrong);
                for (size_t i = 0; i < fields.size(); ++i)
                    if (written[i])
                        left[table.toLower()][bare(fields[i].column).toLower()] = given[i];
            }
            set->Requery();
        }
        return true;
    }

    // Each number column given, alone, a number just past its kind's range: refused in the
    // program's words, whatever the engine, and the row left as it was.
    static void pastTheRange(CDatabase& db, const SetClass& c, CRecordset& set, const QString& table,
                             const std::vector<CRecordset::BoundField>& fields, QStringList& wrong)
    {
        for (const CRecordset::BoundField& f : fields) {
            const ColumnKind kind = db.columnKind(table, bare(f.column));
            if (kind.kind != ColumnKind::Integer && kind.kind != ColumnKind::Number)
                continue;
            const double past = kind.kind == ColumnKind::Integer ? kind.most + 1 : kind.most * 10;
            set.Edit();
            give(f, past, false);
            if (held(f).toDouble() != past) { // a member narrower than the column's kind
                set.CancelUpdate();
                continue;
            }
            try {
                EmployeeWriteNeedsNoHold noOtherUser("the walk's database has no other user");
                db.BeginTrans();
                set.Update();
                db.CommitTrans();
                wrong << QStringLiteral("%1: %2.%3 stored %4, past its range").arg(c.name, table, f.column, held(f));
            } catch (const CDBException& e) {
                db.Rollback();
                set.CancelUpdate();
                if (!e.m_strStateNativeOrigin.endsWith(QLatin1String("Origin:\n")))
                    wrong << QStringLiteral("%1: %2.%3 past its range refused in the database's words: %4")
                                 .arg(c.name, table, f.column, e.m_strError);
            }
        }
    }

    // A set that reads rows others write (over a join) reads the values the walk left in its
    // columns whole; false when it finds no row of the walk's.
    static bool readLeft(const SetClass& c, CRecordset& set, QStringList& wrong, const Left& left)
    {
        if (set.IsEOF())
            return false;
        for (const CRecordset::BoundField& f : set.GetBoundFields()) {
            // An unnamed table is the one table the walk left a value of the column in.
            const QString column = bare(f.column).toLower();
            QString table = tableNamed(f.column).toLower();
            if (table.isEmpty()) {
                for (auto it = left.cbegin(); it != left.cend(); ++it)
                    if (it->contains(column))
                        table = table.isEmpty() ? it.key() : QStringLiteral("(more than one)");
            }
            const QHash<QString, QString> values = left.value(table);
            const auto found = values.constFind(column);
            if (found != values.cend() && *found != held(f))
                wrong << QStringLiteral("%1: %2 read as %3, left as %4").arg(c.name, f.column, shown(held(f)), shown(*found));
        }
        return true;
    }

private slots:
    void everyRecordSetReadsBackTheEdgesItWrites()
    {
        auto db = TestDb::openWithSchema();
        QStringList wrong;
        QStringList walked;
        const std::vector<SetClass> classes = setClasses();
        Left left;
        // The sets that write first, then those that read what they left.
        for (const SetClass& c : classes) {
            if (!c.make)
                continue;
            std::unique_ptr<CRecordset> set = c.make(db.get());
            try {
                set->Open(CRecordset::dynaset);
            } catch (const CDBException&) {
            }
            if (set->CanAppend() && walk(*db, c, wrong, left))
                walked << c.name;
        }
        for (const SetClass& c : classes) {
            if (!c.make || walked.contains(c.name))
                continue;
            if (walk(*db, c, wrong, left))
                walked << c.name;
        }
        qInfo().noquote() << "walked" << walked.size() << "of" << classes.size() << "record set classes";
        // A walk that reaches nothing cannot pass: an applicant's action and an employee are
        // among the sets walked.
        QVERIFY(walked.contains(QStringLiteral("CVRApplicantActionSet")));
        QVERIFY(walked.contains(QStringLiteral("CEmpSet")));
        for (const QString& line : wrong)
            qWarning().noquote() << line;
        QVERIFY2(wrong.isEmpty(), "a value was read back otherwise, or refused in the database's words");
    }
};

PERSONNEL_TEST(RecordSetEdgesTest)
#include "tst_RecordSetEdges.moc"
