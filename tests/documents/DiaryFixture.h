#pragma once

#include "BaseSet.h"
#include "Database.h"
#include "DiaryActionHook.h"
#include "DocumentsServices.h"
#include "EmpWindowHooks.h"
#include "KybApp.h"
#include "MessageBox.h"
#include "MessageBoxRecorder.h"
#include "TabSet.h"
#include "TestApp.h"
#include "TotalSets.h"

#include <QApplication>
#include <QTimer>
#include <functional>
#include <memory>

// A fresh database with two employees and three users, the documents subsystem installed,
// the logged-in user JS, and the message boxes recorded instead of shown.
struct DiaryFixture : MessageBoxRecorder
{
    std::unique_ptr<CKybApp> app = TestApp::withSchema();

    DiaryFixture() : MessageBoxRecorder(IDYES)
    {
        app->SetUserInitials(QStringLiteral("JS"));
        for (const char* user : {"JS", "AB", "CD"})
            exec(QStringLiteral("INSERT INTO [Users] ([Initials], [UserName]) VALUES ('%1', '%1')")
                     .arg(QLatin1String(user)));
        exec(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname], [FirstName]) VALUES (12, 'Smith', 'Anna')"));
        exec(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname], [FirstName]) VALUES (14, 'Jones', 'Ben')"));
        InstallDocumentsServices();
    }
    // On a database made already (another user's view of it), the user AB logged in.
    explicit DiaryFixture(const QString& connect) : MessageBoxRecorder(IDYES), app(TestApp::on(connect))
    {
        app->SetUserInitials(QStringLiteral("AB"));
        InstallDocumentsServices();
    }
    ~DiaryFixture()
    {
        SetDiaryHooks({});
        GetEmpWindowHooks().openPersonnelDiary = nullptr;
    }
    DiaryFixture(const DiaryFixture&) = delete;
    DiaryFixture& operator=(const DiaryFixture&) = delete;

    CDatabase* db() { return app->GetDatabase(false); }
    void exec(const QString& sql) { db()->ExecuteSQL(sql); }

    // An action row as the diary stores it; the date in the stored form's day part.
    void action(long id, const QString& user, const QString& date, long empid, const QString& type,
                bool closed = false, const QString& lookupDate = QString())
    {
        exec(QStringLiteral("INSERT INTO [Action_Diary_Personnel] ([ActionID], [UserID], [ActionDate], [EmpID], "
                            "[ActionType], [LookupDate], [Status]) VALUES (%1, '%2', #%3#, %4, '%5', %6, %7)")
                 .arg(id)
                 .arg(user, date)
                 .arg(empid)
                 .arg(type, lookupDate.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('#') + lookupDate + QLatin1Char('#'),
                      closed ? QStringLiteral("TRUE") : QStringLiteral("FALSE")));
    }

    // The ActionIDs of the diary, in order.
    QList<long> ids()
    {
        CLongTotalSet set;
        QList<long> values;
        if (!OpenSet(QStringLiteral("SELECT [ActionID] AS [Total] FROM [Action_Diary_Personnel] ORDER BY [ActionID]"),
                     &set, CRecordset::forwardOnly, CRecordset::readOnly))
            return {-1};
        for (; !set.IsEOF(); set.MoveNext())
            values << set.m_Total;
        return values;
    }
};

// Runs body on the modal window of the next modal loop (a sheet or dialog run by the code
// under test).
template <class T> void onModal(std::function<void(T*)> body)
{
    QTimer::singleShot(0, [body] { body(qobject_cast<T*>(QApplication::activeModalWidget())); });
}
