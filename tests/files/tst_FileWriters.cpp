#include "TestMain.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

// Every file the program writes goes through the shared writer (CSavedFile), which checks
// each write and the close and says why one failed: a new writer of its own would bring
// back the short file written as if whole. The program's sources are read for every place
// that opens a file for writing some other way; each must be one of the reviewed places
// below, with the reason it may.
class FileWritersTest : public QObject
{
    Q_OBJECT

    struct Reviewed
    {
        const char* file;   // relative to the source tree
        const char* text;   // what the line holds
        const char* reason; // why it is not the shared writer
    };
    static constexpr Reviewed kReviewed[] = {
        {"platform/db/DataSource.cpp", "::open(name.constData(), O_WRONLY | O_CREAT",
         "makes an empty private file for unixODBC to fill; writes nothing itself"},
        {"employee/record/EmpView.cpp", "buffer.open(QIODevice::WriteOnly)", "a picture encoded in memory"},
        {"employee/record/EmpView.cpp", ".save(&buffer", "a picture encoded in memory"},
        {"charts/chart-object/GraphWindow.cpp", "buffer.open(QIODevice::WriteOnly)", "a picture encoded in memory"},
        {"charts/chart-object/GraphWindow.cpp", ".save(&buffer", "a picture encoded in memory"},
        {"charts/chart-object/GraphWindow.cpp", "QPdfWriter pdf(&buffer)", "a PDF made in memory"},
        {"platform/ole/OleContainer.cpp", "QDataStream out(&list, QIODevice::WriteOnly)", "a list encoded in memory"},
        {"documents/merge/MergeThread.cpp", "QTemporaryFile dataFile(", "makes a name only; the shared writer fills it"},
        {"documents/merge/MergeThread.cpp", "QTemporaryFile result(", "makes a name only; the merge fills it"},
        {"recruitment/mailmerge/VRMailMergeOperationDoc.cpp", "QTemporaryFile temp(",
         "makes a name only; the shared writer fills it"},
        {"recruitment/mailmerge/VRMailMergeOperationDoc.cpp", "QTemporaryFile review(",
         "makes a name only; the shared writer fills it"},
        {"platform/sys/Settings.cpp", "QSettings",
         "the program's settings: QSettings writes its file whole through its own save file"},
        {"platform/print/ApplicationPrinter.cpp", "printer.setOutputFileName(chosen)",
         "print to a file: Qt's PDF engine writes it as a printer's job"},
        {"platform/ui/dialogs/CommonDialogs.cpp", "printer.setOutputFileName(QString())",
         "names no file: prints to the printer"},
    };

    // What opens a file for writing: Qt's files in a mode that writes, their save and temporary
    // files, the C and C++ libraries' files, copies, and the writers that write a file by name.
    static const QRegularExpression& writing()
    {
        static const QRegularExpression pattern(QStringLiteral(
            R"(QIODevice::(WriteOnly|ReadWrite|Append)|\bQSaveFile\b|\bQTemporaryFile\b|\bO_(WRONLY|RDWR|CREAT|APPEND)\b|)"
            R"(\b(fopen|fdopen|freopen|creat|open64|openat)\s*\(|\bstd::(o|)fstream\b|\bofstream\b|QFile::copy\s*\(|)"
            R"(\bQPdfWriter\b|\bQImageWriter\b|setOutputFileName\s*\(|\bQSettings\b|gsf_output_stdio|)"
            R"(\.save\s*\(\s*[^\s)])"));
        return pattern;
    }

    // The folders and files that are not the program: its tests and benchmarks, builds, and
    // the shared writer itself.
    static bool outsideTheProgram(const QString& relative)
    {
        for (const char* skipped : {"tests/", "bench/", "build", ".git/"})
            if (relative.startsWith(QLatin1String(skipped)))
                return true;
        return relative.section(QLatin1Char('/'), -1).startsWith(QLatin1String("SavedFile."));
    }

private slots:
    void everyWriterIsTheSharedOneOrReviewed()
    {
        const QDir tree(QStringLiteral(PERSONNEL_SOURCE_TREE));
        QStringList unreviewed;
        QList<bool> used(std::size(kReviewed), false);
        int files = 0;
        QDirIterator it(tree.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.c")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString relative = tree.relativeFilePath(it.next());
            if (outsideTheProgram(relative))
                continue;
            QFile file(it.filePath());
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(relative));
            ++files;
            int number = 0;
            for (const QByteArray& bytes : file.readAll().split('\n')) {
                ++number;
                QString line = QString::fromUtf8(bytes);
                // Comments may name a writer; includes bring none.
                if (const qsizetype comment = line.indexOf(QLatin1String("//")); comment >= 0)
                    line.truncate(comment);
                if (line.trimmed().startsWith(QLatin1String("#include")) || !writing().match(line).hasMatch())
                    continue;
                bool reviewed = false;
                for (size_t n = 0; n < std::size(kReviewed); ++n)
                    if (relative == QLatin1String(kReviewed[n].file) && line.contains(QLatin1String(kReviewed[n].text)))
                        reviewed = used[qsizetype(n)] = true;
                if (!reviewed)
                    unreviewed << QStringLiteral("%1:%2: %3").arg(relative).arg(number).arg(line.trimmed());
            }
        }
        QVERIFY(files > 100);
        for (const QString& place : unreviewed)
            qWarning("File written outside the shared writer (CSavedFile): %s", qPrintable(place));
        QCOMPARE(unreviewed.size(), 0);
        // A reviewed place that is gone leaves no exception behind for a new writer to hide in.
        for (size_t n = 0; n < std::size(kReviewed); ++n)
            QVERIFY2(used[qsizetype(n)], kReviewed[n].text);
    }
};

PERSONNEL_TEST(FileWritersTest)
#include "tst_FileWriters.moc"
