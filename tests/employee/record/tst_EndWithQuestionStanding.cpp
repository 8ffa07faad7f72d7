#include "CourseDoc.h"
#include "CourseMainPage.h"
#include "CourseRecordWindows.h"
#include "CourseView.h"
#include "DelegateBooking.h"
#include "DocTemplate.h"
#include "EmpDoc.h"
#include "EmpPage4.h"
#include "EmpPageTable.h"
#include "EmpRecordWindows.h"
#include "EmpView.h"
#include "FrameworkControls.h"
#include "HolYearClose.h"
#include "KybApp.h"
#include "LoginDlg.h"
#include "LookupCombo.h"
#include "MaskedEdit.h"
#include "MessageBox.h"
#include "MessageBoxRecorder.h"
#include "OdbcStatement.h"
#include "ProgramLogin.h"
#include "PropertySheetEX.h"
#include "Resources.h"
#include "RepPhone.h"
#include "Startup.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "TestWait.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPrintDialog>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <functional>
#include <signal.h>

namespace {

constexpr long kAskedEmployee = 1;
// The demo's scheduled course with places and open actions.
constexpr long kCancelledCourse = 2;
const QString kYearProfile = QStringLiteral("Financial Year");

} // namespace

// The session ends the program (SIGTERM: a log-out or kill; SIGHUP: the session gone) while
// a question of a save, a run, a booking or one about a file of the user's (Qt's own, in its
// print and file dialogs) stands, unanswered: the program, a process of its own logged in as
// a user is, ends without storing, writing or deleting anything the question was about.
class EndWithQuestionStandingTest : public QObject
{
    Q_OBJECT

    QString connect;
    std::unique_ptr<CDatabase> db;

