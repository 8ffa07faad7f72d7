// The documents mail merge: the wizard's data file for 10,000 employees against reading the
// same rows bare (every column of [Employee] and [Employee2] as text), and 1,000 letters
// merged from a template into one document.

#include "BenchCompany.h"
#include "EmployeeMergeFile.h"
#include "MergeDocument.h"
#include "OdbcStatement.h"
#include "ZipPackage.h"

#include <QDir>
#include <functional>

namespace bench_merge {
namespace {

// Fills a fresh SQLite database in a temporary folder, then times the bare read and the writing of
// the merge data file in turn. The last data file written is read back and checked, and its first
// records are merged into a letter template built in memory, so the second measurement needs the
// first to have left a complete file. A wrong record count or a merge error ends the run as a
// failure instead of giving a figure.
const int kEmployees = BenchRun::Size(10000, 200);
const int kLetters = BenchRun::Size(1000, 20);

double timed(const std::function<void()>& work)
{
    QElapsedTimer t;
    t.start();
    work();
    // Dividing nanoseconds by 1e6 as a double keeps fractions of a millisecond: 2,500,000 ns comes
    // back as 2.5.
    return t.nsecsElapsed() / 1e6;
}

qint64 bareRead(CDatabase& db)
{
    qint64 chars = 0;
    for (const char* table : {"[Employee]", "[Employee2]"}) {
        OdbcStatement st(db);
        st.execDirect(db.rewrite(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table))));
        // SELECT * leaves the number of columns to the schema, so it is asked of the statement.
        // Columns count from 1, and each cell is fetched as text so that the baseline pays for the
        // conversion too.
        const int columns = st.numResultCols();
        while (st.fetch())
            for (int c = 1; c <= columns; ++c)
                chars += st.getText(SQLUSMALLINT(c)).size();
    }
    return chars;
}

QByteArray letterTemplate()
{
    // Each field names a column of the data file, so "holdays" must stay spelled as in the
    // [Employee] table. The escaped name inside a field is the text it shows before a merge.
    const QString content = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.3\">"
        "<office:body><office:text>"
        "<text:p>Dear <text:database-display text:table-name=\"merge\" text:column-name=\"Firstname\" "
        "text:database-name=\"merge\">&lt;Firstname&gt;</text:database-display> <text:database-display "
        "text:table-name=\"merge\" text:column-name=\"Surname\" text:database-name=\"merge\">&lt;Surname&gt;"
        "</text:database-display>,</text:p><text:p>Your holiday entitlement is <text:database-display "
        "text:table-name=\"merge\" text:column-name=\"holdays\" text:database-name=\"merge\">&lt;holdays&gt;"
        "</text:database-display> days.</text:p></office:text></office:body></office:document-content>");
    // An OpenDocument package is expected to begin with its mimetype entry, so that is set before
    // the content.
    CZipPackage package;
    package.Set(QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.text");
    package.Set(QStringLiteral("content.xml"), content.toUtf8());
    return package.Write();
}

} // namespace

int run(int argc, char** argv)
{
    QTemporaryDir dir;
    ProgramBench::UsePrivateFolder(dir);
    QApplication app(argc, argv);
    ProgramBench::PrepareProgram(dir);
    try {
        CDatabase db;
        ProgramBench::SchemaDatabase(dir, db);
        // One transaction holds all the inserts; a commit for each row would make the set-up far
        // slower.
        db.BeginTrans();
        QList<long> ids;
        for (int id = 1; id <= kEmployees; ++id) {
            db.ExecuteSQL(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname], [Firstname], [homeadd1], "
                                         "[holdays], [dob]) VALUES (%1, 'Surname %1', 'First', '1 High St, Town', "
                                         "25, #1980-05-17#)")
                              .arg(id));
            db.ExecuteSQL(QStringLiteral("INSERT INTO [Employee2] ([empid], [MedicalNotes]) VALUES (%1, 'none')").arg(id));
            ids << id;
        }
        db.CommitTrans();

        const QString path = dir.filePath(QStringLiteral("VPM.txt"));
        double bare = 1e300;
        double file = 1e300;
        // The two are alternated and the least time of each is kept, so a passing slowdown of the
        // machine weighs less on the ratio.
        for (int i = 0; i < BenchRun::Runs(3); ++i) {
            bare = std::min(bare, timed([&] { bareRead(db); }));
            file = std::min(file, timed([&] { WriteMergeDataFile(db, path, ids, {}, QStringLiteral("Bench")); }));
        }
        std::printf("SQLite     merge data file for %d employees: bare read %8.1f ms, data file %8.1f ms, "
                    "ratio %.2f (goal <= 2)\n",
                    kEmployees, bare, file, file / bare);

        QStringList names;
        QList<QStringList> records;
        CMergeDocument::ReadDataFile(path, names, records);
        // A short file would make the data file look fast, so the count is checked before the
        // records are cut down to the letters wanted.
        BenchRun::RequireSame(records.size() == kEmployees, "the data file does not list every employee");
        records = records.mid(0, kLetters);
        const QString letter = dir.filePath(QStringLiteral("letter.odt"));
        QFile out(letter);
        out.open(QIODevice::WriteOnly);
        out.write(letterTemplate());
        // Closing flushes the template to disk before the merge opens it by path.
        out.close();
        QString error;
        // The merge is timed once. It reports failure through the returned text, which is empty on
        // success.
        const double merged = timed(
            [&] { error = CMergeDocument::Merge(letter, names, records, dir.filePath(QStringLiteral("letters.odt"))); });
        if (!error.isEmpty())
            throw std::runtime_error(error.toStdString());
        std::printf("SQLite     merge of %d letters into one document: %8.1f ms, ratio %.3f (goal <= 1)\n", kLetters,
                    merged, merged / 10000.0);
        // Both goals must hold. The merge is held to a fixed 10,000 ms, so 2,500 ms prints as a
        // ratio of 0.250.
        return BenchRun::Exit(file / bare <= 2 && merged <= 10000);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "benchmark failed: %s\n", e.what());
        return 2;
    }
}

} // namespace bench_merge
