#include "TestMain.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

// Every file the program writes goes through the shared writer (CSavedFile), which checks
// each write and the close and says why one failed: a new writer of its own would bring
// back the short file written as if whole. The same holds for a file a library or another
// process writes for the program. The program's sources are read for every place that
// writes a file some other way, or has one written; each must be one of the reviewed places
// below, named by its whole line, with the reason it may.
class FileWritersTest : public QObject
{
    Q_OBJECT

    struct Reviewed
    {
        const char* file;   // relative to the source tree
        const char* code;   // the line's code, whole (spaces simplified, comments left out)
        const char* reason; // why it is not the shared writer
    };
    static constexpr Reviewed kReviewed[] = {
        {"employee/record/EmpView.cpp", "buffer.open(QIODevice::WriteOnly);", "a picture encoded in memory"},
        {"employee/record/EmpView.cpp", "qvariant_cast<QImage>(data->imageData()).save(&buffer, \"PNG\");",
         "a picture encoded in memory"},
        {"charts/chart-object/GraphWindow.cpp", "buffer.open(QIODevice::WriteOnly);", "a picture encoded in memory"},
        {"charts/chart-object/GraphWindow.cpp",
         "return Picture(PictureSize()).save(&buffer, \"PNG\") && CSavedFile::WriteWhole(path, bytes, failure);",
         "a picture encoded in memory"},
        {"charts/chart-object/GraphWindow.cpp", "buffer.open(QIODevice::WriteOnly);", "a PDF made in memory"},
        {"charts/chart-object/GraphWindow.cpp", "QPdfWriter pdf(&buffer);", "a PDF made in memory"},
        {"platform/ole/OleContainer.cpp", "QDataStream out(&list, QIODevice::WriteOnly);", "a list encoded in memory"},
        {"documents/merge/MergeThread.cpp", "QTemporaryFile dataFile(TemporaryFiles::Template(QStringLiteral(\"XXXXXX.txt\")));",
         "makes a name only; the shared writer fills it"},
        {"documents/merge/MergeThread.cpp", "QTemporaryFile dataFile(TemporaryFiles::Template(QStringLiteral(\"XXXXXX.txt\")));",
         "makes a name only; the shared writer fills it"},
        {"documents/merge/MergeThread.cpp",
         "QTemporaryFile result(TemporaryFiles::Template(QStringLiteral(\"letters-XXXXXX.\") + suffix));",
         "makes a name only; the merge fills it"},
        {"documents/merge/MergeThread.cpp", "QProcess process;", "the print command: given the letters' PDF to read"},
        {"recruitment/mailmerge/VRMailMergeOperationDoc.cpp",
         "QTemporaryFile temp(TemporaryFiles::Template(QStringLiteral(\"applicants-XXXXXX.txt\")));",
         "makes a name only; the shared writer fills it"},
        {"recruitment/mailmerge/VRMailMergeOperationDoc.cpp",
         "QTemporaryFile review(TemporaryFiles::Template(QStringLiteral(\"Mail Merge XXXXXX.\") + QFileInfo(file).suffix()));",
         "makes a name only; the shared writer fills it"},
        {"recruitment/mailmerge/VRMailMergeOperationDoc.cpp", "if (QProcess::startDetached(program, command))",
         "the desktop's opener: shows the merged letters to the user"},
        {"recruitment/mailmerge/VRMailMergeOperationDoc.cpp", "QProcess process;",
         "the print command: given the merged letters to read"},
        {"documents/merge/UpdateWizardDocumentMergePage.cpp",
         "if (command.isEmpty() || !QProcess::startDetached(command.takeFirst(), command << document))",
         "the desktop's opener: shows the merged document to the user"},
        {"documents/pages/EmpPage19.cpp", "QProcess::startDetached(program, command << folder);",
         "the desktop's opener: shows a folder to the user"},
        {"framework/storage/DocumentEditor.cpp", "auto* process = new QProcess(this);",
         "the user's application, given the editing copy: what it saves there is the user's edit, read back whole "
         "or kept"},
        {"shell/MainFrame.cpp", "if (!QProcess::startDetached(command.front(), {}))",
         "the report writer, started without arguments"},
        {"shell/MainFrame.cpp",
         "if (program.isEmpty() || !QProcess::startDetached(program, command << m_app.GetDataSourceName()))",
         "the query tool, given the data source's name"},
        {"platform/sys/Settings.cpp",
         "static QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral(\"personnel\"),",
         "the program's settings: QSettings writes its file whole through its own save file"},
        {"platform/ui/dialogs/CommonDialogs.cpp", "printer.setOutputFileName(QString());",
         "names no file: prints to the printer"},
        {"platform/ui/dialogs/CommonDialogs.cpp", "QPrintDialog dialog(&printer, parent);",
         "names the file to print to, which the print puts under that name whole (CPrintToFile); Qt's own test of "
         "the name opens it to append nothing"},
        {"platform/print/ApplicationPrinter.cpp", "job.setOutputFileName(chosen);",
         "names the file to print to, which the print puts under that name whole (CPrintToFile)"},
        {"platform/print/ApplicationPrinter.cpp", "job->setOutputFileName(settings.outputFileName());",
         "gives a job's printer the file the user chose, which the print puts under that name whole (CPrintToFile)"},
        {"platform/print/PrintToFile.cpp",
         "printer.setOutputFileName(m_folder->filePath(QStringLiteral(\"pages.pdf\")));",
         "Qt's PDF engine draws the pages into a private file, read back whole before the shared writer puts it "
         "under the chosen name"},
        {"platform/print/PrintToFile.cpp", "m_printer.setOutputFileName(m_name);",
         "gives the printer back the name chosen; writes nothing"},
        {"framework/storage/WorkingFolders.cpp",
         "const int fd = ::open(QFile::encodeName(lockFile).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);",
         "a working folder's lock file: empty, made only to hold an flock on; writes nothing"},
        {"framework/storage/WorkingFolders.cpp",
         "::open(QFile::encodeName(QDir(folder).filePath(LockName())).constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);",
         "tries a working folder's lock (an exclusive flock over NFS needs a file open for writing); writes nothing"},
        {"platform/db/DataSource.cpp", "const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);",
         "makes an empty private file, where none is, for SQLite to make a new database in; writes nothing itself"},
        {"documents/merge/OfficeSuite.cpp", "QProcess process;",
         "the office suite, given an output folder: its PDF goes on only when it reads as a whole PDF with the "
         "pages expected"},
        {"platform/sys/SingleInstance.cpp", "QLockFile lock(lockPath);",
         "the single-instance lock: QLockFile writes it whole or fails, and a failure is said with the file and "
         "the reason"},
    };

public:
    // The program's source files: C and C++ in every spelling of their names.
    static bool isSource(const QString& name)
    {
        static const QRegularExpression pattern(QStringLiteral(R"(\.(c|cc|cpp|cxx|c\+\+|h|hh|hpp|hxx|inl|ipp|tcc|m|mm)$)"),
                                                QRegularExpression::CaseInsensitiveOption);
        return pattern.match(name).hasMatch();
    }

