#include "ApplicationPrinter.h"
#include "BasePage.h"
#include "BaseView.h"
#include "CancelPartWay.h"
#include "CommonDialogs.h"
#include "CurrencyEdit.h"
#include "DC.h"
#include "ExportFileDlg.h"
#include "Help.h"
#include "KybApp.h"
#include "MDIChildWnd.h"
#include "MDIFrameWnd.h"
#include "MessageBox.h"
#include "MessageBoxRecorder.h"
#include "PrintInfo.h"
#include "PrintPreview.h"
#include "ReportPages.h"
#include "ReportWork.h"
#include "Resources.h"
#include "TabSet.h"
#include "TestApp.h"
#include "TestMain.h"
#include "TestWait.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPrinter>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <functional>

namespace {

// A report view as the report families write them: two title lines, a criterion, a
// heading, a row per record with a page break whenever a row would reach into the footer.
class CRepRows : public CBaseView
{
public:
    CRepRows() : CBaseView(9101) { setWindowTitle(QStringLiteral("Rows Report")); }

    int rows = 150;
    CRecordset* set = nullptr;
    // Called as the report's last line has been written.
    std::function<void()> afterLastLine;
    // Written as the report families write theirs: off the window's thread.
    bool offThread = false;
    bool WritesOffThread() const override { return offThread; }
    CRecordset* OnGetRecordset() override { return set; }
    using CBaseView::m_bPrintWithoutRecords;

    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        if (BeginReport(pDC, pInfo)) {
            // A writer reads the view's records to their end as it writes.
            while (set && !set->IsEOF())
                set->MoveNext();
            CReportFile& file = GetReportFile();
            const QString heading = QStringLiteral("#C#Name          ,Days    ,\n");
            file.WriteReportLine(ReportTitle() + QStringLiteral("\n#E#Department: <<ALL>>\n\n") + heading);
            file.SetPosition(2 * m_nTitleHeight + 2 * m_nBodyHeight + m_nSectionHeight + m_nHeadingHeight);
            file.SetRestart(ReportTitle() + QStringLiteral("\n\n") + heading,
                            2 * m_nTitleHeight + 3 * m_nHeadingHeight);
            for (int i = 1; i <= rows; ++i)
                file.WriteRow(CReportFile::Row(
                                  u"#L#", {QStringLiteral("Row%1").arg(i), QStringLiteral("~%1").arg(i % 7)}),
                              m_nBodyHeight, 4, false);
            EndReport(pInfo);
            if (afterLastLine)
                afterLastLine();
        }
        CBaseView::OnPrint(pDC, pInfo);
    }
};

// A report printed in landscape: its job is turned, never the user's printer.
class CRepWide : public CRepRows
{
public:
    bool OnPreparePrinting(CPrintInfo* pInfo) override
    {
        pInfo->m_turn = QPageLayout::Landscape;
        return CRepRows::OnPreparePrinting(pInfo);
    }
};

} // namespace

class TestBaseView : public QObject
{
    Q_OBJECT

    std::unique_ptr<CKybApp> m_app;
    QTemporaryDir m_dir;
    std::unique_ptr<MessageBoxRecorder> m_boxes;

    void answerPrintDialog(const QString& pdf)
    {
        SetPrintDialogHook([pdf](QPrinter& printer) {
            printer.setOutputFileName(pdf);
            return IDOK;
        });
    }

    // A file of the user's the export is to write over, holding "kept".
    static bool keep(const QString& path)
    {
        QFile before(path);
        return before.open(QIODevice::WriteOnly) && before.write("kept\n") == 5;
    }

    // The export dialog as a user fills it: the m_boxes clicked to the wanted state.
    void answerExportDialog(const QString& path, int type, bool titles, bool criteria)
    {
        CExportFileDlg::SetHook([=](CExportFileDlg& dialog) {
            if (dialog.IsDlgButtonChecked(1264) != int(titles))
                dialog.GetDlgItem<QCheckBox>(1264)->click();
            if (dialog.IsDlgButtonChecked(1265) != int(criteria))
                dialog.GetDlgItem<QCheckBox>(1265)->click();
            dialog.SetFilterIndex(type);
            dialog.SetPathName(path);
            return IDOK;
        });
    }

private slots:
    void initTestCase()
    {
        CResources::Get().AddFile(QStringLiteral(":/test/report.dlg"));
        m_app = TestApp::withSchema();
        m_boxes = std::make_unique<MessageBoxRecorder>();
    }
    void cleanupTestCase()
    {
        m_boxes.reset();
        m_app.reset();
    }
    void init() { m_boxes->messages.clear(); }
    void cleanup()
    {
        SetPrintDialogHook({});
        CExportFileDlg::SetHook({});
        CBaseView::SetAbsenceCheckRunning({});
    }

