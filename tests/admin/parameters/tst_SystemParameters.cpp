/*
 * Checks how the system parameters are loaded and saved, and how the organisation's name is read,
 * against a real test database. Each test runs between init and cleanup, which give it its own
 * application and message box recorder. The tests change the tables by SQL, behind the back of the
 * objects under test, and then compare the objects' answers with what is stored.
 */
#include "Database.h"
#include "KybApp.h"
#include "MessageBox.h"
#include "MessageBoxRecorder.h"
#include "OrganisationName.h"
#include "SystemParameters.h"
#include "SystemParametersSet.h"
#include "TestApp.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QTest>

class SystemParametersTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<CKybApp> app;
    std::unique_ptr<MessageBoxRecorder> boxes;

    void exec(const QString& sql) { app->GetDatabase(false)->ExecuteSQL(sql); }
    // Counts by walking a recordset of its own to the end, so it tells what the table holds, not
    // what a parameters object has cached; an empty table gives 0.
    long rows()
    {
        CSystemParametersSet set;
        OpenSet(QString(), &set, CRecordset::snapshot, CRecordset::readOnly);
        long n = 0;
        for (; !set.IsEOF(); set.MoveNext())
            ++n;
        return n;
    }

private slots:
    void init()
    {
        app = TestApp::withSchema();
        boxes = std::make_unique<MessageBoxRecorder>();
    }
    void cleanup()
    {
        // Released in the reverse of the order init made them, so the recorder does not outlive
        // the application.
        boxes.reset();
        app.reset();
    }

    void emptyTableGetsOneRowWithPayroll()
    {
        exec(QStringLiteral("DELETE FROM [SystemParameters]"));
        CSystemParameters parameters;
        QVERIFY(parameters.Load());
        QCOMPARE(rows(), 1L);
        QVERIFY(parameters.m_PayrollInUse);
        // The second Load must find the row the first one added; adding another would make the
        // count 2.
        QVERIFY(parameters.Load());
        QCOMPARE(rows(), 1L);
    }

    void saveThenLoadKeepsEveryValue()
    {
        CSystemParameters& parameters = GetSystemParameters();
        QVERIFY(parameters.Load());
        parameters.m_PayrollInUse = false;
        parameters.m_VRAnalysisCode2Mandatory = false;
        parameters.m_AbsenceHolidayWarning = 14;
        parameters.m_AbsenceCourseWarning = 3;
        parameters.m_AbsencesUpdated = QStringLiteral("2026-12-01");
        parameters.m_Diary_VP_Notes = false;
        QVERIFY(parameters.Save());
        // A separate object, so the values compared must come from the table and not from the
        // members set above.
        CSystemParameters reread;
        QVERIFY(reread.Load());
        QCOMPARE(reread.m_PayrollInUse, false);
        // Not set by this test: Save must write back the value Load gave.
        QCOMPARE(reread.m_VTAnalysisCode1Mandatory, true);
        QCOMPARE(reread.m_VRAnalysisCode2Mandatory, false);
        QCOMPARE(reread.m_AbsenceHolidayWarning, 14);
        QCOMPARE(reread.m_AbsenceCourseWarning, 3);
        QCOMPARE(reread.m_AbsencesUpdated, QStringLiteral("2026-12-01"));
        QCOMPARE(reread.m_Diary_VP_Notes, false);
        QCOMPARE(rows(), 1L);
    }

    void unreadableTableLeavesTheCacheAndSaysWhy()
    {
        exec(QStringLiteral("DROP TABLE [SystemParameters]"));
        CSystemParameters parameters;
        // A marker value: the failed Load must not overwrite it.
        parameters.m_AbsenceCourseWarning = 5;
        QVERIFY(!parameters.Load());
        QCOMPARE(parameters.m_AbsenceCourseWarning, 5);
        QVERIFY(!parameters.Save());
        // One message from the failed Load and one from the failed Save.
        QCOMPARE(boxes->messages.size(), 2);
    }

    void organisationNameIsTheDatabases()
    {
        QCOMPARE(GetOrganisationName(), QStringLiteral("Test Organisation Ltd"));
        exec(QStringLiteral("UPDATE [Organisation] SET [OrganisationName] = 'Renamed'"));
        // The rename in the table does not show: the second call still gives the earlier name.
        QCOMPARE(GetOrganisationName(), QStringLiteral("Test Organisation Ltd"));
    }
};

PERSONNEL_TEST(SystemParametersTest)
#include "tst_SystemParameters.moc"
