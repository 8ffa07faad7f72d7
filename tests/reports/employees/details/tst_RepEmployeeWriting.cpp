#include "ApplicationPrinter.h"
#include "CancelPartWay.h"
#include "CommonDialogs.h"
#include "Database.h"
#include "EmployeeDetailsCompany.h"
#include "ExportFileDlg.h"
#include "KybApp.h"
#include "OdbcStatement.h"
#include "PrintPreview.h"
#include "RepEmployee.h"
#include "ReportCompany.h"
#include "ReportCriteria.h"
#include "ReportWork.h"
#include "StatementsByConnection.h"
#include "TestMain.h"
#include "TestWait.h"
#include "WriteCheck.h"

#include <QApplication>
#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <optional>

using namespace ReportCriteria;

// The employee details report of the whole company is written off the window's thread: the
// window answers meanwhile, shows the progress with Cancel, and a Cancel part way through
// leaves no report file, no preview, no print and no export, and the window as it was.
class RepEmployeeWritingTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportCompany> f;
    QTemporaryDir dir;

    std::unique_ptr<CRepEmployee> open()
    {
        f->app->SetPendingNumber(0);
        auto view = f->open<CRepEmployee>(QStringLiteral("Employee Details Report"));
        view->SetReportDay(QDate(2025, 12, 1));
        view->show();
        return view;
    }

    static bool previewShown()
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<CPrintPreview*>(window) && window->isVisible())
                return true;
        return false;
    }

private slots:
    void initTestCase()
    {
        f = std::make_unique<ReportCompany>();
        AddEmployeeDetailsRows(*f);
    }
    void cleanupTestCase() { f.reset(); }
    void cleanup()
    {
        CExportFileDlg::SetHook({});
        SetPrintDialogHook(nullptr);
        ApplicationPrinter().setOutputFileName(QString());
        f->messages.clear();
    }

    // The user presses the form's Print (the preview), Export or prints from the preview's
    // File/Print; the writing stops at its second employee until he has pressed Cancel in the
    // progress it shows. Then nothing is there, and the form writes the report again whole.
    void cancelPartWayLeavesNothing_data()
    {
        QTest::addColumn<QString>("road");
        QTest::newRow("preview") << "preview";
        QTest::newRow("export") << "export";
        QTest::newRow("print to file") << "print";
    }
    void cancelPartWayLeavesNothing()
    {
        QFETCH(QString, road);
        auto view = open();
        const QString written = dir.filePath(road + QStringLiteral(".out"));
        QFile::remove(written);
        CExportFileDlg::SetHook([written](CExportFileDlg& dialog) {
            dialog.SetPathName(written);
            return int(IDOK);
        });
        SetPrintDialogHook([written](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(written);
            return int(IDOK);
        });
        std::optional<CancelPartWay> cancel(std::in_place, 1);
        const auto press = [&] {
            if (road == QLatin1String("preview"))
                QTest::mouseClick(view->GetDlgItem<QPushButton>(IDOK), Qt::LeftButton);
            else if (road == QLatin1String("export"))
                QTest::mouseClick(view->GetDlgItem<QPushButton>(IDC_EXPORT), Qt::LeftButton);
            else
                view->OnFilePrint();
        };
        press();
        // Ended either way: cancelled part way, or (written on the window's thread) whole.
        QTRY_VERIFY_WITH_TIMEOUT(cancel->Released() || previewShown() || QFile::exists(written),
                                 TestWait::kBoundMs);
        QVERIFY2(cancel->Pressed(), "the window showed no progress to cancel while the report was written");
        QTRY_VERIFY_WITH_TIMEOUT(!CancelPartWay::Shown(), TestWait::kBoundMs);
        QCoreApplication::processEvents();
        cancel.reset();
        QVERIFY(!QFile::exists(view->GetReportFile().GetPath()));
        QVERIFY(!QFile::exists(written));
        QVERIFY(!view->GetPrintPreview());
        QVERIFY(!previewShown());
        QVERIFY2(f->messages.isEmpty(), qPrintable(f->messages.join(u'|')));

        // The form is as it was, and writes the report whole when asked again.
        press();
        if (road == QLatin1String("preview")) {
            QTRY_VERIFY_WITH_TIMEOUT(previewShown(), TestWait::kBoundMs);
            QVERIFY(view->GetPrintPreview());
            QCOMPARE(view->GetPrintPreview()->GetPageCount(), view->GetPageCount());
            QVERIFY(view->GetPageCount() >= 3);
            view->GetPrintPreview()->close();
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(written), TestWait::kBoundMs);
        }
        QVERIFY2(f->messages.isEmpty(), qPrintable(f->messages.join(u'|')));
        QVERIFY(QFile::exists(view->GetReportFile().GetPath()));
    }

    // Every statement of the writing goes to a connection of its own, none to the window's.
    void writtenOnAConnectionOfItsOwn()
    {
        auto view = open();
        const StatementsByConnection sent(f->app->GetDatabase(false));
        QVERIFY(view->UpdateData(true));
        QVERIFY(view->RegenerateReportFile());
        QCOMPARE(sent.OnTheWindows(), 0);
        QVERIFY(sent.OnOthers() > 0);
    }
};

PERSONNEL_TEST(RepEmployeeWritingTest)
#include "tst_RepEmployeeWriting.moc"