    // The run in the process of its own: its database, what it does, and the file where it
    // notes the question standing.
    static QStringList childRun()
    {
        return qEnvironmentVariable("PERSONNEL_TEST_END_WITH_QUESTION").split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QString text(const QString& sql)
    {
        OdbcStatement st(*db);
        st.execDirect(db->rewrite(sql));
        return st.fetch() ? st.getText(1) : QString();
    }
    // What a holiday-year close, the Work page's save, a booking and a course's cancel would
    // change.
    QString stored()
    {
        QStringList rows;
        OdbcStatement st(*db);
        st.execDirect(db->rewrite(QStringLiteral(
            "SELECT [empid], [YearNo], [Entitlement], [PrevYear], [Open] FROM [e-holyear] ORDER BY [empid], [YearNo]")));
        while (st.fetch())
            rows << QStringList{st.getText(1), st.getText(2), st.getText(3), st.getText(4), st.getText(5)}.join(
                        QLatin1Char(' '));
        rows << text(QStringLiteral("SELECT [dateemploy] FROM [Employee] WHERE [empid] = %1").arg(kAskedEmployee));
        rows << text(QStringLiteral("SELECT COUNT(*) FROM [DelegatePlace]"));
        for (const char* sql : {"SELECT [Status] FROM [DiariedCourse] WHERE [DiariedCourseID] = %1",
                                "SELECT COUNT(*) FROM [DelegatePlace] WHERE [DiariedCourseID] = %1 AND [Status] = "
                                "'Cancelled'",
                                "SELECT COUNT(*) FROM [DiariedCourse_CourseAction] WHERE [DiariedCourseID] = %1",
                                "SELECT COUNT(*) FROM [DelegatePlace_DelegateAction] WHERE [DiariedCourseID] = %1"})
            rows << text(QString::fromLatin1(sql).arg(kCancelledCourse));
        return rows.join(QLatin1Char('\n'));
    }

    // Files the user has, beside the note of the question: a print is asked to write over the
    // first, the export's file dialog to delete the second.
    static QStringList usersFiles(const QString& note)
    {
        const QDir dir = QFileInfo(note).dir();
        return {dir.filePath(QStringLiteral("mine.pdf")), dir.filePath(QStringLiteral("mine.txt"))};
    }
    static QByteArray usersFileContent() { return QByteArrayLiteral("%PDF-1.4 the user's own file\n"); }
    static QByteArray read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Runs step at each turn of the loop until it is done, as the user waits for a dialog to
    // show before he acts in it.
    static void untilDone(QTimer& timer, std::function<bool()> step)
    {
        QObject::connect(&timer, &QTimer::timeout, &timer, [&timer, step] {
            if (step())
                timer.stop();
        });
        timer.start(20);
    }
    // Prints the phone list through the real print dialog onto the user's file, as the user
    // chooses it: Qt's own question whether to write over it then stands.
    static void printOverUsersFile(const QString& path)
    {
        QTimer choose;
        untilDone(choose, [path] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            auto* printers = dialog ? dialog->findChild<QComboBox*>(QStringLiteral("printers")) : nullptr;
            auto* name = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("filename")) : nullptr;
            auto* buttons = dialog ? dialog->findChild<QDialogButtonBox*>() : nullptr;
            if (!printers || !name || !buttons)
                return false;
            // The file printer comes last in the list.
            printers->setCurrentIndex(printers->count() - 1);
            name->setText(path);
            emit buttons->accepted();
            return true;
        });
        CRepPhone report;
        report.OnFilePrint();
    }
    // Exports the phone list and, in the real export dialog, deletes the user's file as the
    // user does (its Delete key): Qt's own question whether to delete it then stands.
    static void deleteInExportDialog(const QString& path)
    {
        QTimer choose;
        untilDone(choose, [path] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return false;
            if (dialog->directory() != QFileInfo(path).dir())
                dialog->setDirectory(QFileInfo(path).absolutePath());
            dialog->selectFile(QFileInfo(path).fileName());
            auto* files = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
            // Until the folder is read, nothing is selected.
            if (!files || !files->selectionModel() || files->selectionModel()->selectedRows().isEmpty())
                return false;
            return QMetaObject::invokeMethod(dialog, "_q_deleteCurrent");
        });
        CRepPhone report;
        report.ExportReportFile();
    }

    // The demo company's holiday year of today, which runs from April ("2026/27").
    static QString currentYear()
    {
        const QDate today = QDate::currentDate();
        const int first = today.month() >= 4 ? today.year() : today.year() - 1;
        return QStringLiteral("%1/%2").arg(first).arg((first + 1) % 100, 2, 10, QLatin1Char('0'));
    }
    // Closes the holiday year as the user does: the profile and year chosen, Close Year pressed.
    static void closeYear(CKybApp& app)
    {
        app.GetDocTemplate(QStringLiteral("CHolYearClose"))->OpenDocumentFile();
        CHolYearClose* view = nullptr;
        for (const auto& t : app.GetDocTemplates())
            for (CDocument* doc : t->GetDocuments())
                for (CView* v : doc->GetViews())
                    if (auto* found = dynamic_cast<CHolYearClose*>(v))
                        view = found;
        QVERIFY(view);
        for (const auto& [id, item] : {std::pair{int(CHolYearClose::IDC_PROFILE), kYearProfile},
                                       std::pair{int(CHolYearClose::IDC_YEAR), currentYear()}}) {
            auto* combo = view->GetDlgItem<CLookupCombo>(id);
            const int index = combo->findText(item);
            QVERIFY2(index >= 0, qPrintable(item));
            combo->setCurrentIndex(index);
            emit combo->activated(index);
        }
        view->OnCmdMsg(CHolYearClose::IDC_CLOSE_YEAR, nullptr);
    }
    // Cancels the course on its Main page, as the user presses Cancel Course.
    static void cancelCourse()
    {
        OpenCourseRecord(kCancelledCourse);
        CCourseDoc* doc = FindOpenCourseDoc(kCancelledCourse);
        QVERIFY(doc && doc->GetCourseView());
        CCourseView* view = doc->GetCourseView();
        QVERIFY(view->GetSheet()->SetActivePage(CCourseView::Main));
        auto* main = static_cast<CCourseMainPage*>(view->GetPage(CCourseView::Main));
        QVERIFY(main->GetDlgItem(CCourseMainPage::IDC_CANCEL_COURSE)->isEnabled());
        main->OnCancelCourse();
    }
    // Saves employee 1's Work page with Date Commenced five weeks back.
    static void saveDateCommenced()
    {
        OpenEmployeeRecord(kAskedEmployee, -1);
        CEmpDoc* doc = FindOpenEmployeeDoc(kAskedEmployee);
        QVERIFY(doc && doc->GetEmpView());
        CEmpView* view = doc->GetEmpView();
        auto* work = dynamic_cast<CEmpPage4*>(view->GetPage(EmpPage::Work));
        QVERIFY(work && view->GetSheet()->SetActivePage(work));
        QCoreApplication::processEvents();
        work->GetDlgItem<CMaskedEdit>(CEmpPage4::IDC_DATE_EMPLOYED)
            ->SetData(QDate::currentDate().addDays(-35).toString(QStringLiteral("dd/MM/yyyy")));
        view->SaveRecord(true);
    }

