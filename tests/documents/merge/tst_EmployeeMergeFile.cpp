/*
 * Checks the text files that carry employee records into a mail merge: one at a fixed path for a
 * single employee, and one for a list of employees at a path the caller gives. Qt runs init before
 * each test, which builds an application with its database and adds employees 12 and 14; cleanup
 * takes it all down again, so the tests do not depend on their order. A typical test calls a
 * writer, reads the file back as bytes, then compares it raw or splits it into fields and finds
 * each by its name's position in the header. That lookup makes a shifted column show up as a wrong
 * value.
 */
#include "ChangeBetweenStatements.h"
#include "Database.h"
#include "EmployeeMergeFile.h"
#include "KybApp.h"
#include "MergeDocument.h"
#include "MergeTemplates.h"
#include "MessageBoxRecorder.h"
#include "ProfileSet.h"
#include "TestApp.h"
#include "TemporaryFiles.h"
#include "TestMain.h"
#include "TestWait.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The fields of one data-file line, read as a merge reads them: quoted values may hold
// commas, doubled quotes and line breaks.
QStringList mergeFields(const QString& line)
{
    // One pass with a single state, inside quotes or not. For example 12,"O'Brien, ""Jr""",5 gives
    // three fields: 12, then O'Brien, "Jr" with its comma kept, then 5.
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        // This test must come before the plain quote below: inside quotes a pair stands for one
        // quote character, and taken singly the two would close and reopen the value and lose it.
        // The length check keeps a quote at the very end of the line from reading past it.
        if (quoted && c == QLatin1Char('"') && i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
            field += c;
            ++i;
        } else if (c == QLatin1Char('"')) {
            // The enclosing quotes are dropped, so "" and nothing at all both come back as empty
            // text. A test that must tell them apart has to look at the raw line.
            quoted = !quoted;
        } else if (c == QLatin1Char(',') && !quoted) {
            // Only a comma outside quotes ends a field.
            fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    // The last field has no comma after it, so it is added here; an empty line therefore gives one
    // empty field, not none.
    fields << field;
    return fields;
}

// A file that cannot be opened reads as empty, the same as an empty file; the callers' checks on
// content then fail.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The employee merge data files: the header and the values in step, values that would
// break a naive comma-separated file, and the wizard's file with its stops.
class EmployeeMergeFileTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<CKybApp> app;
    // Collects the messages shown, so that a test can assert that a writer stayed silent.
    std::unique_ptr<MessageBoxRecorder> boxes;
    QString mergePath;

    // Runs on the application's own connection, so app must be set first.
    void exec(const QString& sql) { app->GetDatabase(false)->ExecuteSQL(sql); }

private slots:
    void init()
    {
        // The application comes first: the inserts and the merge folder below are both reached
        // through its database.
        app = TestApp::withSchema();
        boxes = std::make_unique<MessageBoxRecorder>();
        // The quotes in the name make UserName a field that needs escaping as well.
        app->SetUserName(QStringLiteral("Jo \"JJ\" Bloggs"));
        // Each value tries one rule of the format: a comma and quotes in the surname, a line break
        // in the memo, numbers to be rounded or padded, a comma in the payroll number, and NULLs
        // for a date and a text.
        exec(QStringLiteral(
            "INSERT INTO [Employee] ([empid], [Surname], [Firstname], [dob], [sex], [disabled], [holdays], "
            "[Nochild], [PayrollID], [dateemploy], [leavenotes], [UserDefNumber2], [DeptCode]) VALUES (12, "
            "'O''Brien, \"Jr\"', 'Anna', #1980-02-29#, TRUE, TRUE, 25.5, 2, 'P,12', NULL, "
            "'line one\r\nline two', 1234.567, NULL)"));
        exec(QStringLiteral("INSERT INTO [Employee2] ([empid], [SurgeryPostcode], [UserDefNumber10]) VALUES "
                            "(12, 'AB1 2CD', 7)"));
        // Employee 14 has no [Employee2] row, so the wizard's file is also tried on a record with
        // only its first half.
        exec(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname], [Firstname]) VALUES (14, 'Jones', 'Ben')"));
        mergePath = QDir(MergeFileFolder(*app->GetDatabase(false))).filePath(QStringLiteral("merge.txt"));
    }
    // Some tests never write the merge file or have already removed it; removing a file that is
    // not there just returns false. The recorder goes before the application it was made after.
    void cleanup()
    {
        QFile::remove(mergePath);
        boxes.reset();
        app.reset();
    }

    void headerAndValuesAreInStep()
    {
        const QStringList names = EmployeeMergeData::FieldNames();
        // The count and the positions below pin the column order; a field added or moved changes
        // them, and the 147 in placeholdersForTemplates too.
        QCOMPARE(names.size(), 147);
        QCOMPARE(names.first(), QStringLiteral("empid"));
        QCOMPARE(names.indexOf(QStringLiteral("CurrentDate")), 127);
        QCOMPARE(names.last(), QStringLiteral("UserDefNumber10"));

        WriteEmployeeMergeFile(12, false);
        const QString text = QString::fromUtf8(readAll(mergePath));
        QVERIFY(text.endsWith(QStringLiteral("\r\n")));
        const qsizetype headerEnd = text.indexOf(QStringLiteral("\r\n"));
        // This file's header has bare names; the wizard's header, checked in wizardDataFile, is
        // quoted.
        QCOMPARE(text.left(headerEnd), names.join(QLatin1Char(',')));
        // The value line keeps its line break inside the memo: it spans two lines of the file.
        const QString values = text.mid(headerEnd + 2).chopped(2);
        // Text is quoted even when empty, while numbers, dates and the sex are bare. The date
        // 1980-02-29 is written day first, and TRUE for the sex comes out as Male.
        QVERIFY(values.startsWith(QStringLiteral("12,\"O'Brien, \"\"Jr\"\"\",\"Anna\",\"\",\"\",29/02/1980,\"\",Male,")));
        const QStringList fields = mergeFields(values);
        QCOMPARE(fields.size(), names.size());
        // The name must be in the header: indexOf gives -1 for an unknown one, which is no valid
        // index into fields.
        const auto field = [&](const char* name) { return fields[names.indexOf(QLatin1String(name))]; };
        QCOMPARE(field("Surname"), QStringLiteral("O'Brien, \"Jr\""));
        QCOMPARE(field("disabled"), QStringLiteral("Yes"));
        QCOMPARE(field("drivlic"), QStringLiteral("No"));
        QCOMPARE(field("Nochild"), QStringLiteral("2"));
        // Decimals are written with two places: 25.5 is padded to 25.50 and, below, 1234.567 is
        // rounded to 1234.57. The whole number in Nochild stays 2.
        QCOMPARE(field("holdays"), QStringLiteral("25.50"));
        QCOMPARE(field("UserDefNumber2"), QStringLiteral("1234.57"));
        QCOMPARE(field("dateemploy"), QString());
        QCOMPARE(field("PayrollID"), QStringLiteral("P,12"));
        QCOMPARE(field("leavenotes"), QStringLiteral("line one\r\nline two"));
        QCOMPARE(field("DeptCode"), QString());
        QCOMPARE(field("Password"), QString());
        QCOMPARE(field("CurrentDate"), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        QCOMPARE(field("UserName"), QStringLiteral("Jo \"JJ\" Bloggs"));
        // This field and UserDefNumber10 come from the [Employee2] row, so both tables end up on
        // the one line.
        QCOMPARE(field("SurgeryPostcode"), QStringLiteral("AB1 2CD"));
        QCOMPARE(field("UserDefNumber10"), QStringLiteral("7.00"));
        QVERIFY(boxes->messages.isEmpty());
    }

    // merge.txt holds a whole employee record: it goes with the program that wrote it, at its
    // end or, after a kill, at the next start; one written again since is left alone.
    void mergeFileGoesWithItsProgram()
    {
        QTemporaryDir tmp;
        // Kept so that the end of the test can tell a variable that was unset (null) from one that
        // was set, and put back the right state.
        const QByteArray oldTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", tmp.path().toUtf8());
        // What this program has in the temporary folder, as a program since ended left it.
        const auto endProgram = [&tmp] {
            // A real process is started and waited for, to get a process id that belonged to a
            // program now ended. The id is read before the wait for its end, because QProcess
            // gives 0 once the process is no longer running.
            QProcess ended;
            ended.start(QStringLiteral("true"), {});
            ended.waitForStarted(TestWait::kBoundMs);
            const qint64 endedId = ended.processId();
            ended.waitForFinished(TestWait::kBoundMs);
            const QString own = QStringLiteral("VPM-%1-").arg(QCoreApplication::applicationPid());
            QDir folder(tmp.path());
            // Files named with this program's id are renamed to carry the ended one's: with ids
            // 500 and 620, VPM-500-x becomes VPM-620-x. The list is complete before the first
            // rename, so renaming does not disturb the loop.
            for (const QString& name : folder.entryList({own + QLatin1Char('*')}, QDir::AllEntries | QDir::Hidden))
                folder.rename(name, QString(name).replace(own, QStringLiteral("VPM-%1-").arg(endedId)));
        };

        // First case, the orderly end: the program removes what it wrote itself.
        WriteEmployeeMergeFile(12, false);
        QVERIFY(QFile::exists(mergePath));
        TemporaryFiles::RemoveOwn();
        QVERIFY(!QFile::exists(mergePath));

        // Second case, the kill: RemoveOwn is not called, and the next start's clearing finds the
        // files under an ended program's id.
        WriteEmployeeMergeFile(12, false);
        endProgram();
        TemporaryFiles::RemoveLeftovers();
        QVERIFY(!QFile::exists(mergePath));

        // Third case: the same as the second but for the file's modification time, moved five
        // seconds on as if someone had written it again.
        WriteEmployeeMergeFile(12, false);
        endProgram();
        QFile again(mergePath);
        QVERIFY(again.open(QIODevice::ReadWrite));
        QVERIFY(again.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
        again.close();
        TemporaryFiles::RemoveLeftovers();
        QVERIFY(QFile::exists(mergePath));
        // The temporary folder is empty even though merge.txt was kept, so the ended program's own
        // files there are cleared in either case.
        QCOMPARE(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        if (oldTmp.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", oldTmp);
    }

    void placeholdersForTemplates()
    {
        // With true the file holds placeholders instead of a record; init adds no employee 1, and
        // none is needed.
        WriteEmployeeMergeFile(1, true);
        // Splitting at the line feed leaves the carriage return on each line, which is why the
        // comparison below adds one.
        const QList<QByteArray> lines = readAll(mergePath).split('\n');
        QCOMPARE(lines.size(), 3); // header, placeholders, and nothing after the last line end
        QVERIFY(lines[2].isEmpty());
        QStringList expected;
        for (int n = 0; n < 147; ++n)
            expected << QStringLiteral("\"Field_%1\"").arg(n);
        QCOMPARE(QString::fromUtf8(lines[1]), expected.join(QLatin1Char(',')) + QLatin1Char('\r'));
    }

    // The wizard's file: quoted names, a line per employee in the order chosen, line breaks
    // inside values kept as carriage returns (a lone line feed too), an unknown
    // employee left out, and a stop keeping what was written.
    void wizardDataFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("wizard.txt"));
        CDatabase& db = *app->GetDatabase(false);
        // Employee 99 does not exist; the call still succeeds and the other two keep the order
        // asked for, 14 before 12.
        QVERIFY(WriteMergeDataFile(db, path, {14, 99, 12}, {}, QStringLiteral("JS")));
        const QList<QByteArray> lines = readAll(path).split('\n');
        // Header, two employees and the empty rest after the last line end. The memo's line break
        // must not add a fifth part, so no line feed may remain inside a value.
        QCOMPARE(lines.size(), 4);
        QCOMPARE(QString::fromUtf8(lines[0]), EmployeeMergeData::HeaderLine(true) + QLatin1Char('\r'));
        QVERIFY(lines[0].startsWith("\"empid\",\"Surname\","));
        QVERIFY(lines[1].startsWith("14,\"Jones\",\"Ben\","));
        QVERIFY(lines[2].startsWith("12,\"O'Brien, \"\"Jr\"\"\","));
        QVERIFY(lines[2].contains("\"line one\rline two\""));

        // A line break of CR LF in a value prints as one line break, with nothing after it.
        exec(QStringLiteral("UPDATE [Employee] SET [Firstname] = 'Anna\r\nMarie' WHERE [empid] = 12"));
        QVERIFY(WriteMergeDataFile(db, path, {12}, {}, QStringLiteral("JS")));
        QStringList names;
        QList<QStringList> records;
        // The file goes through the merge's own reader and into a letter, to show that the
        // writer's carriage return is understood at the other end.
        QVERIFY(CMergeDocument::ReadDataFile(path, names, records));
        QByteArray merged;
        // An empty result means success; otherwise the text returned appears in the failure.
        QCOMPARE(CMergeDocument::MergeBytes(MergeTemplates::odtTemplate(), QStringLiteral("odt"), names, records, merged),
                 QString());
        CZipPackage letters;
        QVERIFY(letters.Read(merged));
        const QString content = QString::fromUtf8(letters.Get(QStringLiteral("content.xml")));
        QVERIFY2(content.contains(QStringLiteral("Anna<text:line-break/>Marie")), qPrintable(content));

        // The callback answers true at the first call (1 < 2) and false at the second, so employee
        // 14 is written and 12 is not: two line ends, the header's and his. A stop still returns
        // true.
        int asked = 0;
        QVERIFY(WriteMergeDataFile(db, path, {14, 12}, [&] { return ++asked < 2; }, QStringLiteral("JS")));
        QCOMPARE(readAll(path).count('\n'), 2);

        // A file that cannot be created returns false without a message box, so telling the user
        // is left to the caller.
        QVERIFY(!WriteMergeDataFile(db, dir.filePath(QStringLiteral("no/such/folder/m.txt")), {12}, {},
                                    QStringLiteral("JS")));
        QVERIFY(boxes->messages.isEmpty());
    }

    // The wizard's file is read at one moment: another user's save of an employee's two rows,
    // committed between the reads of his [Employee] and [Employee2] rows, is in neither.
    void wizardDataFileIsReadAtOneMoment()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("wizard.txt"));
        CDatabase& db = *app->GetDatabase(false);
        QVERIFY(WriteMergeDataFile(db, path, {12}, {}, QStringLiteral("JS")));
        // The bytes before the change are the measure: if either updated row were read, the file
        // would differ.
        const QByteArray before = readAll(path);
        // The other user needs a connection of his own, so that his commit is separate from the
        // transaction of the one reading.
        CDatabase other;
        app->OpenPrivateConnection(other);
        {
            const ChangeBetweenStatements change(
                other, QStringLiteral("Employee2"), 0,
                {QStringLiteral("UPDATE [Employee] SET [Firstname] = 'Annie' WHERE [empid] = 12"),
                 QStringLiteral("UPDATE [Employee2] SET [SurgeryPostcode] = 'ZZ9 9ZZ' WHERE [empid] = 12")});
            QVERIFY(WriteMergeDataFile(db, path, {12}, {}, QStringLiteral("JS")));
            // Without this check the test would also pass if the change had never been made during
            // the write.
            QVERIFY(ChangeBetweenStatements::Committed());
        }
        QCOMPARE(readAll(path), before);
        // A later write does see the new values, which shows that the equality above came from the
        // moment of reading and not from an update without effect.
        QVERIFY(WriteMergeDataFile(db, path, {12}, {}, QStringLiteral("JS")));
        QVERIFY(readAll(path) != before);
        QVERIFY(boxes->messages.isEmpty());
    }

    // A page the user's profile hides keeps its fields' places in both files, as empty text;
    // a read-only page is his to read.
    void fieldsOfHiddenPagesAreEmptyText_data()
    {
        // The row names the right, its state (1 hidden, 2 read-only), the fields that must then be
        // empty and those that must still have a value.
        QTest::addColumn<QString>("right");
        QTest::addColumn<int>("state");
        QTest::addColumn<QStringList>("empty");
        QTest::addColumn<QStringList>("kept");
        const QStringList bank{"bankname", "banksort", "bankacc", "BankAccountName"};
        const QStringList kin{"nok1name", "nok2workph"};
        const QStringList medical{"DoctorsName", "SurgeryPostcode", "MedicalNotes"};
        QTest::newRow("bank hidden: its fields empty") << "Bank" << 1 << bank << kin + medical;
        QTest::newRow("bank read-only: shown") << "Bank" << 2 << QStringList{} << bank;
        QTest::newRow("next of kin hidden: its fields empty") << "NOK" << 1 << kin << bank + medical;
        QTest::newRow("medical hidden: its fields empty, Employee2's too") << "Medical" << 1 << medical << bank + kin;
        // The one right Total empties fields of several pages at once, yet leaves enough to say
        // who the employee is.
        QTest::newRow("all screens hidden: number, title and names alone")
            << "Total" << 1 << bank + kin + medical + QStringList{"dob", "homeadd1", "NIno"}
            << QStringList{"empid", "title", "Firstname", "Surname", "UserName"};
    }
    void fieldsOfHiddenPagesAreEmptyText()
    {
        QFETCH(QString, right);
        QFETCH(int, state);
        QFETCH(QStringList, empty);
        QFETCH(QStringList, kept);
        // Every field named in the data rows gets a value here or just below; one left NULL would
        // be empty anyway and prove nothing about hiding.
        exec(QStringLiteral(
            "INSERT INTO [Employee] ([empid], [Surname], [Firstname], [title], [dob], [NIno], [homeadd1], "
            "[bankname], [banksort], [bankacc], [BankAccountName], [nok1name], [nok2workph], [DoctorsName]) VALUES "
            "(15, 'Reed', 'Cara', 'Ms', #1990-05-06#, 'AB123456C', '1 High St', 'Big Bank', '10-20-30', "
            "'12345678', 'C Reed', 'Dan Reed', '0161 000', 'Dr Who')"));
        exec(QStringLiteral("INSERT INTO [Employee2] ([empid], [SurgeryPostcode], [MedicalNotes]) VALUES "
                            "(15, 'M1 1AA', 'Asthma')"));
        auto profile = std::make_shared<CProfileSet>();
        // Maps the row's text to the profile member to set. A right used in a new data row needs
        // an entry here, as value() returns a null member pointer for an unknown key.
        const QHash<QString, int CProfileSet::*> rights{{"Bank", &CProfileSet::m_Bank},
                                                         {"NOK", &CProfileSet::m_NOK},
                                                         {"Medical", &CProfileSet::m_Medical},
                                                         {"Total", &CProfileSet::m_Total}};
        (*profile).*rights.value(right) = state;
        app->SetUserProfile(profile);
        app->SetUserName(QStringLiteral("JS"));

        QTemporaryDir dir;
        const QString wizardPath = dir.filePath(QStringLiteral("wizard.txt"));
        QVERIFY(WriteMergeDataFile(*app->GetDatabase(false), wizardPath, {15}, {}, QStringLiteral("JS")));
        WriteEmployeeMergeFile(15, false);
        const QStringList names = EmployeeMergeData::FieldNames();
        for (const QString& path : {mergePath, wizardPath}) {
            // Three parts: header, record and the empty rest. Splitting like this works only
            // because none of employee 15's values holds a line break.
            const QStringList lines = QString::fromUtf8(readAll(path)).split(QStringLiteral("\r\n"));
            QCOMPARE(lines.size(), 3);
            QCOMPARE(mergeFields(lines[0]), names); // every column, in its order
            const QStringList fields = mergeFields(lines[1]);
            // Hiding a field must not drop its comma, or the values after it would move under the
            // wrong names.
            QCOMPARE(fields.size(), names.size());
            for (const QString& name : empty)
                QVERIFY2(fields[names.indexOf(name)].isEmpty(), qPrintable(path + QLatin1Char(' ') + name));
            for (const QString& name : kept)
                QVERIFY2(!fields[names.indexOf(name)].isEmpty(), qPrintable(path + QLatin1Char(' ') + name));
        }
        QVERIFY(boxes->messages.isEmpty());
    }
    // Every field a page names is a field of the file.
    void pageFieldsAreFieldsOfTheFile()
    {
        // Sets the ten page rights to hidden one by one and leaves Total alone, so that the result
        // is made up from the pages' own field lists.
        CProfileSet everything;
        for (int CProfileSet::*right : {&CProfileSet::m_Main, &CProfileSet::m_Address, &CProfileSet::m_NOK,
                                        &CProfileSet::m_Medical, &CProfileSet::m_Picture, &CProfileSet::m_Bank,
                                        &CProfileSet::m_Work, &CProfileSet::m_Leaver, &CProfileSet::m_Benefit,
                                        &CProfileSet::m_Holiday})
            everything.*right = 1;
        const QStringList fields = EmployeeMergeData::FieldNames();
        const QSet<QString> names(fields.cbegin(), fields.cend());
        const QSet<QString> hidden = EmployeeMergeData::HiddenFields(&everything);
        // Contains, given a set, asks whether all of it is included. A page field misspelt or
        // missing from the file's columns fails here; otherwise it would hide nothing.
        QVERIFY(names.contains(hidden));
    }
};

PERSONNEL_TEST(EmployeeMergeFileTest)
#include "tst_EmployeeMergeFile.moc"
