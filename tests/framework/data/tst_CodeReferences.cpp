#include "CodeColumnsFilled.h"
#include "CodeReferences.h"
#include "ColumnKind.h"
#include "DBException.h"
#include "ExecuteStatement.h"
#include "Database.h"
#include "OdbcStatement.h"
#include "TableGuards.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QSet>
#include <QTest>

namespace {

// Columns of the schema named after a code list that hold none of its codes, each with why.
// A column is in the code list or here: a new column named after a list is then seen.
struct NotACode {
    const char* table;
    const char* column; // "*": every column of the table
    const char* why;
};
const NotACode kNotCodes[] = {
    {"PIEmployee", "*", "the payroll export's copy of the employee as last exported, written by the export alone"},
    {"PIE-Jobs", "*", "the payroll export's copy of the job as last exported"},
    {"PIE-PayHist", "*", "the payroll export's copy of the pay row as last exported"},
    {"Action_Diary_Personnel", "Status", "the action's state, not a marital status"},
    {"DelegatePlace", "Status", "the booking's state, not a marital status"},
    {"DiariedCourse", "Status", "the course's state, not a marital status"},
    {"Employee_TrainingNeed", "Status", "the need's state, not a marital status"},
    {"Vacancy", "Status", "the vacancy's state, not a marital status"},
    {"Employee", "Initials", "the employee's own initials, not a user"},
    {"UserDef", "Title", "the title of a designed tab, not a person's"},
    {"v-profile", "Benefit", "a right of the profile, not a benefit"},
    {"ApplicantOLEDocument", "DocCat", "given no value by any window: an applicant's documents have no group"},
    {"VacancyOLEDocument", "DocCat", "given no value by any window: a vacancy's documents have no group"},
    {"e-jobs", "period", "written by no window: a job shows the period of its pay row"},
    {"ValidBudgetYearPeriod", "period", "the number of a period of the budget year"},
    {"Period_TrainingBudget", "period", "the number of a period of the budget year"},
    {"StandardCourse_CourseAction", "CourseCode", "the standard course's own code, written by its own sheet"},
    {"StandardCourse_DelegateAction", "CourseCode", "the standard course's own code, written by its own sheet"},
    {"Applicant", "Post", "the post of the applicant's vacancy, copied as text: the vacancy names the code"},
    {"Applicant_Action", "CreatedBy", "the user who made the action, recorded by the program, not chosen"},
    {"Applicant_Action", "ClosedBy", "the user who closed the action, recorded by the program, not chosen"},
    {"e-hols", "YearNo", "a holiday year's name, which the demonstration gives its budget years too"},
    {"e-holyear", "YearNo", "a holiday year's name, which the demonstration gives its budget years too"},
    {"v-holyear", "YearNo", "a holiday year's name, which the demonstration gives its budget years too"},
    {"v-salaryband", "PayPeriod", "read and written by no window: only the demonstration fills it"},
    {"Employee", "howrecruit", "typed freely; a converted applicant's source is copied in as text"},
    {"Period_TrainingBudget", "BudgetHolder", "names the training budget the period's row belongs to"},
    {"Period_TrainingBudget", "BudgetType", "names the training budget the period's row belongs to"},
    {"ValidBudgetYearPeriod", "BudgetYear", "names the budget year the period belongs to, part of its key"},
    {"v-deptlocover", "Initials", "the user whose access the row is, written by his own dialog"},
    {"v-salarygrade", "Description", "a description, which the demonstration writes as the grade's code"},
    {"v-shift", "Description", "a description, which the demonstration writes as the shift's code"},
    {"ValidAnalysisCode1", "AnalysisCode1", "the list's own code, which recruitment's list shares in the demonstration"},
    {"ValidVRAnalysisCode1", "AnalysisCode1", "the list's own code, which training's list shares in the demonstration"},
    {"ValidStandardCourse", "CourseCode", "the standard course's own code, which the diary's courses take"},
    {"ValidBudgetYear", "BudgetYear", "the list's own key, which the demonstration names as its holiday years"},
    {"v-ProfileLines", "Name", "names the payroll profile the line belongs to, written with it"},
    {"Action_Diary_Access", "UserID", "the user whose diary the row grants, its owner, found by his hold"},
    {"v-notesprofile", "Profile", "the profile the restriction belongs to, its owner, found by its hold"},
};

// The names a column takes after a list: the list's key column (unless a word every table
// uses) and the list's own name without its prefix ("v-period": "period", "ValidCostType":
// "costtype", "validVRSource": "source").
QSet<QString> NamesAfter(const QString& codeTable, const QString& codeColumn)
{
    QSet<QString> names;
    if (codeColumn.compare(QLatin1String("keyfield"), Qt::CaseInsensitive) != 0 &&
        codeColumn.compare(QLatin1String("Description"), Qt::CaseInsensitive) != 0)
        names.insert(codeColumn.toLower());
    QString base = codeTable;
    for (const char* prefix : {"v-", "Valid", "valid", "v"})
        if (base.startsWith(QLatin1String(prefix))) {
            base = base.mid(int(qstrlen(prefix)));
            break;
        }
    if (base.startsWith(QLatin1String("VR")))
        base = base.mid(2);
    names.insert(base.toLower());
    return names;
}

// Every text column of the schema named after a code list of the references that the
// references do not name, nor the list of columns that hold no code, nor the columns that
// name the owner of their rows (found by the owner's hold), nor a list's own key.
QStringList UnlistedCodeColumns(CDatabase& db, const std::vector<CodeReference>& refs)
{
    QSet<QString> listed, keys;
    QList<std::pair<QString, QSet<QString>>> lists;
    for (const CodeReference& ref : refs) {
        listed.insert(ref.table.toLower() + QLatin1Char('.') + ref.column.toLower());
        for (const QString& codeTable : {ref.codeTable, ref.orCodeTable}) {
            if (codeTable.isEmpty() || keys.contains(codeTable.toLower() + QLatin1Char('.') + ref.codeColumn.toLower()))
                continue;
            keys.insert(codeTable.toLower() + QLatin1Char('.') + ref.codeColumn.toLower());
            lists.append({codeTable, NamesAfter(codeTable, ref.codeColumn)});
        }
        // A key of two columns: its first part is the list's own too.
        if (!ref.withCodeColumn.isEmpty())
            keys.insert(ref.codeTable.toLower() + QLatin1Char('.') + ref.withCodeColumn.toLower());
    }
    QStringList unlisted;
    for (const QString& table : db.GetTables()) {
        const TableGuardEntry* guard = TableGuardOf(table);
        for (const CDatabase::ColumnInfo& info : db.GetColumns(table)) {
            const QString column = info.name.toLower();
            const QString name = table.toLower() + QLatin1Char('.') + column;
            if (listed.contains(name) || keys.contains(name) ||
                (guard && std::any_of(guard->ownerColumns.begin(), guard->ownerColumns.end(),
                                      [&](const QString& c) { return c.toLower() == column; })) ||
                std::any_of(std::begin(kNotCodes), std::end(kNotCodes), [&](const NotACode& n) {
                    return table.compare(QLatin1String(n.table), Qt::CaseInsensitive) == 0 &&
                           (qstrcmp(n.column, "*") == 0 || column == QString::fromLatin1(n.column).toLower());
                }))
                continue;
            for (const auto& [codeTable, names] : lists)
                if (codeTable.toLower() != table.toLower() && names.contains(column)) {
                    unlisted << QStringLiteral("[%1].[%2] (named after [%3])").arg(table, info.name, codeTable);
                    break;
                }
        }
    }
    return unlisted;
}

// Every value each text column of the schema holds, by "table.column" in lower case, and the
// codes of every list the references know (a list's key), by "list.key".
struct HeldColumn
{
    QString table;
    QString column;
    QSet<QString> values;
};
struct HeldValues
{
    QList<HeldColumn> columns;
    QHash<QString, QSet<QString>> lists;
    QSet<QString> listKeys; // first parts of two-column keys
    QSet<QString> lookupTables; // the lists the schema names as lists
};

HeldValues ValuesHeld(CDatabase& db)
{
    HeldValues held;
    const auto read = [&db](const QString& table, const QString& column) {
        QSet<QString> values;
        OdbcStatement st(db);
        st.execDirect(db.rewrite(QStringLiteral("SELECT DISTINCT [%2] FROM [%1]").arg(table, column)));
        while (st.fetch())
            if (const QString v = st.getText(1); !v.trimmed().isEmpty())
                values.insert(v.toLower()); // as the engines compare them
        return values;
    };
    for (const QString& table : db.GetTables()) {
        // A list of the schema (named as one, keyed by text) is a list whether or not a
        // reference names it: its key's last column holds the codes (a response is its
        // action's and its own name).
        const QStringList key = db.primaryKey(table);
        const bool namedAsList = table.startsWith(QLatin1String("v"), Qt::CaseInsensitive) &&
                                 !table.startsWith(QLatin1String("Vacancy"), Qt::CaseInsensitive);
        const bool textKey = namedAsList && !key.isEmpty() && std::all_of(key.begin(), key.end(), [&](const QString& k) {
                                 return db.columnKind(table, k).kind == ColumnKind::ShortText;
                             });
        for (const CDatabase::ColumnInfo& info : db.GetColumns(table))
            if (ColumnKind::fromSqlType(info.sqlType).kind == ColumnKind::ShortText) {
                held.columns.append({table, info.name, read(table, info.name)});
                if (textKey && info.name.compare(key.last(), Qt::CaseInsensitive) == 0) {
                    const QString list = table.toLower() + QLatin1Char('.') + info.name.toLower();
                    held.lists.insert(list, held.columns.last().values);
                    held.lookupTables.insert(list);
                }
            }
    }
    for (const CodeReference& ref : CodeReferences()) {
        for (const QString& codeTable : {ref.codeTable, ref.orCodeTable})
            if (!codeTable.isEmpty())
                held.lists.insert(codeTable.toLower() + QLatin1Char('.') + ref.codeColumn.toLower(),
                                  read(codeTable, ref.codeColumn));

        // A key of two columns: its first part is the list's own too.
        if (!ref.withCodeColumn.isEmpty())
            held.listKeys.insert(ref.codeTable.toLower() + QLatin1Char('.') + ref.withCodeColumn.toLower());
    }
    return held;
}

// Every text column whose values, one or more, are each a code of a list (not the list's own
// key, nor a column of its own table) that the references do not name, nor the list of
// columns that hold no code, nor the columns that name the owner of their rows.
QStringList UnlistedByTheirValues(const HeldValues& held, const std::vector<CodeReference>& refs)
{
    // The lists: the schema's own and those the references name.
    QSet<QString> listed, lists = held.lookupTables;
    for (const CodeReference& ref : refs) {
        listed.insert(ref.table.toLower() + QLatin1Char('.') + ref.column.toLower());
        for (const QString& codeTable : {ref.codeTable, ref.orCodeTable})
            if (!codeTable.isEmpty())
                lists.insert(codeTable.toLower() + QLatin1Char('.') + ref.codeColumn.toLower());
    }
    QStringList unlisted;
    for (const HeldColumn& c : held.columns) {
        const QString& table = c.table;
        const QString column = c.column.toLower();
        const QString name = table.toLower() + QLatin1Char('.') + column;
        // A list's own key is checked against the other lists only (a course's code, the key
        // the needs name it by, may be a standard course's).
        if (c.values.isEmpty() || listed.contains(name) || held.listKeys.contains(name))
            continue;
        if (std::any_of(std::begin(kNotCodes), std::end(kNotCodes), [&](const NotACode& n) {
                return table.compare(QLatin1String(n.table), Qt::CaseInsensitive) == 0 &&
                       (qstrcmp(n.column, "*") == 0 || column == QString::fromLatin1(n.column).toLower());
            }))
            continue;
        // Codes of the list, all of them, or two or more and most of them (a column that may
        // hold a name of the user's own, or a marker the program writes, beside its codes).
        const auto holdsCodesOf = [&](const QSet<QString>& codes) {
            const qsizetype inList = std::count_if(c.values.begin(), c.values.end(),
                                                   [&](const QString& v) { return codes.contains(v); });
            return inList == c.values.size() || (inList >= 2 && 2 * inList > c.values.size());
        };
        for (auto l = held.lists.begin(); l != held.lists.end(); ++l)
            if (l.key() != name && lists.contains(l.key()) && holdsCodesOf(*l)) {
                unlisted << QStringLiteral("[%1].[%2] (holds codes of [%3])").arg(table, c.column, l.key());
                break;
            }
    }
    unlisted.sort();
    return unlisted;
}

} // namespace

