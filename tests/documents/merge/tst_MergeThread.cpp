#include "OtherUserProcess.h"
#include "Database.h"
#include "DeptLoc.h"
#include "DocumentMark.h"
#include "KybApp.h"
#include "MergeTemplates.h"
#include "MergeThread.h"
#include "MessageBoxRecorder.h"
#include "OdbcStatement.h"
#include "OfficeSuite.h"
#include "StandInOpener.h"
#include "TestApp.h"
#include "TestMain.h"
#include "TestWait.h"
#include "UserAccess.h"
#include "ZipPackage.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The merge of chosen employees into a standard document, off the window's thread: the
// letters in order for review or on the printer, a cancel half-way, a document gone; on
// every road out no temporary file stays and the document's mark is cleared.
class MergeThreadTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<CKybApp> app;
    std::unique_ptr<MessageBoxRecorder> boxes;
    std::unique_ptr<QTemporaryDir> tmp;
    QByteArray oldTmp;

    CDatabase& db() { return *app->GetDatabase(false); }
    QString text(const QString& sql)
    {
        OdbcStatement st(db());
        st.execDirect(db().rewrite(sql));
        return st.fetch() ? st.getText(1) : QString();
    }
    // A window's taking of the mark on every standard document; the one named is handed over,
    // as the wizard hands the merge the one it merges: its taking.
    std::vector<std::unique_ptr<CDocumentMark>> marks;
    QString markAll(const QString& named)
    {
        QStringList descriptions;
        {
            OdbcStatement st(db());
            st.execDirect(db().rewrite(QStringLiteral("SELECT [Description] FROM [StdDocs]")));
            while (st.fetch())
                descriptions << st.getText(1);
        }
        QString taking;
        for (const QString& description : descriptions) {
            marks.push_back(std::make_unique<CDocumentMark>(StandardDocumentRow(description)));
            if (!marks.back()->Take(db()))
                return QStringLiteral("not taken");
            if (description == named)
                taking = marks.back()->HandOver();
        }
        return taking;
    }
    bool inUse(const QString& description)
    {
        return CDocumentRow(QStringLiteral("[StdDocs]"), QStringLiteral("[Document]"),
                            {{QStringLiteral("[Description]"), description}})
            .IsInUse(db());
    }
    // What the merge left in the temporary folder.
    QStringList leftOver() const
    {
        return QDir(tmp->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
    // Runs a merge to its end: the merged document, the error, and whether the letters began.
    struct Ended
    {
        QString document;
        QString error;
        bool started = false;
    };
    Ended merge(const QList<qint32>& ids, const QString& description, bool print,
                const std::function<void(CMergeThread&)>& onProgress = {}, const QString& taking = QString(),
                const QString& access = QString())
    {
        CMergeThread thread;
        QSignalSpy started(&thread, &CMergeThread::mergeStarted);
        QSignalSpy finished(&thread, &CMergeThread::mergeFinished);
        if (onProgress)
            connect(&thread, &CMergeThread::progress, &thread, [&] { onProgress(thread); });
        Ended ended;
        if (!thread.Start(ids, description, print, taking, access) || !finished.wait(TestWait::kBoundMs))
            return ended;
        ended.document = finished.front().at(0).toString();
        ended.error = finished.front().at(1).toString();
        ended.started = !started.isEmpty();
        return ended;
    }

private slots:
    void init()
    {
        if (const QStringList other = OtherUserProcess::Lines(); !other.isEmpty()) {
            app = TestApp::on(other.at(0));
            return;
        }
        tmp = std::make_unique<QTemporaryDir>();
        oldTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", tmp->path().toUtf8());
        app = TestApp::withSchema();
        boxes = std::make_unique<MessageBoxRecorder>();
        for (const auto& [id, surname, first] : {std::tuple{12, "O'Brien", "Anna"}, std::tuple{14, "Jones", "Ben"},
                                                 std::tuple{16, "Zed", "Cara"}})
            db().ExecuteSQL(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname], [Firstname]) VALUES (%1, '%2', '%3')")
                                .arg(id)
                                .arg(QString::fromLatin1(surname).replace(QLatin1Char('\''), QStringLiteral("''")),
                                     QString::fromLatin1(first)));
    }
    void cleanup()
    {
        marks.clear();
        app.reset();
        if (!tmp)
            return; // the other user's run
        boxes.reset();
        // An empty TMPDIR is not an unset one: the office suite cannot load files under it.
        if (oldTmp.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", oldTmp);
        tmp.reset();
    }

    // The letters of the three employees in the order chosen, each on its own page, in the
    // template's own format; the mark is cleared and only the letters to review remain.
    void lettersForReviewHoldEachEmployeeInOrder_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("letter");
        QTest::newRow("OpenDocument") << QStringLiteral("Offer.odt") << MergeTemplates::odtTemplate();
        QTest::newRow("Word") << QStringLiteral("Offer.docx") << MergeTemplates::docxTemplate();
    }
    void lettersForReviewHoldEachEmployeeInOrder()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, letter);
        QVERIFY(MergeTemplates::storeLetter(db(), QStringLiteral("Offer"), fileName, letter));
        const QString taking = markAll(QStringLiteral("Offer"));
        const Ended ended = merge({16, 12, 14}, QStringLiteral("Offer"), false, {}, taking);
        QCOMPARE(ended.error, QString());
        QVERIFY(ended.started);
        QCOMPARE(QFileInfo(ended.document).suffix(), QFileInfo(fileName).suffix());
        QCOMPARE(leftOver(), QStringList{QFileInfo(ended.document).fileName()});
        QVERIFY(!inUse(QStringLiteral("Offer")));
        QVERIFY(boxes->messages.isEmpty());

        QTemporaryDir out;
        QString error;
        const QString pdf = OfficeSuite::ConvertToPdf(ended.document, out.path(), error);
        QVERIFY2(!pdf.isEmpty(), qPrintable(error));
        const QString printed = MergeTemplates::pdfText(pdf);
        const QStringList pages = printed.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QCOMPARE(pages.size(), 3);
        QVERIFY2(pages[0].contains(QStringLiteral("Dear Cara Zed,")), qPrintable(pages[0]));
        QVERIFY2(pages[1].contains(QStringLiteral("Dear Anna O'Brien,")), qPrintable(pages[1]));
        QVERIFY2(pages[2].contains(QStringLiteral("Dear Ben Jones,")), qPrintable(pages[2]));
    }

    // A line break typed in the program, whichever way the text holds it, prints as a line
    // break in the merged letters and in an employee's own copy of the standard document.
    void aLineBreakInAValuePrintsAsOne_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("letter");
        QTest::addColumn<QString>("typed");
        QTest::newRow("line feed, OpenDocument") << QStringLiteral("Offer.odt") << MergeTemplates::odtTemplate()
                                                 << QStringLiteral("Anna\nMarie");
        QTest::newRow("line feed, Word") << QStringLiteral("Offer.docx") << MergeTemplates::docxTemplate()
                                         << QStringLiteral("Anna\nMarie");
        QTest::newRow("carriage return and line feed") << QStringLiteral("Offer.odt") << MergeTemplates::odtTemplate()
                                                       << QStringLiteral("Anna\r\nMarie");
        QTest::newRow("carriage return") << QStringLiteral("Offer.odt") << MergeTemplates::odtTemplate()
                                         << QStringLiteral("Anna\rMarie");
    }
    void aLineBreakInAValuePrintsAsOne()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, letter);
        QFETCH(QString, typed);
        db().ExecuteSQL(QStringLiteral("UPDATE [Employee] SET [Firstname] = '%1' WHERE [empid] = 12").arg(typed));
        QCOMPARE(text(QStringLiteral("SELECT [Firstname] FROM [Employee] WHERE [empid] = 12")), typed);
        QVERIFY(MergeTemplates::storeLetter(db(), QStringLiteral("Offer"), fileName, letter));
        const Ended ended = merge({12}, QStringLiteral("Offer"), false, {}, markAll(QStringLiteral("Offer")));
        QCOMPARE(ended.error, QString());
        QTemporaryDir out;
        QString error;
        const QString pdf = OfficeSuite::ConvertToPdf(ended.document, out.path(), error);
        QVERIFY2(!pdf.isEmpty(), qPrintable(error));
        const QStringList lines = MergeTemplates::pdfText(pdf).split(QLatin1Char('\n'));
        const auto line = [&](const QString& start) {
            for (const QString& l : lines)
                if (l.trimmed().startsWith(start))
                    return l.trimmed();
            return QString();
        };
        QCOMPARE(line(QStringLiteral("Dear")), QStringLiteral("Dear Anna"));
        QCOMPARE(line(QStringLiteral("Marie")), QStringLiteral("Marie O'Brien,"));

        // The employee's own copy of the document takes the same road.
        COleContainer stored;
        COleItem item;
        item.name = fileName;
        item.data = letter;
        stored.items << item;
        QString failed;
        COleContainer copy;
        QVERIFY(copy.Read(EmployeeLetter(db(), stored.Write(), 12, QStringLiteral("JS"), failed)));
        QCOMPARE(failed, QString());
        QVERIFY(!copy.items.isEmpty());
        CZipPackage merged;
        QVERIFY(merged.Read(copy.items.first().data));
        const bool odt = fileName.endsWith(QLatin1String(".odt"));
        const QString body =
            QString::fromUtf8(merged.Get(odt ? QStringLiteral("content.xml") : QStringLiteral("word/document.xml")));
        QVERIFY2(body.contains(odt ? QStringLiteral("Anna<text:line-break/>Marie")
                                   : QStringLiteral("Anna</w:t><w:br/><w:t xml:space=\"preserve\">Marie")),
                 qPrintable(body));
    }

    // Printing directly hands the PDF to the print command and keeps nothing; without the
    // office suite the user is told so and nothing is printed.
    void printingSendsThePdfToThePrintCommand()
    {
        QVERIFY(MergeTemplates::storeLetter(db(), QStringLiteral("Offer"), QStringLiteral("Offer.odt"),
                                            MergeTemplates::odtTemplate()));
        // Outside the folder the merge works in, which is checked for leftovers.
        QTemporaryDir spool(QFileInfo(tmp->path()).dir().filePath(QStringLiteral("spool-XXXXXX")));
        const QString printed = spool.filePath(QStringLiteral("printed.pdf"));
        {
            StandInOpener lp(QStringLiteral("cp \"$1\" \"%1\"").arg(printed), QStringLiteral("lp"));
            const Ended ended = merge({12, 14, 16}, QStringLiteral("Offer"), true);
            QCOMPARE(ended.error, QString());
            QCOMPARE(ended.document, QString());
        }
        const QString text = MergeTemplates::pdfText(printed);
        QVERIFY2(text.indexOf(QStringLiteral("Dear Anna O'Brien,")) < text.indexOf(QStringLiteral("Dear Cara Zed,")) &&
                     text.contains(QStringLiteral("Dear Ben Jones,")),
                 qPrintable(text));
        QVERIFY2(leftOver().isEmpty(), qPrintable(leftOver().join(QLatin1Char(' '))));
        QVERIFY(!inUse(QStringLiteral("Offer")));

        // A PATH with the stand-in printer alone: no office suite to be found.
        Ended ended;
        {
            StandInOpener lp(QStringLiteral("cp \"$1\" \"%1\"").arg(spool.filePath(QStringLiteral("second.pdf"))),
                             QStringLiteral("lp"));
            qputenv("PATH", lp.folder().toUtf8());
            ended = merge({12}, QStringLiteral("Offer"), true);
        }
        QVERIFY2(ended.error.contains(QStringLiteral("no office suite was found")), qPrintable(ended.error));
        QVERIFY(!QFile::exists(spool.filePath(QStringLiteral("second.pdf"))));
        QCOMPARE(leftOver(), QStringList());
    }

    // Cancel while the data file is written: no letters, no message, no temporary file and
    // no mark, whether the merge had begun its employees or not.
    void cancelHalfWayLeavesNothing()
    {
        QVERIFY(MergeTemplates::storeLetter(db(), QStringLiteral("Offer"), QStringLiteral("Offer.odt"),
                                            MergeTemplates::odtTemplate()));
        const QString taking = markAll(QStringLiteral("Offer"));
        QList<qint32> many;
        for (int n = 0; n < 400; ++n)
            many << 12 << 14 << 16;
        int reports = 0;
        const Ended ended = merge(
            many, QStringLiteral("Offer"), false,
            [&](CMergeThread& thread) {
                ++reports;
                thread.Cancel();
            },
            taking);
        QVERIFY(reports >= 1);
        QVERIFY(!ended.started);
        QCOMPARE(ended.document, QString());
        QCOMPARE(ended.error, QString());
        QCOMPARE(leftOver(), QStringList());
        QVERIFY(!inUse(QStringLiteral("Offer")));
        QVERIFY(boxes->messages.isEmpty());
        QVERIFY(app->m_eventMergeIdle.IsSet());
    }

    // The document's mark is its taker's: a merge holds the wizard's taking handed over to
    // it, or takes one, and clears only its own at its end; one another window of this
    // program or another user holds is refused in words naming him, makes no letters and
    // stays his until he ends.
    void theMarkIsItsHoldersAlone_data()
    {
        QTest::addColumn<QString>("holder");
        QTest::addColumn<QString>("said");
        QTest::newRow("nobody: the merge takes and clears it") << QString() << QString();
        QTest::newRow("the wizard's, handed over: the merge clears it") << QStringLiteral("wizard") << QString();
        QTest::newRow("another window of this program: refused, its mark stays")
            << QStringLiteral("window")
            << QStringLiteral("The standard document \"Offer\" is in use by another user, so no letters were "
                              "made.\n\nAB has it open.");
        QTest::newRow("another user: refused, his mark stays until he ends")
            << QStringLiteral("other")
            << QStringLiteral("The standard document \"Offer\" is in use by another user, so no letters were "
                              "made.\n\nJB has it open.");
    }
    void theMarkIsItsHoldersAlone()
    {
        QFETCH(QString, holder);
        QFETCH(QString, said);
        QVERIFY(MergeTemplates::storeLetter(db(), QStringLiteral("Offer"), QStringLiteral("Offer.odt"),
                                            MergeTemplates::odtTemplate()));
        app->SetUserInitials(QStringLiteral("AB"));
        QString taking;
        if (holder == QLatin1String("wizard") || holder == QLatin1String("window"))
            taking = markAll(holder == QLatin1String("wizard") ? QStringLiteral("Offer") : QString());
        QVERIFY(taking != QLatin1String("not taken"));
        std::unique_ptr<OtherUserProcess::Running> other;
        if (holder == QLatin1String("other")) {
            // His program's temporary files are his own, outside the folder checked here.
            QTemporaryDir his;
            qputenv("TMPDIR", his.path().toUtf8());
            other = std::make_unique<OtherUserProcess::Running>(QStringLiteral("MergeThreadTest"),
                                                                QStringLiteral("anotherUserMarks"),
                                                                QStringList{app->GetDataSourceName(), QStringLiteral("Offer")});
            const QString ready = other->Ready();
            qputenv("TMPDIR", tmp->path().toUtf8());
            QCOMPARE(ready, QString());
        }
        const Ended ended = merge({12, 14}, QStringLiteral("Offer"), false, {},
                                  holder == QLatin1String("wizard") ? taking : QString());
        QCOMPARE(ended.error, said);
        QCOMPARE(ended.started, said.isEmpty());
        QCOMPARE(ended.document.isEmpty(), !said.isEmpty());
        if (!ended.document.isEmpty())
            QFile::remove(ended.document);
        QCOMPARE(leftOver(), QStringList());
        QCOMPARE(inUse(QStringLiteral("Offer")), holder == QLatin1String("window") || holder == QLatin1String("other"));
        QVERIFY(boxes->messages.isEmpty());
        // Each holder's end clears it.
        marks.clear();
        if (other)
            QCOMPARE(other->End(), QString());
        QVERIFY(!inUse(QStringLiteral("Offer")));
    }
    // The other user of theMarkIsItsHoldersAlone: his program (JB's) marks the document, as
    // its editor or its wizard does, and holds it until he ends it.
    void anotherUserMarks()
    {
        const QStringList other = OtherUserProcess::Lines();
        if (other.size() != 2)
            QSKIP("The other user of theMarkIsItsHoldersAlone, run by it");
        app->SetUserInitials(QStringLiteral("JB"));
        CDocumentMark mark(StandardDocumentRow(other.at(1)));
        QVERIFY(mark.Take(db()));
        OtherUserProcess::Running::WaitForTheEnd();
    }

    // A document gone, one that holds no letter template, employees none of whom can be
    // read, a letter the office suite cannot convert: the user is told why, no letters are
    // made and nothing stays.
    void aMergeThatCannotBeMadeIsReported_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QList<qint32>>("ids");
        QTest::addColumn<bool>("print");
        QTest::addColumn<QString>("said");
        QTest::newRow("gone") << QStringLiteral("Gone") << QList<qint32>{12} << false << QStringLiteral("no longer exists");
        QTest::newRow("no letter") << QStringLiteral("Picture") << QList<qint32>{12} << false
                                   << QStringLiteral("holds no letter template");
        QTest::newRow("no employee") << QStringLiteral("Offer") << QList<qint32>{98, 99} << false
                                     << QStringLiteral("None of the chosen employees could be read, so no letters were made.");
        QTest::newRow("unreadable letter") << QStringLiteral("Broken") << QList<qint32>{12} << true
                                           << QStringLiteral("could not be loaded");
    }
    // An employee chosen and since moved out of the user's access: no letters are made for
    // anyone, the user is told whom, the mark is cleared; back within it, the letters are made.
    void anEmployeeMovedOutOfReachGetsNoLetter()
    {
        QVERIFY(MergeTemplates::storeLetter(db(), QStringLiteral("Offer"), QStringLiteral("Offer.odt"),
                                            MergeTemplates::odtTemplate()));
        db().ExecuteSQL(QStringLiteral("UPDATE [Employee] SET [DeptCode] = 'D1'"));
        db().ExecuteSQL(QStringLiteral("UPDATE [Employee] SET [DeptCode] = 'D2' WHERE [empid] = 14"));
        const QString access = DeptLocCondition(QStringLiteral("D1"), CDeptLoc::kAll);
        Ended ended = merge({16, 14, 12}, QStringLiteral("Offer"), false, {}, markAll(QStringLiteral("Offer")), access);
        QVERIFY2(ended.error.contains(QStringLiteral("You are restricted from updating employee 14.")),
                 qPrintable(ended.error));
        QVERIFY(!ended.started);
        QCOMPARE(ended.document, QString());
        QCOMPARE(leftOver(), QStringList());
        QVERIFY(!inUse(QStringLiteral("Offer")));

        db().ExecuteSQL(QStringLiteral("UPDATE [Employee] SET [DeptCode] = 'D1' WHERE [empid] = 14"));
        ended = merge({16, 14, 12}, QStringLiteral("Offer"), false, {}, markAll(QStringLiteral("Offer")), access);
        QCOMPARE(ended.error, QString());
        QVERIFY(ended.started);
        QVERIFY(!ended.document.isEmpty());
    }

    void aMergeThatCannotBeMadeIsReported()
    {
        QFETCH(QString, description);
        QFETCH(QList<qint32>, ids);
        QFETCH(bool, print);
        QFETCH(QString, said);
        QVERIFY(MergeTemplates::storeLetter(db(), QStringLiteral("Picture"), QStringLiteral("logo.png"), "PNG"));
        QVERIFY(MergeTemplates::storeLetter(db(), QStringLiteral("Offer"), QStringLiteral("Offer.odt"),
                                            MergeTemplates::odtTemplate()));
        // A letter whose text the office suite cannot read: a paragraph never closed.
        CZipPackage broken;
        broken.Read(MergeTemplates::odtTemplate());
        broken.Set(QStringLiteral("content.xml"),
                   broken.Get(QStringLiteral("content.xml")).replace("</text:p></office:text>", "</office:text>"));
        QVERIFY(MergeTemplates::storeLetter(db(), QStringLiteral("Broken"), QStringLiteral("Broken.odt"), broken.Write()));
        const QString taking = markAll(description);
        QTemporaryDir spool(QFileInfo(tmp->path()).dir().filePath(QStringLiteral("spool-XXXXXX")));
        Ended ended;
        {
            StandInOpener lp(QStringLiteral("cp \"$1\" \"%1\"").arg(spool.filePath(QStringLiteral("printed.pdf"))),
                             QStringLiteral("lp"));
            ended = merge(ids, description, print, {}, taking);
        }
        QVERIFY2(ended.error.contains(said), qPrintable(ended.error));
        QCOMPARE(ended.document, QString());
        QVERIFY(!QFile::exists(spool.filePath(QStringLiteral("printed.pdf"))));
        QCOMPARE(leftOver(), QStringList());
        QVERIFY(!inUse(description));
    }
};

PERSONNEL_TEST(MergeThreadTest)
#include "tst_MergeThread.moc"
