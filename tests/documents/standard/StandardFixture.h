#pragma once

#include "Database.h"
#include "DocTemplates.h"
#include "FrameworkControls.h"
#include "MainFrame.h"
#include "MessageBoxRecorder.h"
#include "ModalScript.h"
#include "OdbcStatement.h"
#include "ProfileSet.h"
#include "TestApp.h"
#include "TestDatabase.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

// The main window on a database with the document groups Letters, Contracts and Forms, a
// standard document "Offer" in Letters and an employee's document in Contracts; message
// boxes answered Yes and recorded.
struct StandardFixture
{
    std::unique_ptr<CDatabase> other; // another user's connection
    std::unique_ptr<MessageBoxRecorder> boxes;
    std::unique_ptr<CKybApp> app;
    std::unique_ptr<CMainFrame> frame;

    bool start()
    {
        const QString connect = TestDb::freshWithSchema();
        other = TestDb::open(connect);
        other->ExecuteSQL(QStringLiteral("DELETE FROM [v-doccat]"));
        for (const char* group : {"Letters", "Contracts", "Forms"})
            other->ExecuteSQL(QStringLiteral("INSERT INTO [v-doccat] ([DocCat], [InUse]) VALUES ('%1', TRUE)")
                                  .arg(QLatin1String(group)));
        other->ExecuteSQL(QStringLiteral("INSERT INTO [StdDocs] ([Description], [Group], [InUse]) VALUES "
                                         "('Offer', 'Letters', FALSE)"));
        other->ExecuteSQL(
            QStringLiteral("INSERT INTO [EmployeeDocuments] ([empid], [Description], [DocCat], [InUse]) "
                           "VALUES (1, 'Signed contract', 'Contracts', FALSE)"));
        boxes = std::make_unique<MessageBoxRecorder>(IDYES);
        app = TestApp::on(connect);
        app->SetUserInitials(QStringLiteral("TU"));
        app->SetUserProfile(std::make_shared<CProfileSet>());
        frame = std::make_unique<CMainFrame>(*app);
        if (!frame->LoadFrame(128))
            return false;
        RegisterDocTemplates(*app);
        frame->show();
        return true;
    }
    void stop()
    {
        app->CloseAllDocuments(true);
        frame.reset();
        app.reset();
        other.reset();
        boxes.reset();
    }

    QString text(const QString& sql)
    {
        OdbcStatement st(*other);
        st.execDirect(other->rewriter().rewrite(sql));
        return st.fetch() ? st.getText(1) : QString();
    }
    // The window the command opened.
    template <class View> View* open(unsigned command)
    {
        if (!frame->RouteCommand(command))
            return nullptr;
        QCoreApplication::processEvents();
        for (QMdiSubWindow* window : frame->MDIClient()->subWindowList())
            if (auto* view = window->findChild<View*>())
                return view;
        return nullptr;
    }
    // Runs the action with the dialogs it opens answered by the steps, all of them used.
    static bool run(QList<ModalScript::Step> steps, const std::function<void()>& action)
    {
        ModalScript script(std::move(steps));
        action();
        script.stop();
        return script.done();
    }
};