// The columns a window gives a code, against the schema itself: a name the schema does not
// have would leave its code unheld, and a code column that is not its list's whole key would
// find a code by half of it.
class CodeReferencesTest : public QObject
{
    Q_OBJECT

private slots:
    // A course's delete holds the tables that name its code from writers while it counts
    // them; the catalogue's save of a standard need writes the need's row, then the
    // employees' needs. Held in the other order, each waited for the other (PostgreSQL's
    // deadlock, found by the soak): every list is held before the rows that name its codes.
    void tablesAreHeldListsFirst()
    {
        QStringList tables;
        for (const QString& rows : CodeUses(QStringLiteral("DiariedCourse")))
            tables << rows.section(QLatin1Char(' '), 0, 0);
        const QStringList held = TablesInHoldOrder(tables);
        const auto at = [&](const char* table) { return held.indexOf(QLatin1String(table)); };
        QVERIFY2(at("[ValidStandardTrainingNeed]") >= 0 && at("[Employee_TrainingNeed]") >= 0,
                 qPrintable(held.join(QLatin1Char(' '))));
        QVERIFY2(at("[ValidStandardTrainingNeed]") < at("[Employee_TrainingNeed]"), qPrintable(held.join(QLatin1Char(' '))));
        QCOMPARE(TablesInHoldOrder({QStringLiteral("[e-jobs]"), QStringLiteral("[v-shift]"), QStringLiteral("Employee"),
                                    QStringLiteral("ValidCostType")}),
                 (QStringList{QStringLiteral("[v-shift]"), QStringLiteral("ValidCostType"), QStringLiteral("[e-jobs]"),
                              QStringLiteral("Employee")}));
    }

