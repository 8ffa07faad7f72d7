/*
 * Feeds the payroll importer damaged files built from a well-formed four-line seed, or from pure
 * random bytes, and checks the outcome of each run. One random generator drives both the choice of
 * file and the edits, so a seed value fixes the sequence of files. All imports go to one fixture
 * database, so each file meets whatever the earlier ones stored.
 */
#include "PayrollFixture.h"
#include "PayrollImportReader.h"
#include "PayrollImportRun.h"
#include "TestMain.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTest>

// Random and mutated payroll files: the import never crashes or hangs, and every line of a
// file is either stored or refused with one of the codes. A test run fuzzes for a moment;
// tests/payroll/fuzz-import runs it for minutes (PAYROLL_FUZZ_SECONDS).
class PayrollImportFuzzTest : public QObject
{
    Q_OBJECT

    static QByteArray seedFile()
    {
        // A line has 65 fields, 0 to 64; emptied ones still keep their commas, so each line ends
        // "v62,,".
        QStringList fields;
        for (int i = 0; i < 65; ++i)
            fields << QStringLiteral("v%1").arg(i);
        fields[0] = QStringLiteral("N");
        fields[1] = QStringLiteral("P1");
        fields[14] = fields[56] = fields[61] = QStringLiteral("01/01/2000");
        fields[15] = QStringLiteral("N");
        fields[58] = QStringLiteral("100");
        fields[5] = fields[59] = fields[60] = fields[63] = fields[64] = QString();
        QByteArray data;
        for (const char* type : {"N", "U", "L", "D"}) {
            fields[0] = QLatin1String(type);
            data += fields.join(u',').toUtf8() + "\r\n";
        }
        return data;
    }
    // Applies 1 to 20 edits, each seeing the result of the one before; data may become empty
    // midway, so removal and overwriting check for that.
    static QByteArray mutate(QByteArray data, QRandomGenerator& random)
    {
        // The last two bytes do not form valid UTF-8, so decoding is exercised as well.
        static const QByteArray alphabet("',\"\r\nNULDY0123456789/-#;. \xff\xc3");
        const int edits = 1 + int(random.bounded(20));
        for (int i = 0; i < edits; ++i) {
            const int at = data.isEmpty() ? 0 : int(random.bounded(data.size()));
            switch (random.bounded(4)) {
            case 0:
                data.insert(at, alphabet.at(int(random.bounded(alphabet.size()))));
                break;
            case 1:
                if (!data.isEmpty())
                    data.remove(at, 1 + int(random.bounded(8)));
                break;
            case 2:
                if (!data.isEmpty())
                    data[at] = char(random.bounded(256));
                break;
            default:
                // Copies up to 199 bytes from elsewhere in the data, which can repeat or splice
                // lines; qMax keeps the range at least 1 when data is empty.
                data.insert(at, data.mid(int(random.bounded(qMax<qsizetype>(1, data.size()))),
                                         int(random.bounded(200))));
                break;
            }
        }
        return data;
    }

private slots:
    void randomFiles()
    {
        PayrollFixture f;
        // P1 matches field 1 of the seed lines, so they can refer to an existing employee.
        f.employee(1, QStringLiteral("Adams"), QStringLiteral("P1"));
        f.pay(1, "2000-01-01", nullptr, 100);
        f.job(1, "2000-01-01", nullptr);
        const int seconds = qEnvironmentVariableIntValue("PAYROLL_FUZZ_SECONDS");
        // Unset, the seed is 41, so an ordinary run repeats the same files.
        QRandomGenerator random(quint32(qEnvironmentVariableIntValue("PAYROLL_FUZZ_SEED") + 41));
        QElapsedTimer clock;
        clock.start();
        int files = 0;
        // Time is checked only between files; without a positive limit, exactly 60 files run.
        while (seconds > 0 ? clock.elapsed() < seconds * 1000LL : files < 60) {
            QByteArray data = seedFile();
            if (random.bounded(10) == 0) {
                data.resize(int(random.bounded(600)));
                for (char& c : data)
                    c = char(random.bounded(256));
            } else {
                data = mutate(data, random);
            }
            for (const QString& q : {QString(), QStringLiteral("'"), QStringLiteral("\"")}) {
                CPayrollImportRun run(q);
                run.ImportData(*f.db, data);
                // Split separately from the run, so a line dropped or counted twice shows as a
                // mismatch.
                const qsizetype lines = SplitPayrollImportLines(data).size();
                QCOMPARE(qsizetype(run.Codes().size()), lines);
                for (int code : run.Codes())
                    QVERIFY2((code >= 0 && code <= 12) || code == PayImportAlreadyImported,
                             qPrintable(QString::number(code)));
                // A transaction left open would carry over into the next import on this
                // connection.
                QCOMPARE(f.db->InTransaction(), false);
            }
            ++files;
        }
    }
};

PERSONNEL_TEST(PayrollImportFuzzTest)
#include "tst_PayrollImportFuzz.moc"
