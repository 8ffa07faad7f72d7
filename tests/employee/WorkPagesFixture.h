#pragma once

#include "Database.h"
#include "DocTemplates.h"
#include "EmpDoc.h"
#include "EmpPage15.h"
#include "EmpPage21.h"
#include "EmpPage4.h"
#include "EmpPageInitialJob.h"
#include "EmpRecordWindows.h"
#include "EmpView.h"
#include "EmpWindowFixture.h"
#include "FrameworkControls.h"
#include "LookupCombo.h"
#include "MainFrame.h"
#include "MessageBox.h"
#include "OdbcStatement.h"
#include "OtherUserProcess.h"
#include "ProfileSet.h"
#include "PropertySheetEX.h"
#include "TestApp.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QCoreApplication>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <map>

// The employee record window on a small demo company with the real employment pages (Work,
// Work 2, Leaver, Initial Job) and stand-ins for the others. Message boxes are recorded and
// answered by the start of their text (Yes by default); the user sees every employee.
struct WorkPagesFixture
{
    QString connect;
    std::unique_ptr<CDatabase> other; // another connection, to set up and look
    std::unique_ptr<CKybApp> app;
    std::unique_ptr<CMainFrame> frame;
    QStringList messages;
    std::map<QString, int> answers; // by the message's first words
    int answer = IDYES;
    // Runs as a box is shown, before it is answered: another user's doing while it is open.
    std::function<void(const QString& text)> whileShown;

    // on: the database of the test whose other user this run is; a fresh one when empty.
    void setUp(int employees = 6, const QString& on = {})
    {
        RegisterFrameworkControls();
        answers.clear();
        answer = IDYES;
        whileShown = {};
        messages.clear();
        connect = on.isEmpty() ? TestDb::freshWithDemo(employees) : on;
        other = TestDb::open(connect);
        if (on.isEmpty())
            exec(QStringLiteral("INSERT INTO [v-deptlocover] ([Initials], [DeptCode], [LocCode]) "
                                "VALUES ('TU', '<<ALL>>', '<<ALL>>')"));
        SetMessageBoxHook([this](const QString& text, unsigned) {
            messages << text;
            if (whileShown)
                whileShown(text);
            for (const auto& [start, reply] : answers)
                if (text.startsWith(start))
                    return reply;
            return answer;
        });
        app = TestApp::on(connect);
        app->SetUserInitials(QStringLiteral("TU"));
        app->SetUserProfile(std::make_shared<CProfileSet>());
        frame = std::make_unique<CMainFrame>(*app);
        QVERIFY(frame->LoadFrame(128));
        RegisterDocTemplates(*app);
        frame->show();
        for (const EmpPageRow& row : EmpPageTable::Rows())
            if (row.page != EmpPage::Work && row.page != EmpPage::Work2 && row.page != EmpPage::Leaver &&
                row.page != EmpPage::InitialJob)
                EmpPageTable::Register(row.page, [page = row.page] { return new CTestEmpPage(page); });
    }
    // A run as another test's other user joins that test's database (true); a test's own run
    // sets up a fresh one (false), for the caller to fill.
    bool setUpOrJoin()
    {
        if (const QStringList lines = OtherUserProcess::Lines(); !lines.isEmpty()) {
            setUp(6, lines.at(0));
            return true;
        }
        setUp();
        return false;
    }
    void tearDown()
    {
        app->CloseAllDocuments(true);
        frame.reset();
        app.reset();
        other.reset();
        SetMessageBoxHook({});
    }

    CProfileSet& profile() { return *app->GetUserProfile(); }
    void exec(const QString& sql) { other->ExecuteSQL(sql); }
    QString text(const QString& sql)
    {
        OdbcStatement st(*other);
        st.execDirect(other->rewriter().rewrite(sql));
        return st.fetch() ? st.getText(1) : QString();
    }
    long count(const QString& sql) { return text(sql).toLong(); }
    // A stored date's day ("2024-05-31"), or "" for none.
    QString day(const QString& sql) { return text(sql).left(10).replace(QStringLiteral("1899-12-30"), QString()); }

    CEmpView* open(long empid)
    {
        OpenEmployeeRecord(empid, -1);
        CEmpDoc* doc = FindOpenEmployeeDoc(empid);
        return doc ? doc->GetEmpView() : nullptr;
    }
    template <class Page> static Page* page(CEmpView* view, EmpPage which)
    {
        return dynamic_cast<Page*>(view->GetPage(which));
    }
    // Shows the page as the user's click on its tab would.
    template <class Page> Page* show(CEmpView* view, EmpPage which)
    {
        Page* p = page<Page>(view, which);
        if (!p || !view->GetSheet()->SetActivePage(p))
            return nullptr;
        QCoreApplication::processEvents();
        return p;
    }
    static QString stored(const QDate& date) { return date.toString(QStringLiteral("yyyy-MM-dd 00:00:00")); }
    static QString shown(const QDate& date) { return date.toString(QStringLiteral("dd/MM/yyyy")); }
    static QString sql(const QDate& date) { return date.toString(QStringLiteral("#yyyy-MM-dd#")); }
};