    void everyReferenceNamesTheSchema()
    {
        auto db = TestDb::openWithSchema();
        QStringList wrong;
        const auto readable = [&](const QString& table, const QString& column) {
            try {
                OdbcStatement st(*db);
                st.execDirect(db->rewrite(QStringLiteral("SELECT [%2] FROM [%1] WHERE 1 = 0").arg(table, column)));
                return true;
            } catch (const CDBException&) {
                return false;
            }
        };
        for (const CodeReference& ref : CodeReferences()) {
            if (!readable(ref.table, ref.column))
                wrong << ref.table + QLatin1Char('.') + ref.column;
            if (!readable(ref.codeTable, ref.codeColumn))
                wrong << ref.codeTable + QLatin1Char('.') + ref.codeColumn;
            if (ref.noun.isEmpty())
                wrong << ref.table + QStringLiteral(" (no word)");
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(", "))));
    }

    // Every column named after a code list holds its codes and is in the code list, or is
    // known to hold none: a column added later, or an entry taken out, is found.
    void everyColumnNamedAfterACodeListIsListed()
    {
        auto db = TestDb::openWithSchema();
        const QStringList unlisted = UnlistedCodeColumns(*db, CodeReferences());
        QVERIFY2(unlisted.isEmpty(), qPrintable(QStringLiteral("Not in the code list: ") + unlisted.join(", ")));
    }
    // Every column whose values in the demonstration company (and in the code columns it
    // leaves empty) are codes of a list is in the code list, or is known to hold none.
    void everyColumnHoldingCodesIsListed()
    {
        auto db = TestDb::open(TestDb::freshWithDemo(40));
        FillCodeColumnsTheDemoLeavesEmpty(*db);
        const QStringList unlisted = UnlistedByTheirValues(ValuesHeld(*db), CodeReferences());
        QVERIFY2(unlisted.isEmpty(), qPrintable(QStringLiteral("Not in the code list: ") + unlisted.join(", ")));
    }
    // Any one entry taken out of the code list is found, by the column's name or by the codes
    // it holds, for every column the demonstration company or the fill of those it leaves
    // empty fills. The others are each chosen in a window (CodeChoicesTest).
    void everyEntryTakenOutIsFound()
    {
        auto db = TestDb::open(TestDb::freshWithDemo(40));
        FillCodeColumnsTheDemoLeavesEmpty(*db);
        const HeldValues held = ValuesHeld(*db);
        QStringList unseen;
        for (size_t out = 0; out < CodeReferences().size(); ++out) {
            const CodeReference& taken = CodeReferences()[out];
            const auto column = std::find_if(held.columns.begin(), held.columns.end(), [&](const HeldColumn& c) {
                return c.table.compare(taken.table, Qt::CaseInsensitive) == 0 &&
                       c.column.compare(taken.column, Qt::CaseInsensitive) == 0;
            });
            if (column == held.columns.end() || column->values.isEmpty())
                continue;
            std::vector<CodeReference> refs;
            for (const CodeReference& ref : CodeReferences())
                if (ref.table != taken.table || ref.column != taken.column)
                    refs.push_back(ref);
            const QString found = QStringLiteral("[%1].[%2] ").arg(taken.table, taken.column);
            const QStringList unlisted = UnlistedCodeColumns(*db, refs) + UnlistedByTheirValues(held, refs);
            if (std::none_of(unlisted.begin(), unlisted.end(),
                             [&](const QString& u) { return u.startsWith(found, Qt::CaseInsensitive); })) {
                unseen << found.trimmed();
            }
        }
        unseen.removeDuplicates();
        QVERIFY2(unseen.isEmpty(), qPrintable(QStringLiteral("Taken out unseen: ") + unseen.join(", ")));
    }
    // A column whose code may come from a second list (a need's course: the diary's or a
    // standard course) has an entry of its own for that list, by which the list's delete
    // counts the column.
    void aSecondListHasItsOwnEntry()
    {
        QStringList missing;
        for (const CodeReference& ref : CodeReferences())
            if (!ref.orCodeTable.isEmpty() &&
                std::none_of(CodeReferences().begin(), CodeReferences().end(), [&](const CodeReference& r) {
                    return r.table == ref.table && r.column == ref.column && r.codeTable == ref.orCodeTable;
                }))
                missing << QStringLiteral("[%1].[%2] of [%3]").arg(ref.table, ref.column, ref.orCodeTable);
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("No entry of its own: ") + missing.join(", ")));
    }
    void anEntryTakenOutIsFound_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::newRow("an employee's department") << "Employee" << "DeptCode";
        QTest::newRow("a pay row's period") << "e-payhist" << "period";
        QTest::newRow("a profile's restricted notes category") << "v-notesprofile" << "NotesCat";
        QTest::newRow("a training cost's type") << "DiariedCourse_Cost" << "CostType";
        QTest::newRow("an applicant's source") << "Applicant" << "Source";
    }
    void anEntryTakenOutIsFound()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        std::vector<CodeReference> refs;
        for (const CodeReference& ref : CodeReferences())
            if (ref.table != table || ref.column != column)
                refs.push_back(ref);
        QCOMPARE(refs.size() + 1, CodeReferences().size());
        auto db = TestDb::openWithSchema();
        const QStringList unlisted = UnlistedCodeColumns(*db, refs);
        QCOMPARE(unlisted.size(), 1);
        QVERIFY2(unlisted.first().startsWith(QStringLiteral("[%1].[%2] ").arg(table, column), Qt::CaseInsensitive),
                 qPrintable(unlisted.first()));
    }

    // A code is held only for what the write gives its row: an empty value, the access rows'
    // "<<ALL>>", a column no list keeps and a table of none pass without a code; a code not
    // in its list refuses in the list's word.
    void heldCodes_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("a department there") << "[Employee]" << "[DeptCode]" << "THERE" << "";
        QTest::newRow("a department gone") << "[Employee]" << "[DeptCode]" << "GONE"
                                           << "This department has been deleted by another user.";
        QTest::newRow("told apart without case") << "[employee]" << "[deptcode]" << "there" << "";
        QTest::newRow("no department") << "[Employee]" << "[DeptCode]" << "" << "";
        QTest::newRow("every department of an access row") << "[v-deptlocover]" << "[DeptCode]" << "<<ALL>>" << "";
        QTest::newRow("a column of no list") << "[Employee]" << "[Surname]" << "GONE" << "";
        QTest::newRow("a budget year gone") << "[TrainingBudget]" << "[BudgetYear]" << "FY99"
                                            << "This budget year has been deleted by another user.";
    }
    void heldCodes()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, value);
        QFETCH(QString, refusal);
        auto db = TestDb::openWithSchema();
        db->ExecuteSQL(QStringLiteral("INSERT INTO [v-dept] ([DeptCode], [DeptDesc], [InUse]) VALUES ('THERE', 'x', TRUE)"));
        db->BeginTrans();
        QString refused;
        try {
            HoldCodesWritten(*db, table, {QStringLiteral("[Initials]"), column}, {QVariant(QStringLiteral("X")), value});
        } catch (const CDBException& e) {
            refused = e.m_strError;
        }
        db->Rollback();
        QCOMPARE(refused, refusal);
    }

    // A code whose list has a key of two columns is the pair: found by the row's first part
    // and its own, or by its own alone when the write leaves the row's first part as it was.
    void heldPairs_data()
    {
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("refusal");
        const QStringList both{QStringLiteral("[Action]"), QStringLiteral("[Response]")};
        QTest::newRow("the action's own response") << both << QStringList{"Interview", "Passed"} << "";
        QTest::newRow("another action's response") << both << QStringList{"Call", "Passed"}
                                                    << "This response has been deleted by another user.";
        QTest::newRow("a response gone") << both << QStringList{"Interview", "Failed"}
                                         << "This response has been deleted by another user.";
        QTest::newRow("the response alone") << QStringList{"[Response]"} << QStringList{"Passed"} << "";
    }
    void heldPairs()
    {
        QFETCH(QStringList, columns);
        QFETCH(QStringList, values);
        QFETCH(QString, refusal);
        auto db = TestDb::openWithSchema();
        db->ExecuteSQL(QStringLiteral("INSERT INTO [validVRAction] ([Action], [InUse]) VALUES ('Interview', TRUE), "
                                      "('Call', TRUE)"));
        db->ExecuteSQL(QStringLiteral("INSERT INTO [validVRAction_Response] ([Action], [Response], [InUse]) VALUES "
                                      "('Interview', 'Passed', TRUE)"));
        std::vector<QVariant> given;
        for (const QString& value : values)
            given.emplace_back(value);
        db->BeginTrans();
        QString refused;
        try {
            HoldCodesWritten(*db, QStringLiteral("[Applicant_Action]"), columns, given);
        } catch (const CDBException& e) {
            refused = e.m_strError;
        }
        db->Rollback();
        QCOMPARE(refused, refusal);
    }
};

PERSONNEL_TEST(CodeReferencesTest)
#include "tst_CodeReferences.moc"
