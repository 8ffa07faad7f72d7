#include "CommonDialogs.h"
#include "DataSource.h"
#include "Database.h"
#include "FileDialogStart.h"
#include "MessageBox.h"
#include "MessageBoxRecorder.h"
#include "ProcessLocks.h"
#include "TestApp.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "TestWait.h"

#include <QApplication>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QToolButton>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <unistd.h>

namespace {

// The application on a new SQLite database, with a table of one row to read; its file.
std::unique_ptr<CKybApp> appOnNewFile(QString* file)
{
    const QString connect = TestDb::freshEmpty();
    *file = DataSource::attribute(connect, QStringLiteral("Database"));
    auto app = TestApp::on(connect);
    if (CDatabase* db = app->GetDatabase(false); db->IsOpen()) {
        db->ExecuteSQL(QStringLiteral("CREATE TABLE [Held] ([Id] LONG)"));
        db->ExecuteSQL(QStringLiteral("INSERT INTO [Held] ([Id]) VALUES (1)"));
    }
    return app;
}

// Waits until the model has listed the folder, and asks for each file's type and icon as the
// view does when it paints them.
void listFolder(QFileSystemModel* model, const QString& folder, int atLeast)
{
    const QModelIndex parent = model->index(folder);
    QTRY_VERIFY_WITH_TIMEOUT(model->rowCount(parent) >= atLeast, TestWait::kBoundMs);
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        model->type(index);
        model->fileIcon(index);
    }
}

// Runs check on the modal dialog the program shows, then closes it.
void whileModal(const std::function<void(QDialog*)>& check)
{
    QTimer::singleShot(0, [check] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        check(dialog);
        dialog->reject();
    });
}

// Beside the database: a hard and a symbolic link to it and another file, for the rows of
// names that lead to the database or not. The path a row's name stands for ("{db}" is the
// database's own name).
QString besideTheDatabase(const QString& file, const QString& name)
{
    if (::link(QFile::encodeName(file).constData(), QFile::encodeName(file + QStringLiteral(".hard-link")).constData()) != 0 ||
        !QFile::link(file, file + QStringLiteral(".symbolic-link")))
        return QString();
    QFile other(file + QStringLiteral(".txt"));
    if (!other.open(QIODevice::WriteOnly))
        return QString();
    other.close();
    return QFileInfo(file).absoluteDir().filePath(QString(name).replace(QStringLiteral("{db}"), QFileInfo(file).fileName()));
}

// The application on a new database, holding its read locks, and the path a row's name
// stands for beside it (empty, with no locks, when either could not be made).
struct LockedDatabase
{
    explicit LockedDatabase(const QString& name) : app(appOnNewFile(&file))
    {
        CDatabase* db = app->GetDatabase(false);
        if (!db->IsOpen())
            return;
        chosen = besideTheDatabase(file, name);
        if (!chosen.isEmpty())
            locks = std::make_unique<HeldReadLocks>(*db, file, QStringLiteral("Held"));
    }

    QString file;
    std::unique_ptr<CKybApp> app;
    QString chosen;
    std::unique_ptr<HeldReadLocks> locks;
};

} // namespace

