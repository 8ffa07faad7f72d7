#pragma once

#include "Database.h"
#include "FrameworkControls.h"
#include "KybApp.h"
#include "MessageBox.h"
#include "MessageBoxRecorder.h"
#include "ProfileSet.h"
#include "StoredPassword.h"
#include "TestApp.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QApplication>
#include <QDialog>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

// A fresh database (ADMIN with password "ADMIN", no profile), the application object whose
// shared connection the sets use with a logged-in user, and the message-box hook recording
// what is shown and answering as told.
struct AdminFixture : MessageBoxRecorder
{
    std::unique_ptr<CKybApp> app = TestApp::withSchema();

    AdminFixture() : MessageBoxRecorder(IDYES)
    {
        RegisterFrameworkControls();
        logIn(QStringLiteral("ADMIN"), 0);
    }
    // On a database made already: another administrator's program on it.
    explicit AdminFixture(const QString& connect) : MessageBoxRecorder(IDYES), app(TestApp::on(connect))
    {
        RegisterFrameworkControls();
        logIn(QStringLiteral("ADMIN"), 0);
    }
    AdminFixture(const AdminFixture&) = delete;
    AdminFixture& operator=(const AdminFixture&) = delete;

    CDatabase* db() { return app->GetDatabase(false); }
    void exec(const QString& sql) { db()->ExecuteSQL(sql); }

    // Makes initials the logged-in user with this security level.
    void logIn(const QString& initials, int level)
    {
        auto profile = std::make_shared<CProfileSet>();
        profile->m_nSecLevel = level;
        app->SetUserInitials(initials);
        app->SetUserProfile(profile);
    }

    static QString quoted(const QString& text)
    {
        return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) +
               QLatin1Char('\'');
    }
    void addUser(const QString& initials, const QString& password,
                 const QString& profile = QStringLiteral("CLERK"), int level = 0)
    {
        exec(QStringLiteral("INSERT INTO [Users] ([Initials], [UserName], [Password], [Profile], [SecLevel]) "
                            "VALUES (%1, %2, %3, %4, %5)")
                 .arg(quoted(initials), quoted(QStringLiteral("Name of ") + initials),
                      quoted(StoredPassword(password)), quoted(profile))
                 .arg(level));
    }
    void addAccess(const QString& initials, const QString& dept, const QString& loc)
    {
        exec(QStringLiteral(
                 "INSERT INTO [v-deptlocover] ([Initials], [DeptCode], [LocCode]) VALUES (%1, %2, %3)")
                 .arg(quoted(initials), quoted(dept), quoted(loc)));
    }
    void addProfile(const QString& code)
    {
        exec(QStringLiteral("INSERT INTO [v-profile] ([Profile], [ProfileDesc]) VALUES (%1, %2)")
                 .arg(quoted(code), quoted(code + QStringLiteral(" profile"))));
    }

    // The rows of a query as "a|b|c", in the query's order.
    QStringList rows(const QString& select);
};

// Runs body once the next modal loop runs (the dialog is shown by then), then cancels a
// dialog that body left open, so that a failed check cannot leave the test waiting.
inline void whenShown(std::function<void()> body)
{
    QTimer::singleShot(0, [body = std::move(body)] {
        body();
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
}
