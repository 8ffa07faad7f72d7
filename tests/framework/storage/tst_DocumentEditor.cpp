#include "OtherUserProcess.h"
#include "DBException.h"
#include "Database.h"
#include "DataSource.h"
#include "DatabaseIdentity.h"
#include "DocumentEditor.h"
#include "DocumentMark.h"
#include "DocumentMarks.h"
#include "DocumentRow.h"
#include "FileSizeLimit.h"
#include "HeldWriteLock.h"
#include "KeptDocuments.h"
#include "KybApp.h"
#include "MessageBox.h"
#include "MessageBoxRecorder.h"
#include "OleContainer.h"
#include "SavePause.h"
#include "Settings.h"
#include "StandInOpener.h"
#include "TemporaryFiles.h"
#include "TestApp.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "TestWait.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <QTimer>
#include <QScopeGuard>
#include <csignal>
#include <sys/stat.h>

// Answers each box with its default button, as a user pressing Enter does, and keeps the texts.
struct PressEnter
{
    QStringList messages;
    PressEnter()
    {
        SetMessageBoxHook([this](const QString& text, unsigned type) {
            messages << text;
            const int second = (type & 0xf00) == MB_DEFBUTTON2;
            switch (type & 0xf) {
            case MB_OKCANCEL:
                return second ? IDCANCEL : IDOK;
            case MB_YESNOCANCEL:
                if ((type & 0xf00) == MB_DEFBUTTON3)
                    return IDCANCEL;
                return second ? IDNO : IDYES;
            case MB_YESNO:
                return second ? IDNO : IDYES;
            default:
                return IDOK;
            }
        });
    }
    ~PressEnter() { SetMessageBoxHook({}); }
};

class DocumentEditorTest : public QObject
{
    Q_OBJECT

    QString m_connect;
    QStringList m_madeDatabases; // PostgreSQL: copies this test made
    QString m_role;              // PostgreSQL: the login this test made
    std::unique_ptr<CKybApp> m_app;
    CDatabase* db() { return m_app->GetDatabase(false); }

    CDocumentRow row(const QString& description)
    {
        return CDocumentRow(QStringLiteral("[EmployeeDocuments]"), QStringLiteral("[Documents]"),
                            {{QStringLiteral("[empid]"), 7}, {QStringLiteral("[Description]"), description}});
    }

    // A document row of employee 7 holding text files of one name, one for each text.
    void store(const QString& description, const QByteArray& text, const QByteArray& secondText = {},
               const QString& name = QStringLiteral("letter.txt"))
    {
        db()->ExecuteSQL(
            QStringLiteral("INSERT INTO [EmployeeDocuments] ([empid], [Description], [InUse]) VALUES "
                           "(7, '%1', FALSE)")
                .arg(QString(description).replace(QLatin1Char('\''), QLatin1String("''"))));
        COleContainer c;
        for (const QByteArray& data : {text, secondText}) {
            if (data.isEmpty())
                continue;
            COleItem item;
            item.name = name;
            item.userType = QStringLiteral("Text");
            item.data = data;
            c.items << item;
        }
        QVERIFY(row(description).Write(*db(), c.Write(), std::nullopt));
    }

    QByteArray storedText(const QString& description, int item = 0)
    {
        COleContainer c;
        const auto bytes = row(description).ReadDocument(*db());
        if (!bytes || !c.Read(*bytes) || c.items.size() <= item)
            return QByteArray("<no document>");
        return c.items[item].data;
    }

