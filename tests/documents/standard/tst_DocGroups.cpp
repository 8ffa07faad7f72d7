#include "Database.h"
#include "DocList.h"
#include "DocTemplates.h"
#include "FrameworkControls.h"
#include "MDIChildWnd.h"
#include "MainFrame.h"
#include "MessageBoxRecorder.h"
#include "ModalScript.h"
#include "OdbcStatement.h"
#include "ProfileSet.h"
#include "TestApp.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "TypedListCtrl.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

// The document groups window on a database with three groups, one named by a standard
// document and one by an employee's document.
class DocGroupsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<CDatabase> other;
    std::unique_ptr<MessageBoxRecorder> boxes;
    std::unique_ptr<CKybApp> app;
    std::unique_ptr<CMainFrame> frame;

    QString text(const QString& sql)
    {
        OdbcStatement st(*other);
        st.execDirect(other->rewriter().rewrite(sql));
        return st.fetch() ? st.getText(1) : QString();
    }
    CDocList* openList()
    {
        if (!frame->RouteCommand(32888))
            return nullptr;
        QCoreApplication::processEvents();
        for (QMdiSubWindow* window : frame->MDIClient()->subWindowList())
            if (auto* list = window->findChild<CDocList*>())
                return list;
        return nullptr;
    }
    int rowOf(CDocList* list, const QString& group)
    {
        for (int row = 0; row < list->GetListCtrl()->GetRowCount(); ++row)
            if (list->GetListCtrl()->GetCellText(row, 0) == group)
                return row;
        return -1;
    }
    void run(QList<ModalScript::Step> steps, const std::function<void()>& action)
    {
        ModalScript script(std::move(steps));
        action();
        script.stop();
        QVERIFY(script.done());
    }

private slots:
    void initTestCase() { RegisterFrameworkControls(); }
    void init()
    {
        const QString connect = TestDb::freshWithSchema();
        other = TestDb::open(connect);
        other->ExecuteSQL(QStringLiteral("DELETE FROM [v-doccat]"));
        for (const char* group : {"Letters", "Contracts", "Forms"})
            other->ExecuteSQL(QStringLiteral("INSERT INTO [v-doccat] ([DocCat], [InUse]) VALUES ('%1', TRUE)")
                                  .arg(QLatin1String(group)));
        other->ExecuteSQL(QStringLiteral("INSERT INTO [StdDocs] ([Description], [Group], [InUse]) VALUES "
                                         "('Offer', 'Letters', FALSE)"));
        other->ExecuteSQL(QStringLiteral("INSERT INTO [EmployeeDocuments] ([empid], [Description], [DocCat], [InUse]) "
                                         "VALUES (1, 'Signed contract', 'Contracts', FALSE)"));
        boxes = std::make_unique<MessageBoxRecorder>(IDYES);
        app = TestApp::on(connect);
        app->SetUserInitials(QStringLiteral("TU"));
        app->SetUserProfile(std::make_shared<CProfileSet>());
        frame = std::make_unique<CMainFrame>(*app);
        QVERIFY(frame->LoadFrame(128));
        RegisterDocTemplates(*app);
        frame->show();
    }
    void cleanup()
    {
        app->CloseAllDocuments(true);
        frame.reset();
        app.reset();
        other.reset();
        boxes.reset();
    }

    // A group named by a standard document or an employee's document stays; a free one goes.
    void deleteKeepsGroupsInUse_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("left");
        const QString inUse = QStringLiteral("This group is in use. Cannot delete.");
        QTest::newRow("standard document") << "Letters" << QStringList{inUse} << "3";
        QTest::newRow("employee document") << "Contracts" << QStringList{inUse} << "3";
        QTest::newRow("free") << "Forms" << QStringList{QStringLiteral("Do you want to permanently delete this group ?")}
                              << "2";
    }
    void deleteKeepsGroupsInUse()
    {
        QFETCH(QString, group);
        QFETCH(QStringList, messages);
        QFETCH(QString, left);
        CDocList* list = openList();
        QVERIFY(list);
        QCOMPARE(list->GetListCtrl()->GetRowCount(), 3);
        list->GetListCtrl()->SelectRow(rowOf(list, group));
        list->OnDelete();
        QCOMPARE(boxes->messages, messages);
        QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM [v-doccat]")), left);
        QCOMPARE(QString::number(list->GetListCtrl()->GetRowCount()), left);
    }

    // A new group is saved with its flag; names with a quote or a bar, or none, are refused
    // with the dialog kept open; an edit cannot rename.
    void addAndUpdate()
    {
        CDocList* list = openList();
        QVERIFY(list);
        run({typeAndOk(CDocGroupDlg::IDC_DESCRIPTION, QStringLiteral("Policy | 2024")),
             typeAndOk(CDocGroupDlg::IDC_DESCRIPTION, QStringLiteral("Smith's")),
             typeAndOk(CDocGroupDlg::IDC_DESCRIPTION, QString()),
             typeAndOk(CDocGroupDlg::IDC_DESCRIPTION, QStringLiteral("Policies"))},
            [&] { list->OnAdd(); });
        QCOMPARE(boxes->messages, (QStringList{QStringLiteral("Invalid character entered."),
                                               QStringLiteral("Invalid character entered."),
                                               QStringLiteral("Group name must be entered.")}));
        QCOMPARE(list->GetListCtrl()->GetRowCount(), 4);
        QVERIFY(rowOf(list, QStringLiteral("Policies")) >= 0);
        QVERIFY(!text(QStringLiteral("SELECT [InUse] FROM [v-doccat] WHERE [DocCat] = 'Policies'")).isEmpty());
        QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM [v-doccat] WHERE [DocCat] = 'Policies' AND [InUse] = TRUE")),
                 QStringLiteral("1"));

        boxes->messages.clear();
        list->GetListCtrl()->SelectRow(rowOf(list, QStringLiteral("Policies")));
        bool readOnly = false;
        run({[&readOnly](CDialog* dialog) {
                 readOnly = dialog->GetDlgItem<QLineEdit>(CDocGroupDlg::IDC_DESCRIPTION)->isReadOnly();
                 dialog->CheckDlgButton(CDocGroupDlg::IDC_INUSE, 0);
                 pressOk(dialog);
             }},
            [&] { list->OnEdit(); });
        QVERIFY(readOnly);
        QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM [v-doccat] WHERE [DocCat] = 'Policies' AND [InUse] = FALSE")),
                 QStringLiteral("1"));
        QVERIFY(boxes->messages.isEmpty());
    }
};

PERSONNEL_TEST(DocGroupsTest)
#include "tst_DocGroups.moc"