    void printsEveryPageWithItsFooter()
    {
        const QString pdf = m_dir.filePath(QStringLiteral("rows.pdf"));
        answerPrintDialog(pdf);
        CRepRows view;
        QCOMPARE(view.GetPageCount(), CReportFile::UnknownPageCount);
        QVERIFY(view.OnCmdMsg(ID_FILE_PRINT, nullptr));
        QCOMPARE(view.GetPageCount(), 3);
        QCOMPARE(ReportPages::pageCount(pdf), 3);
        const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        for (int page = 1; page <= 3; ++page) {
            const QString text = ReportPages::text(pdf, page);
            QVERIFY2(text.startsWith(QStringLiteral("Test Organisation Ltd Rows Report")), qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("Page %1 of 3 %2").arg(page).arg(today)), qPrintable(text));
            QCOMPARE(text.contains(QStringLiteral("Department: <<ALL>>")), page == 1);
        }
        QVERIFY(ReportPages::text(pdf, 3).contains(QStringLiteral("Row150")));
        QVERIFY(m_boxes->messages.isEmpty());
    }

    // The print dialog offers the page count of the last report; a report that has grown
    // since is still printed whole.
    void printsEveryPageOfAReportThatGrew()
    {
        CRepRows view;
        view.rows = 10;
        answerPrintDialog(m_dir.filePath(QStringLiteral("short.pdf")));
        QVERIFY(view.OnCmdMsg(ID_FILE_PRINT, nullptr));
        QCOMPARE(view.GetPageCount(), 1);

        const QString pdf = m_dir.filePath(QStringLiteral("grown.pdf"));
        answerPrintDialog(pdf);
        view.rows = 150;
        QVERIFY(view.OnCmdMsg(ID_FILE_PRINT, nullptr));
        QCOMPARE(view.GetPageCount(), 3);
        QCOMPARE(ReportPages::pageCount(pdf), 3);
        QVERIFY(ReportPages::text(pdf, 3).contains(QStringLiteral("Page 3 of 3")));
    }

    // Pages chosen past the end of a report that shrank since the last print are not there
    // to print: the job ends quietly, with no claim that the report file is unreadable.
    void pagesPastTheEndOfAShrunkReport()
    {
        CRepRows view;
        answerPrintDialog(m_dir.filePath(QStringLiteral("long.pdf")));
        QVERIFY(view.OnCmdMsg(ID_FILE_PRINT, nullptr));
        QCOMPARE(view.GetPageCount(), 3);

        view.rows = 10;
        SetPrintDialogHook([this](QPrinter& printer) {
            printer.setOutputFileName(m_dir.filePath(QStringLiteral("shrunk.pdf")));
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(2, 3);
            return IDOK;
        });
        QVERIFY(view.OnCmdMsg(ID_FILE_PRINT, nullptr));
        QCOMPARE(view.GetPageCount(), 1);
        QCOMPARE(m_boxes->messages, QStringList());
    }

    void okOpensThePreview()
    {
        CRepRows view;
        view.rows = 10;
        QVERIFY(view.OnCmdMsg(IDOK, nullptr));
        QVERIFY(!view.GetPrintPreview()); // posted, not run at once
        QTRY_VERIFY_WITH_TIMEOUT(view.GetPrintPreview(), TestWait::kBoundMs);
        QCOMPARE(view.GetPrintPreview()->GetPageCount(), 1);
        view.ClosePrintPreview();
    }

    void keys()
    {
        unsigned context = 0;
        SetHelpHook([&context](unsigned c) { context = c; });
        CRepRows view;
        view.rows = 5;
        view.OnCommandHelp(0);
        QCOMPARE(context, 0x20000u + 9101);
        view.OnCommandHelp(0x20000u + 42);
        SetHelpHook({});
        QCOMPARE(context, 0x20000u + 42);
        view.GetDlgItem(1087)->setFocus();
        QTest::keyClick(view.GetDlgItem(1087), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(view.GetPrintPreview(), TestWait::kBoundMs);
        view.ClosePrintPreview();
    }

    // Closing a landscape report's window while its preview is open ends the preview with
    // it; the user's printer was never turned for it.
    void closingTheViewEndsItsPreview()
    {
        CMDIFrameWnd main;
        main.show();
        auto* frame = new CMDIChildWnd;
        auto* view = new CRepWide;
        view->rows = 5;
        frame->Create(&main, view);
        frame->show();
        view->OnFilePrintPreview();
        QVERIFY(view->GetPrintPreview());
        QCOMPARE(ApplicationPrinter().pageLayout().orientation(), QPageLayout::Portrait);
        frame->showMinimized(); // the preview stays for a minimised window
        QVERIFY(view->GetPrintPreview());
        const QPointer<CPrintPreview> preview = view->GetPrintPreview();
        frame->DestroyWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!preview);
        QCOMPARE(ApplicationPrinter().pageLayout().orientation(), QPageLayout::Portrait);
    }

    void previewIsRefusedWhileAbsencesAreChecked()
    {
        CBaseView::SetAbsenceCheckRunning([] { return true; });
        CRepRows view;
        view.OnFilePrintPreview();
        QVERIFY(!view.GetPrintPreview());
        QCOMPARE(m_boxes->messages,
                 QStringList(QStringLiteral(
                     "The Print Preview is not available while the open ended absences are being updated.")));
    }

    // A report of an empty recordset prints no page, unless the view prints without
    // records; its preview shows page 1 all the same.
    void emptyRecordset_data()
    {
        QTest::addColumn<bool>("withoutRecords");
        QTest::addColumn<int>("printedPages");
        QTest::newRow("prints nothing") << false << 0;
        QTest::newRow("prints without records") << true << 1;
    }
    void emptyRecordset()
    {
        QFETCH(bool, withoutRecords);
        QFETCH(int, printedPages);
        CTabSet empty;
        QVERIFY(OpenSet(QStringLiteral("SELECT [OrganisationName] FROM [Organisation] WHERE 1 = 0"), &empty,
                        CRecordset::forwardOnly, CRecordset::readOnly));
        CRepRows view;
        view.set = &empty;
        view.rows = 0;
        view.m_bPrintWithoutRecords = withoutRecords;
        const QString pdf = m_dir.filePath(QStringLiteral("empty-%1.pdf").arg(withoutRecords));
        answerPrintDialog(pdf);
        view.OnFilePrint();
        QCOMPARE(QFile::exists(pdf) ? ReportPages::pageCount(pdf) : 0, printedPages);
        view.OnFilePrintPreview();
        QVERIFY(view.GetPrintPreview());
        QCOMPARE(view.GetPrintPreview()->GetPageCount(), 1);
        view.ClosePrintPreview();
    }

    // The writer leaves the view's records at their end; the pages after the first are
    // still printed, since the recordset does hold records.
    void printsEveryPageAfterTheWriterReadTheRecords()
    {
        CTabSet records;
        QVERIFY(OpenSet(QStringLiteral("SELECT [OrganisationName] FROM [Organisation]"), &records,
                        CRecordset::forwardOnly, CRecordset::readOnly));
        QVERIFY(!records.IsEOF());
        CRepRows view;
        view.set = &records;
        const QString pdf = m_dir.filePath(QStringLiteral("read-records.pdf"));
        answerPrintDialog(pdf);
        view.OnFilePrint();
        QVERIFY(records.IsEOF());
        QCOMPARE(ReportPages::pageCount(pdf), 3);
    }

    void exports_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("titles");
        QTest::addColumn<bool>("criteria");
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<int>("headings");
        QTest::newRow("csv with titles: a heading for each page")
            << 2 << true << true << QByteArray("\n\"Department: <<ALL>>\"\n\n\"Name\",\"Days\"\n\"Row1\",1\n")
            << 3;
        QTest::newRow("txt as the dialog opens: no titles")
            << 1 << false << true << QByteArray("\n\"Department: <<ALL>>\"\n\n\"Row1\"\t1\n\"Row2\"\t2\n")
            << 0;
        QTest::newRow("txt without criteria")
            << 1 << true << false << QByteArray("\n\n\"Name\"\t\"Days\"\n") << 3;
    }
    void exports()
    {
        QFETCH(int, type);
        QFETCH(bool, titles);
        QFETCH(bool, criteria);
        QFETCH(QByteArray, start);
        QFETCH(int, headings);
        const QString path =
            m_dir.filePath(QStringLiteral("export-%1-%2-%3").arg(type).arg(titles).arg(criteria));
        answerExportDialog(path, type, titles, criteria);
        CRepRows view;
        QVERIFY(view.OnCmdMsg(IDC_EXPORT, nullptr));
        const QByteArray text = ReportPages::contents(path);
        QVERIFY2(text.startsWith(start), text.left(200).constData());
        QCOMPARE(int(text.count(type == 2 ? "\"Name\",\"Days\"" : "\"Name\"\t\"Days\"")), headings);
        QVERIFY(text.endsWith(type == 2 ? "\"Row150\",3\n" : "\"Row150\"\t3\n"));
        QVERIFY(!text.contains("Rows Report"));
        QVERIFY(m_boxes->messages.isEmpty());
    }

    // A report's file is turned into the export off the window's thread, with its progress
    // by pages: a Cancel part way leaves the chosen file as it was, nothing beside it, and
    // says nothing; asked again, the export is written whole.
    void exportCancelledPartWayLeavesTheFileAsItWas_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("cancelled on the first page") << 1;
        QTest::newRow("cancelled on the last page") << 3;
    }
    void exportCancelledPartWayLeavesTheFileAsItWas()
    {
        QFETCH(int, page);
        const QString path = m_dir.filePath(QStringLiteral("cancelled.csv"));
        QVERIFY(keep(path));
        answerExportDialog(path, 2, true, true);
        CRepRows view;
        view.show();
        {
            CancelPartWay cancel(page);
            view.ExportReportFile();
            QVERIFY2(cancel.Pressed(), "the window showed no progress to cancel while the export was written");
        }
        QCOMPARE(ReportPages::contents(path), QByteArray("kept\n"));
        QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("cancelled*")}, QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("cancelled.csv")});
        QVERIFY2(m_boxes->messages.isEmpty(), qPrintable(m_boxes->messages.join(u'|')));
        view.ExportReportFile();
        QVERIFY(ReportPages::contents(path).endsWith("\"Row150\",3\n"));
        QVERIFY2(m_boxes->messages.isEmpty(), qPrintable(m_boxes->messages.join(u'|')));
    }

    // A Cancel pressed once the report's last line is written, before the writing has ended,
    // is taken: the report is not exported, the chosen file keeps what it had, nothing is
    // said; nor previewed.
    void reportCancelledAfterItsLastLineIsNotTaken()
    {
        const QString path = m_dir.filePath(QStringLiteral("cancelled-at-the-end.csv"));
        QVERIFY(keep(path));
        answerExportDialog(path, 2, true, true);
        CRepRows view;
        view.offThread = true;
        view.show();
        {
            CancelPartWay cancel(-1);
            view.afterLastLine = [&cancel] { cancel.Hold(); };
            view.ExportReportFile();
            QVERIFY2(cancel.Pressed(), "the window showed no progress to cancel while the report was written");
            QVERIFY(cancel.Released());
        }
        QCOMPARE(ReportPages::contents(path), QByteArray("kept\n"));
        QVERIFY2(m_boxes->messages.isEmpty(), qPrintable(m_boxes->messages.join(u'|')));
        {
            CancelPartWay cancel(-1);
            view.afterLastLine = [&cancel] { cancel.Hold(); };
            view.OnFilePrintPreview();
            QVERIFY(cancel.Pressed());
        }
        QVERIFY(!view.GetPrintPreview());
        QVERIFY2(m_boxes->messages.isEmpty(), qPrintable(m_boxes->messages.join(u'|')));
        view.afterLastLine = nullptr;
        view.ExportReportFile();
        QVERIFY(ReportPages::contents(path).endsWith("\"Row150\",3\n"));
    }

    // Where a writing stands when the user's Cancel is taken: before it puts its file in
    // place it stops there; once it is putting it, or has ended, it is written, and the user
    // is told his Cancel came too late when the file is there.
    void cancelTakenAtTheEndOfAWriting_data()
    {
        QTest::addColumn<bool>("commits");
        QTest::addColumn<bool>("heldAfterCommit");
        QTest::addColumn<bool>("places");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<bool>("put");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("heldOnceEnded"); // held after the writing returned, not in it
        const QString late = QStringLiteral("The Cancel came after the writing was complete, too late to take it back.");
        QTest::newRow("after the last line, nothing put in place")
            << false << false << true << int(CReportWork::Outcome::Cancelled) << false << QString() << false;
        QTest::newRow("just before the file is put in place")
            << true << false << true << int(CReportWork::Outcome::Cancelled) << false << QString() << false;
        QTest::newRow("once the file is put in place")
            << true << true << true << int(CReportWork::Outcome::Written) << true << late << false;
        // The writing says its own failure: the user is not told his file is there.
        QTest::newRow("once the file is being put in place, which fails")
            << true << true << false << int(CReportWork::Outcome::Written) << false << QString() << false;
        // A preview or print has nothing that cannot be taken back until the window is told
        // the writing ended: the Cancel stands.
        QTest::newRow("once ended, nothing put in place")
            << false << false << true << int(CReportWork::Outcome::Cancelled) << false << QString() << true;
        QTest::newRow("once ended, the file put in place")
            << true << false << true << int(CReportWork::Outcome::Written) << true << late << true;
    }
    void cancelTakenAtTheEndOfAWriting()
    {
        QFETCH(bool, commits);
        QFETCH(bool, heldAfterCommit);
        QFETCH(bool, places);
        QFETCH(int, outcome);
        QFETCH(bool, put);
        QFETCH(QString, message);
        QFETCH(bool, heldOnceEnded);
        QWidget window;
        window.show();
        bool putInPlace = false;
        CancelPartWay cancel(-1);
        // Held until the window has taken the click: a Cancel that can no longer be taken
        // leaves the writing's state as it was.
        const auto taken = [&cancel] { return cancel.Pressed(); };
        if (heldOnceEnded)
            CReportWork::SetEndedHook([&] { cancel.Hold(taken); });
        const auto noHook = qScopeGuard([] { CReportWork::SetEndedHook({}); });
        const CReportWork::Outcome ended = CReportWork::Run(
            &window,
            [&] {
                if (!heldAfterCommit && !heldOnceEnded)
                    cancel.Hold(taken);
                if (commits)
                    putInPlace = CReportWork::Commit([&] {
                        if (heldAfterCommit)
                            cancel.Hold(taken);
                        return places;
                    });
            },
            nullptr);
        QVERIFY(cancel.Pressed());
        QCOMPARE(int(ended), outcome);
        QCOMPARE(putInPlace, put);
        QCOMPARE(m_boxes->messages, message.isEmpty() ? QStringList() : QStringList{message});
    }

    // The file dialog goes once the user has chosen: its view of the folder, read again at
    // every change in the folder, would keep the window busy while the report and its
    // export are made.
    void exportDialogIsGoneWhileTheExportIsMade()
    {
        const QString path = m_dir.filePath(QStringLiteral("dialog-gone.csv"));
        answerExportDialog(path, 2, true, true);
        CRepRows view;
        view.show();
        std::atomic<bool> looked{false};
        bool dialogSeen = false;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            for (QWidget* widget : QApplication::allWidgets())
                dialogSeen = dialogSeen || qobject_cast<QFileDialog*>(widget);
            looked = true;
        });
        look.start(5);
        CReportWork::SetProgressHook([&looked](int) { TestWait::Until([&looked] { return looked.load(); }); });
        const auto noHook = qScopeGuard([] { CReportWork::SetProgressHook({}); });
        view.ExportReportFile();
        QVERIFY2(looked, "the window was not looked at while the export was made");
        QVERIFY2(!dialogSeen, "the file dialog was still there while the export was made");
        QVERIFY(ReportPages::contents(path).endsWith("\"Row150\",3\n"));
        QVERIFY2(m_boxes->messages.isEmpty(), qPrintable(m_boxes->messages.join(u'|')));
    }

    void exportDialogIsTitledAndStartsWithItsBoxes()
    {
        CExportFileDlg dialog(false, QStringLiteral("TXT"), QString(), OFN_HIDEREADONLY,
                              QStringLiteral("Tab-delimited Text (*.txt)|*.txt||"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Export As File"));
        QCOMPARE(dialog.m_bIncludeColumnTitles, 0);
        QCOMPARE(dialog.m_bIncludeSelectionCriteria, 1);
    }

    void exportToAnUnwritablePlace()
    {
        const QString path = m_dir.filePath(QStringLiteral("no/such/folder/out.csv"));
        answerExportDialog(path, 2, true, true);
        CRepRows view;
        view.ExportReportFile();
        // The message names the file and gives the system's reason.
        QCOMPARE(m_boxes->messages, QStringList(QStringLiteral("Cannot open export destination file.\n\n%1: %2")
                                                    .arg(QDir::toNativeSeparators(path),
                                                         QStringLiteral("No such file or directory"))));
    }

    // Where no report file can be made the writer says so once, and the job ends with
    // nothing drawn.
    void writerCannotMakeItsFile()
    {
        const QString blocker = m_dir.filePath(QStringLiteral("not-a-folder"));
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", blocker.toLocal8Bit());
        CRepRows view;
        view.OnFilePrintPreview();
        qputenv("XDG_RUNTIME_DIR", runtime);
        QCOMPARE(m_boxes->messages, QStringList(QStringLiteral("Could not open report file.")));
        QVERIFY(view.GetPrintPreview());
        QCOMPARE(view.GetPrintPreview()->GetPageCount(), 1);
        view.ClosePrintPreview();
    }

    // Reports, list pages and list cells show an amount alike: the locale's negative form
    // (brackets, a sign before the number or after the symbol), and no negative zero.
    void formatCurrency_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("withSymbol");
        QTest::addColumn<QString>("noSymbol");
        const QLocale uk(QLocale::English, QLocale::UnitedKingdom);
        const QLocale germany(QLocale::German, QLocale::Germany);
        const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
        const struct
        {
            const char* name;
            QLocale locale;
            double amount;
            const char16_t* withSymbol;
            const char16_t* noSymbol;
        } rows[] = {
            {"uk zero", uk, 0, u"£0.00", u"0.00"},
            {"uk -0.001", uk, -0.001, u"£0.00", u"0.00"},
            {"uk -0.004", uk, -0.004, u"£0.00", u"0.00"},
            {"uk 0.005", uk, 0.005, u"£0.01", u"0.01"},
            {"uk -1234.5", uk, -1234.5, u"(£1,234.50)", u"(1,234.50)"},
            {"uk 1234567.891", uk, 1234567.891, u"£1,234,567.89", u"1,234,567.89"},
            {"de zero", germany, 0, u"0,00\u00A0€", u"0,00"},
            {"de -0.001", germany, -0.001, u"0,00\u00A0€", u"0,00"},
            {"de -0.004", germany, -0.004, u"0,00\u00A0€", u"0,00"},
            {"de 0.005", germany, 0.005, u"0,01\u00A0€", u"0,01"},
            {"de -1234.5", germany, -1234.5, u"-1.234,50\u00A0€", u"-1.234,50"},
            {"de 1234567.891", germany, 1234567.891, u"1.234.567,89\u00A0€", u"1.234.567,89"},
            {"br -0.004", brazil, -0.004, u"R$\u00A00,00", u"0,00"},
            {"br -1234.5", brazil, -1234.5, u"R$\u00A0-1.234,50", u"-1.234,50"},
            {"br 1234567.891", brazil, 1234567.891, u"R$\u00A01.234.567,89", u"1.234.567,89"},
        };
        for (const auto& row : rows)
            QTest::newRow(row.name) << row.locale << row.amount << QString::fromUtf16(row.withSymbol)
                                    << QString::fromUtf16(row.noSymbol);
    }
    void formatCurrency()
    {
        QFETCH(QLocale, locale);
        QFETCH(double, amount);
        QFETCH(QString, withSymbol);
        QFETCH(QString, noSymbol);
        const QLocale previous;
        QLocale::setDefault(locale);
        const QStringList formatted = {CBaseView::FormatCurrency(amount, false), CBaseView::FormatCurrency(amount, true),
                                       CBasePage::FormatCurrency(amount), CCurrencyEdit::FormatCurrency(amount)};
        QLocale::setDefault(previous);
        QCOMPARE(formatted, QStringList({withSymbol, noSymbol, withSymbol, withSymbol}));
    }
};

PERSONNEL_TEST(TestBaseView)
#include "tst_BaseView.moc"