// The program keeps its SQLite locks while its windows list the folder of the database:
// closing any descriptor of a file drops all of a process's POSIX locks on it.
class DatabaseLocksTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt opens dialogs of its own (the print dialog's browse button asks for a file name
    // through QFileDialog's static function): none may be a desktop's dialog.
    void applicationObjectRefusesNativeDialogs()
    {
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, false);
        auto app = TestApp::on(QStringLiteral("Unused"));
        QVERIFY(QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs));
    }

    void fileListsLeaveTheDatabaseLocked_data()
    {
        QTest::addColumn<QString>("road");
        QTest::newRow("the save-file dialog") << "file dialog";
        QTest::newRow("the print dialog's output-file completer") << "print completer";
        QTest::newRow("the print dialog's browse button") << "print browse";
    }
    void fileListsLeaveTheDatabaseLocked()
    {
        if (TestDb::isPostgres())
            QSKIP("SQLite's file locks");
        QFETCH(QString, road);
        QString file;
        auto app = appOnNewFile(&file);
        const QString folder = QFileInfo(file).absolutePath();
        CDatabase* db = app->GetDatabase(false);
        QVERIFY(db->IsOpen());
        const HeldReadLocks locks(*db, file, QStringLiteral("Held"));
        QVERIFY(locks.held());

        if (road == QLatin1String("print completer")) {
            whileModal([&](QDialog* dialog) {
                for (auto* edit : dialog->findChildren<QLineEdit*>()) {
                    auto* model = edit->completer() ? qobject_cast<QFileSystemModel*>(edit->completer()->model())
                                                    : nullptr;
                    if (!model)
                        continue;
                    edit->completer()->setCompletionPrefix(folder + QLatin1Char('/'));
                    edit->completer()->complete();
                    listFolder(model, folder, 3);
                    return;
                }
                QFAIL("the print dialog has no file-name completer");
            });
            QPrinter printer;
            PrintDialog(printer, nullptr);
        } else if (road == QLatin1String("print browse")) {
            bool listed = false;
            whileModal([&](QDialog* dialog) {
                auto* browse = dialog->findChild<QToolButton*>(QStringLiteral("fileBrowser"));
                QVERIFY(browse);
                QVERIFY(browse->isEnabled());
                // The file dialog the button opens runs its own loop inside the click.
                whileModal([&](QDialog* chooser) {
                    QVERIFY(chooser != dialog);
                    QVERIFY(QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs));
                    auto* model = chooser->findChild<QFileSystemModel*>();
                    QVERIFY(model);
                    listFolder(model, folder, 3);
                    listed = true;
                });
                browse->click();
            });
            // Printing to a file in the database's folder: the dialog offers the browse button.
            QPrinter printer;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(folder + QStringLiteral("/out.pdf"));
            PrintDialog(printer, nullptr);
            QVERIFY(listed);
        } else {
            whileModal([&](QDialog* dialog) {
                auto* model = dialog->findChild<QFileSystemModel*>();
                QVERIFY(model);
                listFolder(model, folder, 3);
            });
            FileDialogRequest request;
            request.open = false;
            request.title = QStringLiteral("Export");
            request.fileName = folder + QStringLiteral("/export.txt");
            FileDialog(request, nullptr);
        }

        QVERIFY(locks.held());
    }

    // Every file the user chooses is checked before anything opens it: the database's own
    // files, by whatever name or link leads to them, are refused with a message, whichever
    // dialog chose them; any other file goes through.
    void databaseFilesAreRefusedWhereverChosen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("refused");
        QTest::newRow("the database") << "{db}" << true;
        QTest::newRow("its write-ahead log") << "{db}-wal" << true;
        QTest::newRow("its shared memory") << "{db}-shm" << true;
        QTest::newRow("a hard link to it") << "{db}.hard-link" << true;
        QTest::newRow("a symbolic link to it") << "{db}.symbolic-link" << true;
        QTest::newRow("its name by another path") << "./{db}" << true;
        QTest::newRow("another file beside it") << "{db}.txt" << false;
        QTest::newRow("a file yet to be written") << "{db}.pdf" << false;
    }
    void databaseFilesAreRefusedWhereverChosen()
    {
        if (TestDb::isPostgres())
            QSKIP("SQLite's files");
        QFETCH(QString, name);
        QFETCH(bool, refused);
        const LockedDatabase locked(name);
        QVERIFY(locked.locks && locked.locks->held());
        const QString& chosen = locked.chosen;
        const HeldReadLocks& locks = *locked.locks;
        QVERIFY(QFile::exists(chosen) || !refused);

        MessageBoxRecorder boxes;
        SetFileDialogHook([&chosen](const FileDialogRequest&) { return chosen; });
        SetPrintDialogHook([&chosen](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(chosen);
            return int(IDOK);
        });
        QStringList answers;
        for (bool open : {true, false}) {
            FileDialogRequest request;
            request.open = open;
            answers << FileDialog(request, nullptr);
        }
        QPrinter printer;
        const bool printed = PrintDialog(printer, nullptr) == IDOK;
        SetFileDialogHook({});
        SetPrintDialogHook({});

        QVERIFY(locks.held());
        if (refused) {
            QCOMPARE(answers, (QStringList{QString(), QString()}));
            QVERIFY(!printed);
            QCOMPARE(boxes.messages.size(), 3);
            for (const QString& message : boxes.messages)
                QVERIFY2(message.contains(QStringLiteral("is a file of the database the program has open")),
                         qPrintable(message));
        } else {
            QCOMPARE(answers, (QStringList{chosen, chosen}));
            QVERIFY(printed);
            QCOMPARE(printer.outputFileName(), chosen);
            QCOMPARE(boxes.messages, QStringList());
        }
    }

    // Qt's own print dialog, on Print, opens the output file to test it and asks whether to
    // write over it; a file of the database is refused before that, and the dialog stays open
    // for another name. Print is pressed twice, Qt's question (where it comes) answered No and
    // then Yes; the locks are held throughout.
    void printDialogRefusesDatabaseFilesBeforeQtOpensThem_data() { databaseFilesAreRefusedWhereverChosen_data(); }
    void printDialogRefusesDatabaseFilesBeforeQtOpensThem()
    {
        if (TestDb::isPostgres())
            QSKIP("SQLite's file locks");
        QFETCH(QString, name);
        QFETCH(bool, refused);
        const LockedDatabase locked(name);
        QVERIFY(locked.locks && locked.locks->held());
        const QString& chosen = locked.chosen;
        const HeldReadLocks& locks = *locked.locks;

        MessageBoxRecorder boxes;
        QStringList questions;
        bool heldThroughout = true;
        int presses = 0;
        QTimer driver;
        driver.setInterval(20);
        QObject::connect(&driver, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* question = qobject_cast<QMessageBox*>(modal)) {
                questions << question->text();
                question->button(questions.size() == 1 ? QMessageBox::No : QMessageBox::Yes)->click();
                return;
            }
            auto* dialog = qobject_cast<QPrintDialog*>(modal);
            if (!dialog)
                return;
            heldThroughout = heldThroughout && locks.held();
            auto* buttons = dialog->findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
            if (presses == 2 || !buttons) {
                dialog->reject();
                return;
            }
            ++presses;
            // Pressed outside the timer's own call, which Qt's question would hold in its loop.
            QTimer::singleShot(0, buttons->button(QDialogButtonBox::Ok), &QPushButton::click);
        });
        driver.start();
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(chosen);
        const int answer = PrintDialog(printer, nullptr);
        driver.stop();

        QVERIFY(heldThroughout);
        QVERIFY(locks.held());
        if (refused) {
            QCOMPARE(answer, int(IDCANCEL));
            QCOMPARE(questions, QStringList());
            QCOMPARE(presses, 2);
            QCOMPARE(boxes.messages.size(), 2);
            for (const QString& message : boxes.messages)
                QVERIFY2(message.contains(QStringLiteral("is a file of the database the program has open")),
                         qPrintable(message));
        } else {
            QCOMPARE(answer, int(IDOK));
            QCOMPARE(printer.outputFileName(), chosen);
            QCOMPARE(questions.size(), QFile::exists(chosen) ? 2 : 0);
            QCOMPARE(boxes.messages, QStringList());
        }
    }

    // Every file dialog starts in the folder where the user last chose a file, in whichever
    // dialog, else in the documents folder: never in the folder the program was started in.
    // A path the caller gives is kept; a bare name is put in that folder.
    void fileDialogsStartWhereTheUserWorks()
    {
        QTemporaryDir chosenDir;
        QStringList asked;
        QString answer;
        SetFileDialogHook([&](const FileDialogRequest& request) {
            asked << request.fileName;
            return answer;
        });
        const auto ask = [](const QString& fileName) {
            FileDialogRequest request;
            request.fileName = fileName;
            return FileDialog(request, nullptr);
        };
        ForgetFileDialogFolder();
        const QString first = FirstFileDialogFolder();
        QVERIFY(first != QDir::currentPath());
        ask(QString()); // cancelled
        ask(QStringLiteral("*.txt"));
        answer = chosenDir.filePath(QStringLiteral("chosen.csv"));
        ask(QStringLiteral("Org chart.txt"));
        answer.clear();
        ask(QString());
        ask(QStringLiteral("/elsewhere/given.pdf"));
        ForgetFileDialogFolder();
        ask(QStringLiteral("again.txt"));
        SetFileDialogHook({});
        QCOMPARE(asked, (QStringList{first + QLatin1Char('/'), first + QStringLiteral("/*.txt"),
                                     first + QStringLiteral("/Org chart.txt"), chosenDir.path() + QLatin1Char('/'),
                                     QStringLiteral("/elsewhere/given.pdf"), first + QStringLiteral("/again.txt")}));
    }
};

PERSONNEL_TEST(DatabaseLocksTest)
#include "tst_DatabaseLocks.moc"