    // The code of each line of a source file: comments left out, strings (raw ones too,
    // across lines) kept whole, so that "//" inside a string cuts nothing.
    static QStringList codeLines(const QString& text)
    {
        enum class In { Code, LineComment, BlockComment, String, Char, RawString } in = In::Code;
        QString rawEnd;
        QStringList lines;
        QString line;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
            if (c == QLatin1Char('\n')) {
                lines << line;
                line.clear();
                // A line comment ends with its line, and so does a quote left open (a digit
                // separator read as one).
                if (in == In::LineComment || in == In::String || in == In::Char)
                    in = In::Code;
                continue;
            }
            switch (in) {
            case In::Code:
                if (c == QLatin1Char('/') && next == QLatin1Char('/')) {
                    in = In::LineComment;
                    continue;
                }
                if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
                    in = In::BlockComment;
                    ++i;
                    line += QLatin1Char(' ');
                    continue;
                }
                if (c == QLatin1Char('"')) {
                    const qsizetype open = text.indexOf(QLatin1Char('('), i);
                    if (i > 0 && text[i - 1] == QLatin1Char('R') && open > i && open - i <= 17) {
                        rawEnd = QLatin1Char(')') + text.mid(i + 1, open - i - 1) + QLatin1Char('"');
                        in = In::RawString;
                    } else {
                        in = In::String;
                    }
                } else if (c == QLatin1Char('\'')) {
                    in = In::Char;
                }
                line += c;
                break;
            case In::LineComment:
                break;
            case In::BlockComment:
                if (c == QLatin1Char('*') && next == QLatin1Char('/')) {
                    in = In::Code;
                    ++i;
                }
                break;
            case In::String:
            case In::Char:
                line += c;
                if (c == QLatin1Char('\\') && next != QLatin1Char('\n') && !next.isNull()) {
                    line += next;
                    ++i;
                } else if (c == (in == In::String ? QLatin1Char('"') : QLatin1Char('\''))) {
                    in = In::Code;
                }
                break;
            case In::RawString:
                line += c;
                if (text.mid(i, rawEnd.size()) == rawEnd) {
                    line += text.mid(i + 1, rawEnd.size() - 1);
                    i += rawEnd.size() - 1;
                    in = In::Code;
                }
                break;
            }
        }
        lines << line;
        return lines;
    }

    // What writes a file, or has one written: Qt's files opened in a mode that writes
    // (whichever class names the mode), their save, temporary and lock files; the C and C++
    // libraries' files, temporary files, truncation, copies, renames and links onto a name,
    // std::filesystem; the writers that write a file by name (pictures, PDF, documents,
    // drawings, settings, printers and the print dialog, which names a file to print to and
    // opens it to try it); the ODBC installer's profile and data-source writers;
    // SQLite's own copies of a database; and every child process, which may be given a file
    // or folder to write.
    static bool writes(const QString& code)
    {
        static const QRegularExpression pattern(QStringLiteral(
            R"(::\s*(WriteOnly|ReadWrite|Append|Truncate|NewOnly)\b|)"
            R"(\bQ(SaveFile|TemporaryFile|LockFile|PdfWriter|ImageWriter|TextDocumentWriter|SvgGenerator|Settings|)"
            R"(PrintDialog|PrintPreviewDialog)(\s+\w+\s*[({;=]|\s*[({])|)"
            R"(\bnew\s+Q(SaveFile|TemporaryFile|LockFile|PdfWriter|ImageWriter|TextDocumentWriter|SvgGenerator|Settings|)"
            R"(PrintDialog|PrintPreviewDialog)\b|)"
            R"(make_\w+\s*<\s*Q(SaveFile|TemporaryFile|LockFile|PdfWriter|ImageWriter|TextDocumentWriter|SvgGenerator|)"
            R"(Settings|PrintDialog|PrintPreviewDialog)\s*>|)"
            R"(\bO_(WRONLY|RDWR|CREAT|APPEND|TRUNC|TMPFILE)\b|)"
            R"(\b(fopen|fopen64|fdopen|freopen|creat|creat64|open64|openat|mkstemp|mkstemps|mkostemp|mkostemps|tmpfile|)"
            R"(mkdtemp|ftruncate|rename|renameat|renameat2|link|linkat|symlink|symlinkat|copy_file_range|sendfile)\s*\(|)"
            R"((^|[^.\w>])(::\s*)?truncate\s*\(|\b(std::)?o?fstream\b|\bfilebuf\b|\bfilesystem\s*::|)"
            R"(QFile\s*::\s*(copy|rename|link|moveToTrash|resize)\b|\.(copy|moveToTrash)\s*\(\s*[^\s)]|)"
            R"(setOutputFileName\s*\(|setStandardOutputFile\s*\(|setStandardErrorFile\s*\(|)"
            R"(gsf_output_stdio|\.save\s*\(\s*[^\s)]|)"
            R"(\bSQL(WritePrivateProfileString|WriteDSNToIni|ConfigDataSource|WriteFileDSN|InstallDriverEx|)"
            R"(InstallTranslatorEx|RemoveDSNFromIni|RemoveDriver)\w*\s*\(|)"
            R"(\bsqlite3_(backup_\w+|open\w*|serialize|deserialize)\s*\(|(?i:\bVACUUM\s+INTO\b|\bATTACH\s+(DATABASE\b|['\x22?:]))|)"
            R"(\bQProcess\s*(\*\s*)?\w+\s*[;({=]|\bnew\s+QProcess\b|QProcess\s*::\s*(startDetached|execute)\s*\(|)"
            R"(((?<![\w.>])(?<!\w\s)|\breturn\s+)(system|popen|execv\w*|execl\w*|posix_spawn\w*|fork|vfork)\s*\()"));
        return !code.trimmed().startsWith(QLatin1String("#include")) && pattern.match(code).hasMatch();
    }