private slots:
    void initTestCase() { RegisterFrameworkControls(); }
    void init()
    {
        if (!childRun().isEmpty())
            return;
        connect = TestDb::freshWithDemo(6);
        db = TestDb::open(connect);
        // Employee 1 as the Work page's save finds nothing else to ask or refuse.
        db->ExecuteSQL(QStringLiteral("UPDATE [Employee] SET [dateemploy] = #2020-01-06#, [FixedTermEndDate] = NULL, "
                                      "[ReportsTo] = 0, [left] = FALSE, [dateleft] = NULL WHERE [empid] = %1")
                           .arg(kAskedEmployee));
        // A three-day course over one of his absences.
        db->ExecuteSQL(QStringLiteral("INSERT INTO [DiariedCourse] ([DiariedCourseID], [CourseCode], [Description], "
                                      "[StartDate], [EndDate], [Duration], [Status], [Type]) VALUES (9001, 'ENDTEST', "
                                      "'Course 9001', #2024-03-04#, #2024-03-06#, 3, 'Completed', 'Standard')"));
        db->ExecuteSQL(QStringLiteral("INSERT INTO [e-absence] ([empid], [datefrom], [dateto]) VALUES (%1, "
                                      "#2024-03-06#, #2024-03-08#)")
                           .arg(kAskedEmployee));
        for (const char* table : {"[e-jobs]", "[e-payhist]"})
            db->ExecuteSQL(QStringLiteral("DELETE FROM %1 WHERE [empid] = %2").arg(QLatin1String(table)).arg(kAskedEmployee));
    }
    void cleanup() { db.reset(); }

    // The program run by endWithAQuestionStandingStoresNothing: logged in, it starts the
    // save or run and leaves its question standing until the end comes.
    void questionStandsUntilTheEnd()
    {
        const QStringList run = childRun();
        if (run.size() != 3)
            QSKIP("Run by endWithAQuestionStandingStoresNothing in a process of its own.");
        LoggedInProgram program(run.at(0));
        QVERIFY(program.Started());
        CKybApp* app = &program.App();
        // From here on the real boxes: the question stands until something ends it.
        QTimer noteQuestion;
        QObject::connect(&noteQuestion, &QTimer::timeout, &noteQuestion, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            // The cancel's second question stands once the user has said Yes to the first.
            if (run.at(1) == QLatin1String("cancel course, second question") &&
                box->text() == LoadResString(286) && box->button(QMessageBox::Yes)) {
                box->button(QMessageBox::Yes)->click();
                return;
            }
            noteQuestion.stop();
            QFile note(run.at(2));
            if (note.open(QIODevice::WriteOnly))
                note.write(box->text().toUtf8());
        });
        noteQuestion.start(20);
        if (run.at(1) == QLatin1String("close year"))
            closeYear(*app);
        else if (run.at(1) == QLatin1String("booking"))
            BookDelegate({9001, QStringLiteral("ENDTEST"), QStringLiteral("2024-03-04 00:00:00"),
                          QStringLiteral("2024-03-06 00:00:00"), QStringLiteral("Completed"), 0},
                         [] { return kAskedEmployee; });
        else if (run.at(1).startsWith(QLatin1String("cancel course")))
            cancelCourse();
        else if (run.at(1) == QLatin1String("print"))
            printOverUsersFile(usersFiles(run.at(2)).at(0));
        else if (run.at(1) == QLatin1String("delete"))
            deleteInExportDialog(usersFiles(run.at(2)).at(1));
        else
            saveDateCommenced();
        // What the answer started ends now with the program.
        QApplication::exec();
    }

    void endWithAQuestionStandingStoresNothing_data()
    {
        QTest::addColumn<QString>("doing");
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<QString>("question");
        const QString close = QStringLiteral("Are you sure you wish to continue and make permanent changes?");
        const QString date = QStringLiteral("Date Commenced is 30 days or more from current date.  Do you wish to continue?");
        QTest::newRow("holiday-year close, SIGTERM") << "close year" << int(SIGTERM) << close;
        QTest::newRow("holiday-year close, SIGHUP") << "close year" << int(SIGHUP) << close;
        QTest::newRow("Work page save, SIGHUP") << "date" << int(SIGHUP) << date;
        QTest::newRow("Work page save, SIGTERM") << "date" << int(SIGTERM) << date;
        QTest::newRow("booking over an absence, SIGTERM")
            << "booking" << int(SIGTERM) << "Do you wish to continue adding this record?";
        QTest::newRow("course cancel's first question, SIGTERM")
            << "cancel course" << int(SIGTERM) << "all delegate places will also be cancelled";
        QTest::newRow("course cancel's second question, SIGTERM")
            << "cancel course, second question" << int(SIGTERM) << "costs and/or actions";
        QTest::newRow("report printed over the user's file, SIGTERM")
            << "print" << int(SIGTERM) << "already exists.\nDo you want to overwrite it?";
        QTest::newRow("user's file deleted in the export dialog, SIGTERM")
            << "delete" << int(SIGTERM) << "Are you sure you want to delete 'mine.txt'?";
    }
    void endWithAQuestionStandingStoresNothing()
    {
        QFETCH(QString, doing);
        QFETCH(int, signalNumber);
        QFETCH(QString, question);
        const QString before = stored();
        QTemporaryDir dir;
        const QString note = dir.filePath(QStringLiteral("question"));
        for (const QString& path : usersFiles(note)) {
            QFile mine(path);
            QVERIFY(mine.open(QIODevice::WriteOnly) && mine.write(usersFileContent()) > 0);
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PERSONNEL_TEST_END_WITH_QUESTION"),
                           QStringList{connect, doing, note}.join(QLatin1Char('\n')));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("EndWithQuestionStandingTest"), QStringLiteral("questionStandsUntilTheEnd")});
        QVERIFY(program.waitForStarted(TestWait::kBoundMs));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(note).size() > 0 || program.state() == QProcess::NotRunning,
                                 TestWait::kBoundMs);
        QFile file(note);
        QVERIFY2(file.open(QIODevice::ReadOnly), program.readAll().constData());
        const QString standing = QString::fromUtf8(file.readAll());
        QVERIFY2(standing.contains(question), qPrintable(standing));
        QCOMPARE(::kill(pid_t(program.processId()), signalNumber), 0);
        QVERIFY(TestWait::Ended(program));
        const QByteArray said = program.readAll();
        QVERIFY2(program.exitStatus() == QProcess::NormalExit, said.constData());
        QCOMPARE(stored(), before);
        for (const QString& path : usersFiles(note))
            QCOMPARE(read(path), usersFileContent());
    }
};

PERSONNEL_TEST(EndWithQuestionStandingTest)
#include "tst_EndWithQuestionStanding.moc"