    static void append(const QString& path, const QByteArray& text)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::Append));
        file.write(text);
    }

    // The openers the editor started have ended and the editor has heard of it: one that
    // ends at once has handed the file on, and the edits that follow are the application's.
    static bool openersEnded(const CDocumentEditor& editor)
    {
        return editor.findChildren<QProcess*>().isEmpty();
    }

    static QStringList keptFolders()
    {
        return QDir(KeptDocuments::Folder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    }

    // An edit of the row that the database refuses while it is edited and at closing; *kept
    // is the folder it is kept in.
    void keepRefusedEdit(const QString& description, const QByteArray& added, QString* kept,
                         const QString& file = QStringLiteral("letter.txt"))
    {
        const QStringList before = keptFolders();
        StandInOpener opener(QStringLiteral("exit 0"));
        MessageBoxRecorder boxes;
        CDocumentEditor editor(db(), row(description));
        QVERIFY(editor.Activate());
        QTRY_VERIFY_WITH_TIMEOUT(openersEnded(editor), TestWait::kBoundMs);
        HeldWriteLock lock(m_connect, QStringLiteral("[EmployeeDocuments]"),
                           QStringLiteral("[Description] = '%1'").arg(description));
        append(QDir(editor.TemporaryFolder()).filePath(file), added);
        QTRY_COMPARE_WITH_TIMEOUT(boxes.messages.size(), 1, TestWait::kBoundMs);
        editor.Close();
        QCOMPARE(boxes.messages.size(), 2);
        const QStringList after = keptFolders();
        QCOMPARE(after.size(), before.size() + 1);
        for (const QString& name : after)
            if (!before.contains(name))
                *kept = QDir(KeptDocuments::Folder()).filePath(name);
    }

    // The offer after a login of the user who edited (the tests' program user has no
    // initials), who may see every employee.
    static int offer(CDatabase& db)
    {
        return KeptDocuments::OfferToStore(db, {QString(), [](qint64) { return true; }});
    }

    // The contract of employee 7 ("Terms") and an edit of it (", edited") that the database
    // refused, kept in *kept.
    void keepEditedContract(QString* kept)
    {
        store(QStringLiteral("Contract"), "Terms");
        keepRefusedEdit(QStringLiteral("Contract"), ", edited", kept);
    }

    // The last box asked whether to discard the edit, keeping it the default.
    static void checkDiscardQuestion(const MessageBoxRecorder& boxes)
    {
        QVERIFY2(boxes.messages.back().startsWith(QLatin1String("Discard the edit")), qPrintable(boxes.messages.back()));
        QCOMPARE(boxes.flags.back() & 0xf00, unsigned(MB_DEFBUTTON2));
    }

    // The program killed while it edits the row: the editor is left open, hearing nothing (its
    // mark's renewal neither), and the temporary files go at the next start, before the offer;
    // the mark's holder is gone then, as the next start finds a killed program's.
    static void killProgram(std::unique_ptr<CDocumentEditor> editor, CDatabase& db, const CDocumentRow& row)
    {
        CDocumentEditor* killed = editor.release();
        QObject::disconnect(QCoreApplication::instance(), nullptr, killed, nullptr);
        for (QObject* child : killed->findChildren<QObject*>())
            child->blockSignals(true);
        TemporaryFiles::RemoveOwn();
        TemporaryFiles::RemoveLeftovers();
        for (const DocumentMarks::Note& note : DocumentMarks::NotesOf(db, row.table(), row.key()))
            DocumentMarks::LetGo(note.taking);
    }

    static QByteArray contentOf(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
    }

    static QString withAttribute(const QString& connect, const QString& key, const QString& value)
    {
        QString changed = connect;
        return changed.replace(QRegularExpression(QStringLiteral("(^|;)%1=[^;]*").arg(key),
                                                  QRegularExpression::CaseInsensitiveOption),
                               QStringLiteral("\\1%1=%2").arg(key, value));
    }

    // PostgreSQL: the cluster's superuser (who has the run's password too) on a
    // database of it.
    std::unique_ptr<CDatabase> superuserOn(const QString& database)
    {
        return TestDb::open(
            withAttribute(withAttribute(m_connect, QStringLiteral("Database"), database), QStringLiteral("UID"),
                          QStringLiteral("postgres")));
    }

    // A copy of the test's database, made as a user makes one: the SQLite file copied, or a
    // PostgreSQL database made from it. The program's connection is opened again after it.
    QString copyOfDatabase()
    {
        m_app.reset();
        QString copy;
        if (TestDb::isPostgres()) {
            const QString name = DataSource::attribute(m_connect, QStringLiteral("Database"));
            m_madeDatabases << name + QStringLiteral("_copy");
            superuserOn(QStringLiteral("postgres"))
                ->ExecuteSQL(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(m_madeDatabases.back(), name));
            copy = withAttribute(m_connect, QStringLiteral("Database"), m_madeDatabases.back());
        } else {
            const QString file = DataSource::attribute(m_connect, QStringLiteral("Database"));
            const QString copied = QFileInfo(file).absolutePath() + QStringLiteral("/copy of ") +
                                   QFileInfo(file).fileName();
            if (!QFile::copy(file, copied))
                qFatal("The database file could not be copied");
            copy = withAttribute(m_connect, QStringLiteral("Database"), copied);
        }
        m_app = TestApp::on(HeldWriteLock::ShortLockWait(m_connect));
        return copy;
    }

    // The program's login can give the database no id: SQLite's table refuses rows; on
    // PostgreSQL the table is absent (as in an older database) and the program logs in as a
    // user that may not make tables.
    void loginThatCannotGiveTheId()
    {
        if (TestDb::isPostgres()) {
            m_role = QStringLiteral("clerk_%1").arg(QCoreApplication::applicationPid());
            // With the settings' password, which the test cluster asks of every login.
            superuserOn(QStringLiteral("postgres"))
                ->ExecuteSQL(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'").arg(m_role, Settings::databasePassword()));
            db()->ExecuteSQL(QStringLiteral("DROP TABLE [DatabaseIdentity]"));
            db()->ExecuteSQL(
                QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO %1").arg(m_role));
            // The program logs in as its settings' user.
            m_app.reset();
            Settings::setValue(QStringLiteral("Database/User"), m_role);
            m_app = TestApp::on(HeldWriteLock::ShortLockWait(m_connect));
        } else {
            db()->ExecuteSQL(QStringLiteral("CREATE TRIGGER ReadOnlyIdentity BEFORE INSERT ON DatabaseIdentity BEGIN "
                                            "SELECT RAISE(ABORT, 'attempt to write a readonly table'); END"));
        }
        bool refused = false;
        try {
            DatabaseIdentity::Of(*db());
        } catch (const CDBException&) {
            refused = true;
        }
        QVERIFY(refused);
    }

    // What the database tool does to such a database.
    void giveTheId()
    {
        if (!TestDb::isPostgres())
            db()->ExecuteSQL(QStringLiteral("DROP TRIGGER ReadOnlyIdentity"));
        const QString id = DatabaseIdentity::Of(*TestDb::open(m_connect));
        QVERIFY(!id.isEmpty());
        // The program's own login reads it.
        QCOMPARE(DatabaseIdentity::Of(*db()), id);
    }

private slots:
    void init()
    {
        if (const QStringList other = OtherUserProcess::Lines(); !other.isEmpty()) {
            m_connect = other.at(0);
            m_app = TestApp::on(m_connect);
            return;
        }
        m_connect = TestDb::freshWithSchema();
        m_app = TestApp::on(HeldWriteLock::ShortLockWait(m_connect));
    }
    void cleanup()
    {
        m_app.reset();
        if (!OtherUserProcess::Lines().isEmpty())
            return; // the other user's run: the edits kept are this user's
        QDir(KeptDocuments::Folder()).removeRecursively();
        if (!m_madeDatabases.isEmpty() || !m_role.isEmpty()) {
            if (!m_role.isEmpty())
                Settings::setValue(QStringLiteral("Database/User"), DataSource::attribute(m_connect, QStringLiteral("UID")));
            if (!m_role.isEmpty())
                superuserOn(DataSource::attribute(m_connect, QStringLiteral("Database")))
                    ->ExecuteSQL(QStringLiteral("DROP OWNED BY %1").arg(m_role));
            auto admin = superuserOn(QStringLiteral("postgres"));
            for (const QString& name : std::exchange(m_madeDatabases, {}))
                admin->ExecuteSQL(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
            if (!m_role.isEmpty())
                admin->ExecuteSQL(QStringLiteral("DROP ROLE %1").arg(std::exchange(m_role, {})));
        }
    }

    // The editor program changes the file twice and ends: the row holds the last save, the
    // flag is cleared and the private folder is gone.
    void editorSavesReachTheRow_data()
    {
        QTest::addColumn<QString>("description");
        QTest::newRow("plain") << QStringLiteral("Offer letter");
        QTest::newRow("quote and bar") << QStringLiteral("O'Neil | contract");
    }
    void editorSavesReachTheRow()
    {
        QFETCH(QString, description);
        store(description, "Dear Ann");
        StandInOpener opener(
            QStringLiteral("printf ', welcome' >> \"$1\"; sleep 0.5; printf ' aboard.' >> \"$1\""));
        MessageBoxRecorder boxes;
        CDocumentEditor editor(db(), row(description));
        QSignalSpy closed(&editor, &CDocumentEditor::closed);
        QVERIFY(editor.Activate());
        const QString folder = editor.TemporaryFolder();
        struct stat info = {};
        QCOMPARE(::stat(QFile::encodeName(folder).constData(), &info), 0);
        QCOMPARE(info.st_mode & 0777, 0700u);
        QVERIFY(row(description).IsInUse(*db()));
        QTRY_COMPARE_WITH_TIMEOUT(closed.size(), 1, TestWait::kBoundMs);
        QCOMPARE(storedText(description), QByteArray("Dear Ann, welcome aboard."));
        QVERIFY(!row(description).IsInUse(*db()));
        QVERIFY(!QFileInfo::exists(folder));
        QVERIFY(boxes.messages.isEmpty());
    }

    // An opener that hands the file on and ends: saves made later still reach the row, and
    // a second window on the same document is refused while the first holds it.
    void secondWindowIsRefusedWhileTheFirstEdits()
    {
        store(QStringLiteral("Contract"), "Terms");
        StandInOpener opener(QStringLiteral("exit 0"));
        MessageBoxRecorder boxes;
        CDocumentEditor first(db(), row(QStringLiteral("Contract")));
        QVERIFY(first.Activate());
        QTRY_VERIFY_WITH_TIMEOUT(openersEnded(first), TestWait::kBoundMs);
        QVERIFY(first.IsOpen());
        QFile file(QDir(first.TemporaryFolder()).filePath(QStringLiteral("letter.txt")));
        QVERIFY(file.open(QIODevice::Append));
        file.write(" and conditions");
        file.close();
        QTRY_COMPARE_WITH_TIMEOUT(storedText(QStringLiteral("Contract")), QByteArray("Terms and conditions"),
                                  TestWait::kBoundMs);

        CDocumentEditor second(db(), row(QStringLiteral("Contract")));
        QVERIFY(!second.Activate());
        QCOMPARE(boxes.messages, QStringList{QStringLiteral("Document is in use and cannot be opened")});
        QVERIFY(!second.IsOpen());

        const QString folder = first.TemporaryFolder();
        first.Close();
        QVERIFY(!row(QStringLiteral("Contract")).IsInUse(*db()));
        QVERIFY(!QFileInfo::exists(folder));
        QCOMPARE(storedText(QStringLiteral("Contract")), QByteArray("Terms and conditions"));
    }

    void killedEditorLeavesTheLastSave()
    {
        store(QStringLiteral("Review"), "Good");
        StandInOpener opener(QStringLiteral("printf ' work' >> \"$1\"; sleep 30"));
        MessageBoxRecorder boxes;
        CDocumentEditor editor(db(), row(QStringLiteral("Review")));
        QSignalSpy closed(&editor, &CDocumentEditor::closed);
        QVERIFY(editor.Activate());
        QTRY_COMPARE_WITH_TIMEOUT(storedText(QStringLiteral("Review")), QByteArray("Good work"),
                                  TestWait::kBoundMs);
        QTRY_VERIFY_WITH_TIMEOUT(opener.pid() > 0, TestWait::kBoundMs);
        ::kill(pid_t(opener.pid()), SIGKILL);
        QTRY_COMPARE_WITH_TIMEOUT(closed.size(), 1, TestWait::kBoundMs);
        QCOMPARE(storedText(QStringLiteral("Review")), QByteArray("Good work"));
        QVERIFY(!row(QStringLiteral("Review")).IsInUse(*db()));
    }

    // A document that cannot be read is refused with the reason and never written back.
    void damagedDocumentIsNeverSavedBack()
    {
        db()->ExecuteSQL(
            QStringLiteral("INSERT INTO [EmployeeDocuments] ([empid], [Description], [InUse]) VALUES "
                           "(7, 'Broken', FALSE)"));
        const QByteArray damaged("this column was scribbled over");
        QVERIFY(row(QStringLiteral("Broken")).Write(*db(), damaged, std::nullopt));
        StandInOpener opener(QStringLiteral("printf 'x' >> \"$1\""));
        MessageBoxRecorder boxes;
        CDocumentEditor editor(db(), row(QStringLiteral("Broken")));
        QVERIFY(!editor.Activate());
        QCOMPARE(boxes.messages.size(), 1);
        QVERIFY(boxes.messages.front().contains(QLatin1String("damaged")));
        editor.Close();
        QCOMPARE(*row(QStringLiteral("Broken")).ReadDocument(*db()), damaged);
        QVERIFY(!row(QStringLiteral("Broken")).IsInUse(*db()));
    }

    void missingOpenerIsReported()
    {
        store(QStringLiteral("Memo"), "Hello");
        const QByteArray oldPath = qgetenv("PATH");
        QTemporaryDir empty;
        qputenv("PATH", empty.path().toUtf8());
        MessageBoxRecorder boxes;
        CDocumentEditor editor(db(), row(QStringLiteral("Memo")));
        const bool activated = editor.Activate();
        qputenv("PATH", oldPath);
        QVERIFY(!activated);
        QCOMPARE(boxes.messages,
                 QStringList{QStringLiteral("Failed to create item.  Server application not found.")});
        QVERIFY(!row(QStringLiteral("Memo")).IsInUse(*db()));
        QCOMPARE(storedText(QStringLiteral("Memo")), QByteArray("Hello"));
    }

    // The application saves while another user holds the row: the save is refused with the
    // reason and kept at once; it reaches the row at closing once the lock has gone, or, when
    // the row still refuses it, the edited file stays kept outside the temporary folder, the
    // user is told where, and the next start offers to store it as the kept file is then. A
    // program killed after the refusal loses nothing either, nor on a database its login
    // cannot give an id: the refusal named the folder, and the edit is asked about.
    void refusedWriteBackIsKept_data()
    {
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("withoutId"); // the program's login cannot give the database its id
        QTest::newRow("stored at closing") << QStringLiteral("released") << false;
        QTest::newRow("kept on disk") << QStringLiteral("closed") << false;
        QTest::newRow("killed after the refusal") << QStringLiteral("killed") << false;
        QTest::newRow("killed after the refusal, no id") << QStringLiteral("killed") << true;
    }
    void refusedWriteBackIsKept()
    {
        QFETCH(QString, end);
        QFETCH(bool, withoutId);
        store(QStringLiteral("Contract"), "Terms");
        if (withoutId)
            loginThatCannotGiveTheId();
        StandInOpener opener(QStringLiteral("exit 0"));
        MessageBoxRecorder boxes;
        auto editor = std::make_unique<CDocumentEditor>(db(), row(QStringLiteral("Contract")));
        QVERIFY(editor->Activate());
        QTRY_VERIFY_WITH_TIMEOUT(openersEnded(*editor), TestWait::kBoundMs);
        const QString folder = editor->TemporaryFolder();
        const QString file = QDir(folder).filePath(QStringLiteral("letter.txt"));
        auto lock = std::make_unique<HeldWriteLock>(m_connect, QStringLiteral("[EmployeeDocuments]"),
                                                    QStringLiteral("[Description] = 'Contract'"));
        append(file, " and conditions");
        QTRY_COMPARE_WITH_TIMEOUT(boxes.messages.size(), 1, TestWait::kBoundMs);
        // Nothing for the user to try: the program itself stores the edit later.
        QVERIFY2(boxes.messages.front().startsWith(QLatin1String("The document could not be saved.\n\n")),
                 qPrintable(boxes.messages.front()));
        // A kill before the next store would leave the edit where the message says.
        QVERIFY2(boxes.messages.front().endsWith(
                     QStringLiteral("\n\nThe program stores the edit at the document's next save, or when it is "
                                    "closed. Until then it is kept in %1.")
                         .arg(QDir::toNativeSeparators(
                             QDir(KeptDocuments::Folder()).filePath(QStringLiteral("EmployeeDocuments 7 Contract"))))),
                 qPrintable(boxes.messages.front()));
        QVERIFY2(!boxes.messages.front().contains(QLatin1String("try again")), qPrintable(boxes.messages.front()));
        QCOMPARE(storedText(QStringLiteral("Contract")), QByteArray("Terms"));
        if (end == QLatin1String("killed")) {
            killProgram(std::move(editor), *db(), row(QStringLiteral("Contract")));
            QVERIFY(!QFileInfo::exists(folder));
            lock.reset();
            if (withoutId) {
                // Asked about by the database's place alone, keeping it the default; so it is
                // once the database has its id.
                boxes.answers = {IDCANCEL};
                QCOMPARE(offer(*db()), 0);
                QCOMPARE(boxes.messages.size(), 2);
                QVERIFY2(boxes.messages.back().contains(QLatin1String("EmployeeDocuments 7 Contract")),
                         qPrintable(boxes.messages.back()));
                QVERIFY2(boxes.messages.back().contains(QLatin1String("cannot be told from another database")),
                         qPrintable(boxes.messages.back()));
                QCOMPARE(boxes.flags.back() & 0xf00, unsigned(MB_DEFBUTTON3));
                QCOMPARE(storedText(QStringLiteral("Contract")), QByteArray("Terms"));
                giveTheId();
            }
            boxes.answers = {IDYES};
            QCOMPARE(offer(*db()), 1);
            QCOMPARE(storedText(QStringLiteral("Contract")), QByteArray("Terms and conditions"));
            QCOMPARE(keptFolders(), QStringList());
            return;
        }
        if (end == QLatin1String("released"))
            lock.reset();
        editor->Close();
        if (end == QLatin1String("released")) {
            QCOMPARE(boxes.messages.size(), 1);
            QCOMPARE(storedText(QStringLiteral("Contract")), QByteArray("Terms and conditions"));
            QVERIFY(!row(QStringLiteral("Contract")).IsInUse(*db()));
            QVERIFY(!QFileInfo::exists(folder));
            // The copy kept at the refusal goes with the store.
            QCOMPARE(keptFolders(), QStringList());
            return;
        }
        // The edit outlives the program's temporary files, however the program ends, in a
        // folder of the user's alone that the message names.
        QCOMPARE(boxes.messages.size(), 2);
        const QStringList kept = keptFolders();
        QCOMPARE(kept, QStringList{QStringLiteral("EmployeeDocuments 7 Contract")});
        const QString keptFolder = QDir(KeptDocuments::Folder()).filePath(kept.front());
        QVERIFY2(boxes.messages.back().endsWith(
                     QStringLiteral("\n\nThe edited document is kept in %1. When the program next starts, it offers "
                                    "to store it again.")
                         .arg(QDir::toNativeSeparators(keptFolder))),
                 qPrintable(boxes.messages.back()));
        QVERIFY2(!boxes.messages.back().contains(QLatin1String("try again")), qPrintable(boxes.messages.back()));
        TemporaryFiles::RemoveOwn();
        TemporaryFiles::RemoveLeftovers();
        const QString keptFile = QDir(keptFolder).filePath(QStringLiteral("letter.txt"));
        QCOMPARE(contentOf(keptFile), QByteArray("Terms and conditions"));
        for (const QString& path : {KeptDocuments::Folder(), keptFolder, keptFile}) {
            struct stat info = {};
            QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
            QCOMPARE(info.st_mode & 0077, 0u);
        }
        lock.reset();
        QCOMPARE(storedText(QStringLiteral("Contract")), QByteArray("Terms"));

        // The flag the refused close left is this program's own: the document opens again.
        QVERIFY(!row(QStringLiteral("Contract")).IsInUse(*db()));
        CDocumentEditor again(db(), row(QStringLiteral("Contract")));
        QVERIFY(again.Activate());
        again.Close();
        QCOMPARE(boxes.messages.size(), 2);

        // The next start offers to store it: kept for later at first, then stored when the
        // user says so, as the user has since left the file the message named.
        boxes.answers = {IDCANCEL};
        QCOMPARE(offer(*db()), 0);
        QCOMPARE(boxes.messages.size(), 3);
        QVERIFY2(boxes.messages.back().contains(QDir::toNativeSeparators(keptFolder)),
                 qPrintable(boxes.messages.back()));
        QVERIFY(QFileInfo::exists(keptFile));
        QFile rewritten(keptFile);
        QVERIFY(rewritten.open(QIODevice::WriteOnly | QIODevice::Truncate));
        rewritten.write("Terms and conditions, read again");
        rewritten.close();
        boxes.answers = {IDYES};
        QCOMPARE(offer(*db()), 1);
        QCOMPARE(storedText(QStringLiteral("Contract")), QByteArray("Terms and conditions, read again"));
        QVERIFY(!QFileInfo::exists(keptFolder));
        QCOMPARE(boxes.messages.size(), 4);
    }

    // A kept edit is the user's to store, discard (after a second question) or keep for
    // later (Cancel, as Escape answers); when the row has changed since the edit was kept, the
    // question says so and keeping it is the default. A row that holds the edit already has
    // not changed.
    void keptEditIsStoredKeptOrDiscarded_data()
    {
        QTest::addColumn<QByteArray>("storedSince"); // by another editing, none when empty
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<bool>("stays");
        QTest::newRow("stored") << QByteArray() << QList<int>{IDYES} << QByteArray("Terms, edited") << false;
        QTest::newRow("kept for later") << QByteArray() << QList<int>{IDCANCEL} << QByteArray("Terms") << true;
        QTest::newRow("discarded") << QByteArray() << QList<int>{IDNO, IDYES} << QByteArray("Terms") << false;
        QTest::newRow("discard not confirmed") << QByteArray() << QList<int>{IDNO, IDNO} << QByteArray("Terms") << true;
        QTest::newRow("newer stored since, kept") << QByteArray("Newer terms") << QList<int>{IDCANCEL}
                                                  << QByteArray("Newer terms") << true;
        QTest::newRow("newer stored since, replaced") << QByteArray("Newer terms") << QList<int>{IDYES}
                                                      << QByteArray("Terms, edited") << false;
        QTest::newRow("the edit stored since") << QByteArray("Terms, edited") << QList<int>{IDYES}
                                               << QByteArray("Terms, edited") << false;
    }
    void keptEditIsStoredKeptOrDiscarded()
    {
        QFETCH(QByteArray, storedSince);
        QFETCH(QList<int>, answers);
        QFETCH(QByteArray, expected);
        QFETCH(bool, stays);
        QString kept;
        keepEditedContract(&kept);
        QVERIFY(!kept.isEmpty());
        const bool changed = !storedSince.isEmpty() && storedSince != "Terms, edited";
        if (!storedSince.isEmpty()) {
            CDocumentEditor newer(db(), row(QStringLiteral("Contract")));
            StandInOpener opener(QStringLiteral("printf '%1' > \"$1\"").arg(QString::fromUtf8(storedSince)));
            MessageBoxRecorder none;
            QSignalSpy closed(&newer, &CDocumentEditor::closed);
            QVERIFY(newer.Activate());
            QTRY_COMPARE_WITH_TIMEOUT(closed.size(), 1, TestWait::kBoundMs);
            QCOMPARE(storedText(QStringLiteral("Contract")), storedSince);
            QVERIFY(none.messages.isEmpty());
        }
        MessageBoxRecorder boxes;
        boxes.answers = answers;
        QCOMPARE(offer(*db()), answers.front() == IDYES ? 1 : 0);
        QCOMPARE(boxes.messages.size(), answers.size());
        const QString question = boxes.messages.front();
        QVERIFY2(question.contains(QStringLiteral("the document \"Contract\" of employee 7")), qPrintable(question));
        QVERIFY2(question.contains(QDir::toNativeSeparators(kept)), qPrintable(question));
        QVERIFY2(question.contains(db()->GetDatabaseName()), qPrintable(question));
        QCOMPARE(boxes.flags.front() & 0xf, unsigned(MB_YESNOCANCEL));
        QCOMPARE(question.contains(QLatin1String("has changed in the database since")), changed);
        QCOMPARE(boxes.flags.front() & 0xf00, unsigned(changed ? MB_DEFBUTTON3 : MB_DEFBUTTON1));
        if (answers.front() == IDNO)
            checkDiscardQuestion(boxes);
        QCOMPARE(storedText(QStringLiteral("Contract")), expected);
        QCOMPARE(QFileInfo::exists(kept), stays);
    }

    // Another user has the document open when its kept edit is offered: Yes stores nothing
    // under him and says so, naming him, and the edit stays kept; once he has closed the
    // document, the next offer stores it.
    void keptEditWaitsWhileAnotherUserHasTheDocumentOpen()
    {
        QString kept;
        keepEditedContract(&kept);
        QVERIFY(!kept.isEmpty());
        const std::unique_ptr<CDatabase> other = TestDb::open(m_connect);
        CDocumentMark theirs(row(QStringLiteral("Contract")));
        const QString own = m_app->GetUserInitials();
        m_app->SetUserInitials(QStringLiteral("AB"));
        QVERIFY(theirs.Take(*other));
        m_app->SetUserInitials(own);
        {
            MessageBoxRecorder boxes;
            boxes.answers = {IDYES, IDOK};
            QCOMPARE(offer(*db()), 0);
            QCOMPARE(boxes.messages.size(), 2);
            QVERIFY2(boxes.messages.back().startsWith(QStringLiteral(
                         "The document could not be stored.\n\nThe document is in use by another user, so nothing "
                         "of it has been changed. Try again once it is closed.\n\nAB has it open.\n\n")),
                     qPrintable(boxes.messages.back()));
        }
        QCOMPARE(storedText(QStringLiteral("Contract")), QByteArray("Terms"));
        QVERIFY(QFileInfo::exists(kept));
        QVERIFY(theirs.Release());
        MessageBoxRecorder boxes;
        boxes.answers = {IDYES};
        QCOMPARE(offer(*db()), 1);
        QCOMPARE(storedText(QStringLiteral("Contract")), QByteArray("Terms, edited"));
        QVERIFY(!QFileInfo::exists(kept));
    }

    // Another user opens the document at the moment the kept edit's store has found it free:
    // the store holds the row it read, so his opening waits and gives up, and the edit is
    // stored with the document left free.
    void keptEditStoredAsAnotherUserOpensTheDocument()
    {
        QString kept;
        keepEditedContract(&kept);
        QVERIFY(!kept.isEmpty());
        const std::unique_ptr<CDatabase> other = TestDb::open(HeldWriteLock::ShortLockWait(m_connect));
        MessageBoxRecorder::SetAnotherUsersConnection(other.get(), true);
        CDocumentMark theirs(row(QStringLiteral("Contract")));
        bool came = false;
        bool taken = false;
        SetSavePauseHook([&] {
            if (!std::exchange(came, true))
                taken = theirs.Take(*other);
        });
        {
            MessageBoxRecorder boxes;
            boxes.answers = {IDYES};
            QCOMPARE(offer(*db()), 1);
            QCOMPARE(boxes.messages.size(), 1);
        }
        SetSavePauseHook({});
        MessageBoxRecorder::SetAnotherUsersConnection(other.get(), false);
        QVERIFY(came);
        QVERIFY(!taken);
        QCOMPARE(storedText(QStringLiteral("Contract")), QByteArray("Terms, edited"));
        QVERIFY(!row(QStringLiteral("Contract")).IsInUse(*db()));
    }

    // Escape keeps the edit for later, in the program's real box: nothing more is asked,
    // nothing is stored, nothing deleted; so it is when the kept files cannot be read.
    void escapeKeepsTheEditForLater_data()
    {
        QTest::addColumn<bool>("readable");
        QTest::newRow("the question") << true;
        QTest::newRow("files that cannot be read") << false;
    }
    void escapeKeepsTheEditForLater()
    {
        QFETCH(bool, readable);
        QString kept;
        keepEditedContract(&kept);
        QVERIFY(!kept.isEmpty());
        const QString file = QDir(kept).filePath(QStringLiteral("letter.txt"));
        if (!readable) {
            QVERIFY(QFile::remove(file));
            QVERIFY(QDir().mkdir(file));
        }
        QStringList shown;
        QTimer escape;
        connect(&escape, &QTimer::timeout, this, [&shown] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown << box->text();
                QTest::keyClick(box, Qt::Key_Escape);
            }
        });
        escape.start(20);
        QCOMPARE(offer(*db()), 0);
        escape.stop();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.front().startsWith(QLatin1String("An edit of")), qPrintable(shown.front()));
        QCOMPARE(storedText(QStringLiteral("Contract")), QByteArray("Terms"));
        QVERIFY(QFileInfo::exists(file));
    }

    // Whatever the document's file is called, its kept edit comes back: a name beginning with
    // a dot, or one that the kept folder's own files have.
    void keptEditOfEveryNameComesBack_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << QStringLiteral("letter.txt");
        QTest::newRow("hidden") << QStringLiteral(".letter.txt");
        QTest::newRow("the edit's description") << QStringLiteral(".kept");
        QTest::newRow("the document") << QStringLiteral(".document");
        QTest::newRow("the note") << QStringLiteral(".told");
    }
    void keptEditOfEveryNameComesBack()
    {
        QFETCH(QString, name);
        store(QStringLiteral("Contract"), "Terms", {}, name);
        QString kept;
        keepRefusedEdit(QStringLiteral("Contract"), ", edited", &kept, name);
        QVERIFY(!kept.isEmpty());
        MessageBoxRecorder boxes(IDYES);
        QCOMPARE(offer(*db()), 1);
        QCOMPARE(boxes.messages.size(), 1);
        QVERIFY2(boxes.messages.front().contains(QDir::toNativeSeparators(kept)), qPrintable(boxes.messages.front()));
        QCOMPARE(storedText(QStringLiteral("Contract")), QByteArray("Terms, edited"));
        QVERIFY(!QFileInfo::exists(kept));
    }

    // When the edit cannot be kept either, the messages name the editing folder and say that
    // it goes with the program, or at the next start after a kill.
    void editThatCannotBeKeptSaysItsFolderGoes()
    {
        store(QStringLiteral("Contract"), "Terms");
        // Nothing can be made where kept edits go.
        QVERIFY(QDir().mkpath(QFileInfo(KeptDocuments::Folder()).path()));
        QFile blocker(KeptDocuments::Folder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const auto removeBlocker = qScopeGuard([] { QFile::remove(KeptDocuments::Folder()); });
        StandInOpener opener(QStringLiteral("exit 0"));
        MessageBoxRecorder boxes;
        CDocumentEditor editor(db(), row(QStringLiteral("Contract")));
        QVERIFY(editor.Activate());
        QTRY_VERIFY_WITH_TIMEOUT(openersEnded(editor), TestWait::kBoundMs);
        const QString folder = QDir::toNativeSeparators(editor.TemporaryFolder());
        HeldWriteLock lock(m_connect, QStringLiteral("[EmployeeDocuments]"), QStringLiteral("[Description] = 'Contract'"));
        append(QDir(editor.TemporaryFolder()).filePath(QStringLiteral("letter.txt")), ", edited");
        QTRY_COMPARE_WITH_TIMEOUT(boxes.messages.size(), 1, TestWait::kBoundMs);
        editor.Close();
        QCOMPARE(boxes.messages.size(), 2);
        for (const QString& said : std::as_const(boxes.messages)) {
            QVERIFY2(said.contains(QLatin1String("could not be kept")), qPrintable(said));
            QVERIFY2(said.contains(QDir::toNativeSeparators(KeptDocuments::Folder()) + QStringLiteral(": ") +
                                   QString::fromLocal8Bit(std::strerror(EEXIST))),
                     qPrintable(said));
            QVERIFY2(said.contains(QStringLiteral("%1, which is deleted when the program ends, or when it next starts "
                                                  "should it be killed")
                                       .arg(folder)),
                     qPrintable(said));
        }
    }

    // Opening a document on a database that takes no writes is refused with that reason,
    // never as a document in use.
    void openingOnAReadOnlyDatabaseSaysWhy()
    {
        store(QStringLiteral("Contract"), "Terms");
        db()->ExecuteSQL(TestDb::isPostgres() ? QStringLiteral("SET default_transaction_read_only = on")
                                              : QStringLiteral("PRAGMA query_only = ON"));
        const auto writable = qScopeGuard([this] {
            db()->ExecuteSQL(TestDb::isPostgres() ? QStringLiteral("SET default_transaction_read_only = off")
                                                  : QStringLiteral("PRAGMA query_only = OFF"));
        });
        StandInOpener opener(QStringLiteral("exit 0"));
        MessageBoxRecorder boxes;
        CDocumentEditor editor(db(), row(QStringLiteral("Contract")));
        QVERIFY(!editor.Activate());
        QCOMPARE(boxes.messages.size(), 1);
        const QString said = boxes.messages.front();
        QVERIFY2(said.contains(QStringLiteral("The database %1 cannot be written: it is read-only")
                                   .arg(DatabaseIdentity::Described(*db()))) &&
                     !said.contains(QLatin1String("in use")),
                 qPrintable(said));
    }

    // A database that takes no writes, as a read-only file does, refuses the store in words
    // that name it, and the edit stays.
    void readOnlyDatabaseIsSaidInWords()
    {
        QString kept;
        keepEditedContract(&kept);
        QVERIFY(!kept.isEmpty());
        db()->ExecuteSQL(TestDb::isPostgres() ? QStringLiteral("SET default_transaction_read_only = on")
                                              : QStringLiteral("PRAGMA query_only = ON"));
        MessageBoxRecorder boxes(IDYES);
        QCOMPARE(offer(*db()), 0);
        QCOMPARE(boxes.messages.size(), 2);
        const QString said = boxes.messages.back();
        QVERIFY2(said.startsWith(QStringLiteral("The document could not be stored.\n\nThe database %1 cannot be "
                                                "written: it is read-only")
                                     .arg(DatabaseIdentity::Described(*db()))),
                 qPrintable(said));
        for (const char* raw : {"readonly", "read-only transaction", "[SQLite]"})
            QVERIFY2(!said.contains(QLatin1String(raw)), qPrintable(said));
        QCOMPARE(storedText(QStringLiteral("Contract")), QByteArray("Terms"));
        QVERIFY(QFileInfo::exists(QDir(kept).filePath(QStringLiteral("letter.txt"))));
    }

    // A kept edit knows its database by the id the database holds: another database, with
    // a row of the same key, is neither asked about it nor given it, and the edit stays for
    // its own database, which then stores it.
    void keptEditGoesOnlyToItsOwnDatabase()
    {
        QString kept;
        keepEditedContract(&kept);
        QVERIFY(!kept.isEmpty());

        const QString otherConnect = TestDb::freshWithSchema();
        std::unique_ptr<CDatabase> other = TestDb::open(otherConnect);
        other->ExecuteSQL(QStringLiteral(
            "INSERT INTO [EmployeeDocuments] ([empid], [Description], [InUse]) VALUES (7, 'Contract', FALSE)"));
        COleContainer theirs;
        theirs.items << COleItem{COleItem::Embedded, QStringLiteral("letter.txt"), QStringLiteral("Text"), QString(),
                                 "Another company's terms"};
        const QByteArray theirBytes = theirs.Write();
        QVERIFY(row(QStringLiteral("Contract")).Write(*other, theirBytes, std::nullopt));

        MessageBoxRecorder boxes(IDYES);
        QCOMPARE(offer(*other), 0);
        QCOMPARE(boxes.messages, QStringList());
        QCOMPARE(*row(QStringLiteral("Contract")).ReadDocument(*other), theirBytes);
        QVERIFY(QFileInfo::exists(QDir(kept).filePath(QStringLiteral("letter.txt"))));

        QCOMPARE(offer(*db()), 1);
        QCOMPARE(boxes.messages.size(), 1);
        QVERIFY2(boxes.messages.front().contains(db()->GetDatabaseName()), qPrintable(boxes.messages.front()));
        QCOMPARE(storedText(QStringLiteral("Contract")), QByteArray("Terms, edited"));
        QVERIFY(!QFileInfo::exists(kept));
        QCOMPARE(*row(QStringLiteral("Contract")).ReadDocument(*other), theirBytes);
    }

    // A copy of the database (its file copied; a database made from it) holds its id but is
    // another database: asked there, the question names both and keeping is the default; stored
    // there knowingly, the edit stays kept for its own database, which is then asked as ever.
    void keptEditOnACopyOfItsDatabaseStaysForItsOwn()
    {
        QString kept;
        keepEditedContract(&kept);
        QVERIFY(!kept.isEmpty());
        std::unique_ptr<CDatabase> copy = TestDb::open(copyOfDatabase());
        QCOMPARE(DatabaseIdentity::Of(*copy), DatabaseIdentity::Of(*db()));
        const QString own = DatabaseIdentity::Described(*db());
        const QString copied = DatabaseIdentity::Described(*copy);
        QVERIFY(own != copied);

        {
            PressEnter enter;
            QCOMPARE(offer(*copy), 0);
            QCOMPARE(enter.messages.size(), 1);
            const QString question = enter.messages.front();
            QVERIFY2(question.contains(QStringLiteral("It was kept in the database of %1.").arg(own)), qPrintable(question));
            QVERIFY2(question.contains(QStringLiteral("The database you are logged into, %1, is another database than "
                                                      "that one")
                                           .arg(copied)),
                     qPrintable(question));
            QCOMPARE(storedText(QStringLiteral("Contract")), QByteArray("Terms"));
            QCOMPARE(*row(QStringLiteral("Contract")).ReadDocument(*copy), *row(QStringLiteral("Contract")).ReadDocument(*db()));
            QVERIFY(QFileInfo::exists(QDir(kept).filePath(QStringLiteral("letter.txt"))));
        }
        {
            // Discarded on the copy, the box says whose edit it is.
            MessageBoxRecorder discard;
            discard.answers = {IDNO, IDNO};
            QCOMPARE(offer(*copy), 0);
            QCOMPARE(discard.messages.size(), 2);
            checkDiscardQuestion(discard);
            QVERIFY2(discard.messages.back().contains(
                         QStringLiteral("It belongs to the database of %1, not to the one you are logged into.").arg(own)),
                     qPrintable(discard.messages.back()));
        }
        {
            // Stored in the copy, the user is told where the edit stays and for which database.
            MessageBoxRecorder yes(IDYES);
            QCOMPARE(offer(*copy), 1);
            COleContainer stored;
            QVERIFY(stored.Read(*row(QStringLiteral("Contract")).ReadDocument(*copy)));
            QCOMPARE(stored.items.front().data, QByteArray("Terms, edited"));
            QVERIFY(QFileInfo::exists(QDir(kept).filePath(QStringLiteral("letter.txt"))));
            QCOMPARE(yes.messages.size(), 2);
            QVERIFY2(yes.messages.back().contains(QDir::toNativeSeparators(kept)), qPrintable(yes.messages.back()));
            QVERIFY2(yes.messages.back().contains(
                         QStringLiteral("offered again at the next login to the database of %1").arg(own)),
                     qPrintable(yes.messages.back()));
            // The copy holds the edit now: nothing to ask it about.
            QCOMPARE(offer(*copy), 0);
            QCOMPARE(yes.messages.size(), 2);
        }
        PressEnter enter;
        QCOMPARE(offer(*db()), 1);
        QCOMPARE(enter.messages.size(), 1);
        QVERIFY2(enter.messages.front().contains(QStringLiteral("It belongs to the database of %1.").arg(own)),
                 qPrintable(enter.messages.front()));
        QCOMPARE(storedText(QStringLiteral("Contract")), QByteArray("Terms, edited"));
        QVERIFY(!QFileInfo::exists(kept));
    }

    // Kept files that cannot be read store nothing; the edit is kept, or discarded once the
    // user confirms.
    void unreadableKeptEditStoresNothing_data()
    {
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<bool>("stays");
        QTest::newRow("kept") << QList<int>{IDNO} << true;
        QTest::newRow("discard not confirmed") << QList<int>{IDYES, IDNO} << true;
        QTest::newRow("discarded") << QList<int>{IDYES, IDYES} << false;
    }
    void unreadableKeptEditStoresNothing()
    {
        QFETCH(QList<int>, answers);
        QFETCH(bool, stays);
        QString kept;
        keepEditedContract(&kept);
        QVERIFY(!kept.isEmpty());
        // A name the file cannot be read by, whoever runs the test.
        const QString file = QDir(kept).filePath(QStringLiteral("letter.txt"));
        QVERIFY(QFile::remove(file));
        QVERIFY(QDir().mkdir(file));
        MessageBoxRecorder boxes;
        boxes.answers = answers;
        QCOMPARE(offer(*db()), 0);
        QCOMPARE(boxes.messages.size(), answers.size());
        QVERIFY2(boxes.messages.front().contains(QLatin1String("cannot all be read")), qPrintable(boxes.messages.front()));
        QVERIFY2(boxes.messages.front().contains(QDir::toNativeSeparators(kept)), qPrintable(boxes.messages.front()));
        QCOMPARE(boxes.flags.front() & 0xf, unsigned(MB_YESNO));
        QCOMPARE(boxes.flags.front() & 0xf00, unsigned(MB_DEFBUTTON2));
        if (answers.size() > 1)
            checkDiscardQuestion(boxes);
        QCOMPARE(storedText(QStringLiteral("Contract")), QByteArray("Terms"));
        QCOMPARE(QFileInfo::exists(kept), stays);
    }

    // Another user's program stores the document while this user edits it (its mark lost,
    // or overridden): this user's save is refused in words and kept, and neither it nor the
    // closing replaces what the other stored.
    void rowStoredByAnotherUserMeanwhileIsNotReplaced()
    {
        store(QStringLiteral("Contract"), "Terms");
        StandInOpener opener(QStringLiteral("exit 0"));
        MessageBoxRecorder boxes;
        CDocumentEditor editor(db(), row(QStringLiteral("Contract")));
        QVERIFY(editor.Activate());
        QTRY_VERIFY_WITH_TIMEOUT(openersEnded(editor), TestWait::kBoundMs);
        const QString file = QDir(editor.TemporaryFolder()).filePath(QStringLiteral("letter.txt"));
        QCOMPARE(OtherUserProcess::Run(QStringLiteral("DocumentEditorTest"), QStringLiteral("anotherUserStores"),
                                       {m_connect, QStringLiteral("Contract"), QStringLiteral("Their terms")}),
                 QString());
        append(file, " and conditions");
        QTRY_COMPARE_WITH_TIMEOUT(boxes.messages.size(), 1, TestWait::kBoundMs);
        QVERIFY2(boxes.messages.front().startsWith(QLatin1String("The document could not be saved.\n\nThe document "
                                                                 "was changed, renamed or deleted meanwhile.")),
                 qPrintable(boxes.messages.front()));
        // No later save can store it over the other user's: the message says what happens.
        QVERIFY2(!boxes.messages.front().contains(QLatin1String("at the document's next save")) &&
                     boxes.messages.front().contains(QLatin1String("does not store this edit over it; when the "
                                                                   "program next starts, it offers to store it again.")),
                 qPrintable(boxes.messages.front()));
        QCOMPARE(storedText(QStringLiteral("Contract")), QByteArray("Their terms"));
        QCOMPARE(keptFolders(), QStringList{QStringLiteral("EmployeeDocuments 7 Contract")});
        editor.Close();
        QCOMPARE(boxes.messages.size(), 2);
        QCOMPARE(storedText(QStringLiteral("Contract")), QByteArray("Their terms"));
        QCOMPARE(contentOf(QDir(QDir(KeptDocuments::Folder()).filePath(keptFolders().value(0)))
                               .filePath(QStringLiteral("letter.txt"))),
                 QByteArray("Terms and conditions"));
    }
    // A store the database file cannot take under a file-size limit, and a keep that cannot be
    // written either: each is said with its reason, in sentences apart.
    void storeUnderAFileSizeLimitSaysWhy()
    {
        if (TestDb::isPostgres())
            QSKIP("The limit is on the files this process writes: a SQLite database.");
        store(QStringLiteral("Contract"), "Terms");
        StandInOpener opener(QStringLiteral("exit 0"));
        MessageBoxRecorder boxes;
        CDocumentEditor editor(db(), row(QStringLiteral("Contract")));
        QVERIFY(editor.Activate());
        QTRY_VERIFY_WITH_TIMEOUT(openersEnded(editor), TestWait::kBoundMs);
        append(QDir(editor.TemporaryFolder()).filePath(QStringLiteral("letter.txt")), " and conditions");
        {
            const FileSizeLimit limit;
            QTRY_COMPARE_WITH_TIMEOUT(boxes.messages.size(), 1, TestWait::kBoundMs);
        }
        const QString said = boxes.messages.front();
        QVERIFY2(said.contains(QLatin1String("\n\nThe database ")) &&
                     said.contains(QLatin1String("cannot be written: the file-size limit (ulimit -f) of")),
                 qPrintable(said));
        QVERIFY2(said.contains(QLatin1String("\n\nThe edited document could not be kept in ")) &&
                     said.contains(QString::fromLocal8Bit(std::strerror(EFBIG)) + QStringLiteral("\n\nUntil then")),
                 qPrintable(said));
        editor.Close();
        QCOMPARE(storedText(QStringLiteral("Contract")), QByteArray("Terms and conditions"));
    }

    // The other user of rowStoredByAnotherUserMeanwhileIsNotReplaced: his program stores the
    // document as its editor does.
    void anotherUserStores()
    {
        const QStringList other = OtherUserProcess::Lines();
        if (other.size() != 3)
            QSKIP("The other user of rowStoredByAnotherUserMeanwhileIsNotReplaced, run by it");
        COleContainer theirs;
        theirs.items << COleItem{COleItem::Embedded, QStringLiteral("letter.txt"), QStringLiteral("Text"), QString(),
                                 other.at(2).toUtf8()};
        QVERIFY(row(other.at(1)).Write(*db(), theirs.Write(), std::nullopt));
    }

    // Another user stores the document while the question is open: Yes stores nothing over
    // what the question did not describe, says so, and the edit stays kept.
    void rowChangedWhileAskedIsNotOverwritten()
    {
        QString kept;
        keepEditedContract(&kept);
        QVERIFY(!kept.isEmpty());
        COleContainer newer;
        newer.items << COleItem{COleItem::Embedded, QStringLiteral("letter.txt"), QStringLiteral("Text"), QString(),
                                "Newer terms"};
        QStringList messages;
        bool newerStored = false;
        SetMessageBoxHook([&](const QString& text, unsigned) {
            messages << text;
            if (messages.size() > 1)
                return int(IDOK);
            newerStored = row(QStringLiteral("Contract")).Write(*TestDb::open(m_connect), newer.Write(), std::nullopt);
            return int(IDYES);
        });
        const int stored = offer(*db());
        SetMessageBoxHook({});
        QVERIFY(newerStored);
        QCOMPARE(stored, 0);
        QCOMPARE(messages.size(), 2);
        QVERIFY2(!messages.front().contains(QLatin1String("has changed")), qPrintable(messages.front()));
        QVERIFY2(messages.back().startsWith(QLatin1String("The document could not be stored.")), qPrintable(messages.back()));
        QCOMPARE(storedText(QStringLiteral("Contract")), QByteArray("Newer terms"));
        QVERIFY(QFileInfo::exists(QDir(kept).filePath(QStringLiteral("letter.txt"))));
    }

    // Two items of one file name are edited in files of their own.
    void itemsOfOneNameAreEditedApart()
    {
        store(QStringLiteral("Pair"), "First", "Second");
        StandInOpener opener(QStringLiteral("exit 0"));
        MessageBoxRecorder boxes;
        CDocumentEditor editor(db(), row(QStringLiteral("Pair")));
        QVERIFY(editor.Activate());
        QTRY_VERIFY_WITH_TIMEOUT(openersEnded(editor), TestWait::kBoundMs);
        const QDir folder(editor.TemporaryFolder());
        QCOMPARE(folder.entryList(QDir::Files).size(), 2);
        QCOMPARE(contentOf(folder.filePath(QStringLiteral("letter.txt"))), QByteArray("First"));
        QCOMPARE(contentOf(folder.filePath(QStringLiteral("2 letter.txt"))), QByteArray("Second"));
        append(folder.filePath(QStringLiteral("2 letter.txt")), " edited");
        QTRY_COMPARE_WITH_TIMEOUT(storedText(QStringLiteral("Pair"), 1), QByteArray("Second edited"),
                                  TestWait::kBoundMs);
        editor.Close();
        QCOMPARE(storedText(QStringLiteral("Pair"), 0), QByteArray("First"));
        QCOMPARE(storedText(QStringLiteral("Pair"), 1), QByteArray("Second edited"));
        QVERIFY(boxes.messages.isEmpty());
    }

    // A row without a document has nothing to edit, and says so.
    void emptyDocumentIsSaidSo()
    {
        db()->ExecuteSQL(QStringLiteral(
            "INSERT INTO [EmployeeDocuments] ([empid], [Description], [InUse]) VALUES (7, 'Blank', FALSE)"));
        MessageBoxRecorder boxes;
        CDocumentEditor editor(db(), row(QStringLiteral("Blank")));
        QVERIFY(!editor.Activate());
        QCOMPARE(boxes.messages, QStringList{QStringLiteral("The document is empty.")});
        QVERIFY(!editor.IsOpen());
        QVERIFY(!row(QStringLiteral("Blank")).IsInUse(*db()));
    }

    // No row means not in use, and nothing to open.
    void missingRowIsNotInUse()
    {
        QVERIFY(!row(QStringLiteral("Nothing here")).IsInUse(*db()));
        QVERIFY(!row(QStringLiteral("Nothing here")).ReadDocument(*db()));
        CDocumentMark mark(row(QStringLiteral("Nothing here")));
        QString error;
        QVERIFY(!mark.Take(*db(), CDocumentMark::Way::WhenFree, nullptr, &error));
        QCOMPARE(error, QStringLiteral("The document was renamed or deleted meanwhile."));
    }
};

PERSONNEL_TEST(DocumentEditorTest)
#include "tst_DocumentEditor.moc"