private slots:
    // The check itself sees every way of writing, reads code and not comments, and a string
    // cuts no line short.
    void everyWayOfWritingIsSeen_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("writers"); // lines that write
        QTest::newRow("ODBC profile") << "ok = SQLWritePrivateProfileString(dsn, key, value, \"odbc.ini\");" << 1;
        QTest::newRow("ODBC data source") << "SQLWriteDSNToIni(name, driver);\nSQLConfigDataSource(nullptr, ODBC_ADD_DSN, d, a);\n"
                                             "SQLWriteFileDSN(file, app, key, value);" << 3;
        QTest::newRow("lock file") << "QLockFile lock(path);" << 1;
        QTest::newRow("child process") << "QProcess process;\nauto* p = new QProcess(this);\n"
                                          "QProcess::startDetached(program, {\"--outdir\", folder});" << 3;
        QTest::newRow("modes of every class") << "f.open(QFile::WriteOnly);\nf.open(QFileDevice::ReadWrite);\n"
                                                 "f.open(QIODeviceBase::Append);\nf.open(QIODevice::WriteOnly | QIODevice::Truncate);" << 4;
        QTest::newRow("renames and links") << "QFile::rename(from, to);\nQDir().rename(from, to);\nfile.rename(to);\n"
                                              "QFile::link(from, to);\nstd::filesystem::copy_file(a, b);\n"
                                              "fs::rename(a, b);\n::rename(a, b);" << 7;
        QTest::newRow("document and drawing writers") << "QTextDocumentWriter writer(name);\nQSvgGenerator svg;" << 2;
        QTest::newRow("the print dialog") << "QPrintDialog dialog(&printer, parent);\n"
                                             "auto dialog = std::make_unique<QPrintDialog>(&printer);" << 2;
        QTest::newRow("SQLite's copies") << "sqlite3_backup_init(to, \"main\", from, \"main\");\n"
                                            "db.ExecuteSQL(QStringLiteral(\"VACUUM INTO '%1'\").arg(path));" << 2;
        QTest::newRow("a URL in a string") << "const QString url = QStringLiteral(\"file://\"); QFile::copy(a, b);" << 1;
        QTest::newRow("comments") << "// QFile::copy(a, b);\n/* f.open(QIODevice::WriteOnly);\n QLockFile l(x); */ int a;" << 0;
        QTest::newRow("strings spanning a raw string") << "auto s = R\"(\n// not a comment QLockFile l(x);\n)\";" << 1;
        QTest::newRow("reading") << "f.open(QIODevice::ReadOnly);\nQString name = info.fileName();\ntext.truncate(4);\n"
                                    "QSettings& settings = store();\nconst QDir system(path);" << 0;
    }
    void everyWayOfWritingIsSeen()
    {
        QFETCH(QString, code);
        QFETCH(int, writers);
        const QStringList lines = codeLines(code);
        QCOMPARE(std::count_if(lines.cbegin(), lines.cend(), [](const QString& line) { return writes(line); }),
                 qsizetype(writers));
    }

    void everyWriterIsTheSharedOneOrReviewed()
    {
        QVERIFY(isSource(QStringLiteral("a.cc")) && isSource(QStringLiteral("a.hpp")) && !isSource(QStringLiteral("a.txt")));
        const QDir tree(QStringLiteral(PERSONNEL_SOURCE_TREE));
        QStringList unreviewed;
        QList<bool> used(std::size(kReviewed), false);
        int files = 0;
        QDirIterator it(tree.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString relative = tree.relativeFilePath(it.next());
            if (!isSource(relative) || outsideTheProgram(relative))
                continue;
            QFile file(it.filePath());
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(relative));
            ++files;
            const QStringList lines = codeLines(QString::fromUtf8(file.readAll()));
            for (qsizetype number = 0; number < lines.size(); ++number) {
                const QString code = lines[number].simplified();
                if (!writes(code))
                    continue;
                // Each reviewed place is one line: a second line of the same code is a new
                // writer to review.
                bool reviewed = false;
                for (size_t n = 0; n < std::size(kReviewed) && !reviewed; ++n)
                    if (!used[qsizetype(n)] && relative == QLatin1String(kReviewed[n].file) &&
                        code == QLatin1String(kReviewed[n].code))
                        reviewed = used[qsizetype(n)] = true;
                if (!reviewed)
                    unreviewed << QStringLiteral("%1:%2: %3").arg(relative).arg(number + 1).arg(code);
            }
        }
        QVERIFY(files > 100);
        for (const QString& place : unreviewed)
            qWarning("File written outside the shared writer (CSavedFile): %s", qPrintable(place));
        QCOMPARE(unreviewed.size(), 0);
        // A reviewed place that is gone leaves no exception behind for a new writer to hide in.
        for (size_t n = 0; n < std::size(kReviewed); ++n)
            QVERIFY2(used[qsizetype(n)], kReviewed[n].code);
    }

private:
    // The folders and files that are not the program: its tests and benchmarks, builds, and
    // the shared writer itself.
    static bool outsideTheProgram(const QString& relative)
    {
        for (const char* skipped : {"tests/", "bench/", "build", ".git/"})
            if (relative.startsWith(QLatin1String(skipped)))
                return true;
        return relative.section(QLatin1Char('/'), -1).startsWith(QLatin1String("SavedFile."));
    }
};

PERSONNEL_TEST(FileWritersTest)
#include "tst_FileWriters.moc"
