#pragma once

#include "Database.h"
#include "DocTemplate.h"
#include "DocTemplates.h"
#include "FrameworkControls.h"
#include "MainFrame.h"
#include "MessageBoxRecorder.h"
#include "OdbcStatement.h"
#include "ProfileSet.h"
#include "PropertySheetEX.h"
#include "RecruitmentViews.h"
#include "TestApp.h"
#include "TestDatabase.h"
#include "VRApplicantDoc.h"
#include "VRApplicantView.h"
#include "VRVacancyDoc.h"
#include "VRVacancyView.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QTest>

// The recruitment windows on the demonstration company in a real main frame, another
// user's connection beside them. Its vacancies: V2025-001 (open; applicants 1 and 2
// pending with open actions, 3 rejected), V2025-002 (open), V2025-003 (suspended, applicant
// 6 pending) and V2024-017 (closed, applicants 7 and 8 decided). V2025-010 (open) and
// V2025-011 (suspended) have no applicants.
struct VacancyWindowHarness
{
    QString connect;
    std::unique_ptr<CDatabase> other;
    std::unique_ptr<MessageBoxRecorder> boxes;
    std::unique_ptr<CKybApp> app;
    std::unique_ptr<CMainFrame> frame;

    void setUp()
    {
        RegisterFrameworkControls();
        connect = TestDb::freshWithDemo(6);
        other = TestDb::open(connect);
        exec(QStringLiteral("INSERT INTO [Vacancy] ([VacancyRef], [Post], [Status], [CreationDate]) VALUES "
                            "('V2025-010', 'Accounts Clerk', 'OPEN', #2025-03-01#)"));
        exec(QStringLiteral("INSERT INTO [Vacancy] ([VacancyRef], [Post], [Status], [CreationDate]) VALUES "
                            "('V2025-011', 'Receptionist', 'SUSPENDED', #2025-03-01#)"));
        // The actions the windows add are his.
        exec(QStringLiteral("INSERT INTO [Users] ([Initials], [UserName], [SecLevel]) VALUES ('TU', 'Test user', 0)"));
        startProgram();
    }
    // Another user's program on the database a test of his made.
    void setUpOn(const QString& existing)
    {
        RegisterFrameworkControls();
        connect = existing;
        other = TestDb::open(connect);
        startProgram();
    }
    // The program of this user on the harness's database: its main frame with the windows' templates.
    void startProgram()
    {
        boxes = std::make_unique<MessageBoxRecorder>(IDNO);
        app = TestApp::on(connect);
        app->SetUserInitials(QStringLiteral("TU"));
        app->SetUserProfile(std::make_shared<CProfileSet>());
        frame = std::make_unique<CMainFrame>(*app);
        QVERIFY(frame->LoadFrame(128));
        RegisterDocTemplates(*app);
        frame->show();
    }
    void tearDown()
    {
        app->CloseAllDocuments(true);
        frame.reset();
        app.reset();
        other.reset();
        boxes.reset();
    }

    void exec(const QString& sql) { other->ExecuteSQL(sql); }
    QString text(const QString& sql)
    {
        OdbcStatement st(*other);
        st.execDirect(other->rewriter().rewrite(sql));
        return st.fetch() ? st.getText(1) : QString();
    }
    static void settle() { QCoreApplication::processEvents(); }
    int openWindows() { return frame->MDIClient()->subWindowList().size(); }
    CDocTemplate* vacancies() { return app->GetDocTemplate(QStringLiteral("CVRVacancyView")); }

    CVRVacancyView* openVacancy(const QString& ref)
    {
        if (!OpenVacancyWindow(ref))
            return nullptr;
        for (CDocument* doc : vacancies()->GetDocuments())
            if (doc->GetPathName() == QStringLiteral("VAC ") + ref)
                return static_cast<CVRVacancyDoc*>(doc)->GetVacancyView();
        return nullptr;
    }
    CVRApplicantView* openApplicant(long id) { return OpenApplicantWindow(id) ? findApplicant(id) : nullptr; }
    // The applicant's open window, left as it is.
    CVRApplicantView* findApplicant(long id)
    {
        for (CDocument* doc : app->GetDocTemplate(QStringLiteral("CVRApplicantView"))->GetDocuments())
            if (doc->GetPathName() == QStringLiteral("APP%1").arg(id))
                return static_cast<CVRApplicantDoc*>(doc)->GetApplicantView();
        return nullptr;
    }
    // Shows the view's page of that class.
    template <class Page> Page* show(CVRVacancyView* view)
    {
        Page* page = view->GetPage<Page>();
        if (!page || !view->GetSheet()->SetActivePage(page))
            return nullptr;
        settle();
        return page;
    }
    static QStringList tabs(CPropertySheetEX* sheet)
    {
        QStringList captions;
        for (int i = 0; i < sheet->GetPageCount(); ++i)
            captions << sheet->GetPage(i)->GetCaption();
        return captions;
    }
    static void choose(CPropertyPage* page, int id, const QString& value)
    {
        auto* combo = page->GetDlgItem<QComboBox>(id);
        QVERIFY(combo);
        const int index = combo->findText(value);
        QVERIFY2(index >= 0, qPrintable(value));
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    static void type(CPropertyPage* page, int id, const QString& value)
    {
        auto* edit = page->GetDlgItem<QLineEdit>(id);
        QVERIFY(edit);
        edit->setText(value);
    }
};
