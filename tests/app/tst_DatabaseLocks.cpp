#include "CommonDialogs.h"
#include "DataSource.h"
#include "Database.h"
#include "OdbcStatement.h"
#include "TestApp.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QApplication>
#include <QCompleter>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPrinter>
#include <QTest>
#include <QTimer>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The POSIX locks this process holds on a file, as /proc/locks lists them.
int locksHeldOn(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray pid = QByteArray::number(::getpid());
    const QByteArray inode = ':' + QByteArray::number(static_cast<qulonglong>(info.st_ino));
    int held = 0;
    // "1: POSIX  ADVISORY  READ 1234 08:01:5678 128 128"; waiting locks are marked "->".
    for (const QByteArray& line : locks.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 6 && fields.at(1) == "POSIX" && fields.at(4) == pid && fields.at(5).endsWith(inode))
            ++held;
    }
    return held;
}

// Waits until the model has listed the folder, and asks for each file's type and icon as the
// view does when it paints them.
void listFolder(QFileSystemModel* model, const QString& folder, int atLeast)
{
    const QModelIndex parent = model->index(folder);
    QTRY_VERIFY(model->rowCount(parent) >= atLeast);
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

} // namespace

// The program keeps its SQLite locks while its windows list the folder of the database:
// closing any descriptor of a file drops all of a process's POSIX locks on it.
class DatabaseLocksTest : public QObject
{
    Q_OBJECT

private slots:
    void fileListsLeaveTheDatabaseLocked_data()
    {
        QTest::addColumn<bool>("printDialog");
        QTest::newRow("the save-file dialog") << false;
        QTest::newRow("the print dialog's output-file completer") << true;
    }
    void fileListsLeaveTheDatabaseLocked()
    {
        if (TestDb::isPostgres())
            QSKIP("SQLite's file locks");
        QFETCH(bool, printDialog);
        const QString connect = TestDb::freshEmpty();
        const QString file = DataSource::attribute(connect, QStringLiteral("Database"));
        const QString folder = QFileInfo(file).absolutePath();
        auto app = TestApp::on(connect);
        CDatabase* db = app->GetDatabase(false);
        QVERIFY(db->IsOpen());
        db->ExecuteSQL(QStringLiteral("CREATE TABLE [Held] ([Id] LONG)"));
        db->ExecuteSQL(QStringLiteral("INSERT INTO [Held] ([Id]) VALUES (1)"));
        // A read transaction: a lock on the database and a read mark in its shared memory.
        QVERIFY(db->BeginTrans());
        OdbcStatement read(*db);
        read.execDirect(QStringLiteral("SELECT COUNT(*) FROM Held"));
        QVERIFY(read.fetch());
        const int onFile = locksHeldOn(file);
        const int onShm = locksHeldOn(file + QStringLiteral("-shm"));
        QVERIFY(onFile > 0);
        QVERIFY(onShm > 0);

        if (printDialog) {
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

        QCOMPARE(locksHeldOn(file), onFile);
        QCOMPARE(locksHeldOn(file + QStringLiteral("-shm")), onShm);
        db->Rollback();
    }
};

PERSONNEL_TEST(DatabaseLocksTest)
#include "tst_DatabaseLocks.moc"
