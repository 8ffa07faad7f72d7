/*
 * Creates the About box on a database made for the test and reads its title and text fields back
 * by control id, without running it as a modal dialog.
 */
#include "AboutDlg.h"
#include "KybApp.h"
#include "MessageBox.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QTest>

// The About box's lines come from the program's strings and the connected database.
class AboutDlgTest : public QObject
{
    Q_OBJECT

private slots:
    void linesOfTheBox()
    {
        CKybApp app;
        app.SetDataSourceName(TestDb::freshWithSchema());
        CAboutDlg dialog(app);
        QVERIFY(dialog.Create());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("About Personnel"));
        QCOMPARE(dialog.GetDlgItemText(1182),
                 QStringLiteral("Veltro Personnel Version 5.1 Database Version 5.1, Build 1010-170400-1244"));
        const QString location = dialog.GetDlgItemText(1184);
        // The location depends on where the test runs, so only the label and some text after it
        // are required.
        QVERIFY2(location.startsWith(QStringLiteral("Database Location: ")) &&
                     location.size() > QStringLiteral("Database Location: ").size(),
                 qPrintable(location));
        QVERIFY(!dialog.GetDlgItemText(1183).isEmpty());
        dialog.EndDialog(IDOK);
    }
};

PERSONNEL_TEST(AboutDlgTest)
#include "tst_AboutDlg.moc"
