/*
 * Puts a department list window, a record dialog and a calendar on screen over a fixture database
 * and saves a picture of each as a PNG. The steps run in one test because the windows share the
 * fixture and the main window. It checks that the windows appear and the pictures are saved; how
 * they look is left to the person viewing them.
 */
#include "CalendarDlg.h"
#include "ChildFrame.h"
#include "DeptList.h"
#include "DocTemplate.h"
#include "FrameworkControls.h"
#include "MDIFrameWnd.h"
#include "MaskedEdit.h"
#include "Resources.h"
#include "TestMain.h"

#include <QDir>
#include <QMdiArea>
#include <QTest>

namespace {

// Pictures of the screens for a person to look at, in build/screenshots (run the folder's
// tests under xvfb-run with QT_QPA_PLATFORM=xcb for real windows).
QString shotPath(const QString& name)
{
    // Without PERSONNEL_BUILD_DIR the pictures go under the system's temporary folder.
    const QString dir =
        qEnvironmentVariable("PERSONNEL_BUILD_DIR", QDir::tempPath()) + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + name;
}

} // namespace

class ScreenshotsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Qt Test runs initTestCase before the other slots, so the controls and the dialog
        // resources are in place before any dialog is created.
        RegisterFrameworkControls();
        CResources::Get().AddFile(QStringLiteral(":/test/bases.dlg"));
    }

    void listWindowAndRecordDialog()
    {
        QStringList codes;
        const char* names[] = {"Accounts",         "Administration", "Catering",          "Cleaning",
                               "Customer Service", "Despatch",       "Distribution",      "Estates",
                               "Facilities",       "Finance",        "Health and Safety", "Human Resources",
                               "IT Support",       "Legal",          "Logistics",         "Maintenance",
                               "Marketing",        "Payroll",        "Planning",          "Press Office",
                               "Procurement",      "Production",     "Purchasing",        "Quality",
                               "Reception",        "Research",       "Sales North",       "Sales South",
                               "Security",         "Stores",         "Training",          "Transport"};
        // The code is the name in capitals, without spaces, cut to ten characters: "Customer
        // Service" becomes CUSTOMERSE, the record the dialog opens below.
        for (const char* name : names)
            codes << QString::fromLatin1(name).toUpper().remove(QLatin1Char(' ')).left(10);
        DeptFixture fx(codes);
        // Names and codes are paired by index, so their order must match. Indexes 4, 13, 22 and 31
        // are marked not in use (Customer Service, Legal, Purchasing and Transport), giving the
        // list both states to show.
        for (int i = 0; i < codes.size(); ++i)
            fx.Execute(
                QStringLiteral("UPDATE [v-dept] SET [DeptDesc] = '%1', [InUse] = %2 WHERE [DeptCode] = '%3'")
                    .arg(QString::fromLatin1(names[i]),
                         i % 9 == 4 ? QStringLiteral("FALSE") : QStringLiteral("TRUE"), codes.at(i)));

        CMDIFrameWnd main;
        main.setWindowTitle(QStringLiteral("Personnel"));
        main.resize(760, 460);
        main.show();
        auto* lists =
            new CMultiDocTemplate(128, Factory<CDocument>(), Factory<CChildFrame>(), Factory<DeptList>());
        fx.app->AddDocTemplate(lists);
        lists->OpenDocumentFile();
        // The cast is unchecked and relies on the template above having DeptList as its view.
        auto* view = static_cast<DeptList*>(main.MDIGetActive()->GetActiveView());
        view->m_list->SelectRow(3);
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        // Exposure alone does not mean that everything is painted; this wait runs the event loop a
        // little longer before the grab.
        QTest::qWait(50);
        QVERIFY(main.grab().save(shotPath(QStringLiteral("list-window.png"))));

        DeptSet set;
        QVERIFY(OpenSet(QStringLiteral("[v-dept] WHERE [DeptCode] = 'CUSTOMERSE'"), &set));
        DeptDlg dlg;
        // The dialog holds a pointer to the local record set, which is declared first and so
        // outlives it.
        dlg.m_pSet = &set;
        dlg.m_strMode = QStringLiteral("UPDATE");
        dlg.Create(&main);
        // Fills in the start date on the open dialog, for the picture.
        dlg.SetDlgItemText(DeptDlg::kStarted, QStringLiteral("05/03/1999"));
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QTest::qWait(50);
        QVERIFY(dlg.grab().save(shotPath(QStringLiteral("record-dialog.png"))));
        dlg.EndDialog(IDCANCEL);

        CMaskedEdit field;
        field.SetMask(CMaskedEdit::kDateMask);
        // A leap day, written day first.
        field.SetData(QStringLiteral("29/02/2000"));
        CCalendarDlg calendar(&main);
        // The calendar is tied to its field before it is created, and the field is declared before
        // the calendar so that it outlives it.
        calendar.SetTargetEdit(&field, true);
        calendar.Create();
        QVERIFY(QTest::qWaitForWindowExposed(&calendar));
        QTest::qWait(50);
        QVERIFY(calendar.grab().save(shotPath(QStringLiteral("calendar.png"))));
        calendar.EndDialog(IDCANCEL);
        // Closes the documents while the main window and the fixture's database still exist; both
        // go when the test returns.
        fx.app->CloseAllDocuments(true);
    }
};

PERSONNEL_TEST(ScreenshotsTest)
#include "tst_Screenshots.moc"
