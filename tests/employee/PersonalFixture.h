#pragma once

#include "Database.h"
#include "DocTemplates.h"
#include "EmpDoc.h"
#include "EmpPageTable.h"
#include "EmpRecordWindows.h"
#include "EmpView.h"
#include "EmpWindowFixture.h"
#include "FrameworkControls.h"
#include "MainFrame.h"
#include "MaskedEdit.h"
#include "MessageBox.h"
#include "MessageBoxRecorder.h"
#include "OdbcStatement.h"
#include "ProfileSet.h"
#include "PropertySheetEX.h"
#include "TestApp.h"
#include "TestDatabase.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <memory>

// The employee record window with the program's own pages on a small demo company; the
// user sees every employee and has every right unless a test says otherwise.
struct PersonalWindow
{
    static constexpr int kEmployees = 6;
    // Off: the employment pages are the program's own too.
    bool standIns = true;

    QString connect;
    std::unique_ptr<CDatabase> other; // another connection, to look at what was saved
    std::unique_ptr<MessageBoxRecorder> boxes;
    std::unique_ptr<CKybApp> app;
    std::unique_ptr<CMainFrame> frame;

    void start()
    {
        connect = TestDb::freshWithDemo(kEmployees);
        other = TestDb::open(connect);
        exec(QStringLiteral("INSERT INTO [v-deptlocover] ([Initials], [DeptCode], [LocCode]) "
                            "VALUES ('TU', '<<ALL>>', '<<ALL>>')"));
        startOn(connect);
    }
    // The program on a database another test process made: a second user of it.
    void startOn(const QString& database)
    {
        RegisterFrameworkControls();
        connect = database;
        if (!other)
            other = TestDb::open(connect);
        boxes = std::make_unique<MessageBoxRecorder>(IDNO);
        app = TestApp::on(connect);
        app->SetUserInitials(QStringLiteral("TU"));
        app->SetUserProfile(std::make_shared<CProfileSet>());
        frame = std::make_unique<CMainFrame>(*app);
        QVERIFY(frame->LoadFrame(128));
        // Only the pages the program registers, whatever another test registered before.
        for (const EmpPageRow& row : EmpPageTable::Rows())
            EmpPageTable::Register(row.page, {});
        RegisterDocTemplates(*app);
        // The employment pages and the first holiday year ask for a job, a start and a year
        // of their own (the wizard's last page is reached only through them): stand-ins take
        // their place, so a new employee here needs only what the personal pages ask.
        if (standIns)
            for (EmpPage page : {EmpPage::Work, EmpPage::Work2, EmpPage::Leaver, EmpPage::InitialJob,
                                 EmpPage::InitialHoliday})
                EmpPageTable::Register(page, [page] { return new CTestEmpPage(page); });
        frame->show();
    }
    void stop()
    {
        app->CloseAllDocuments(true);
        frame.reset();
        app.reset();
        other.reset();
        boxes.reset();
    }

    CProfileSet& profile() { return *app->GetUserProfile(); }
    void exec(const QString& sql) { other->ExecuteSQL(sql); }
    QString text(const QString& sql)
    {
        OdbcStatement st(*other);
        st.execDirect(other->rewriter().rewrite(sql));
        return st.fetch() ? st.getText(1) : QString();
    }
    QString column(long empid, const QString& name, const QString& table = QStringLiteral("Employee"))
    {
        return text(QStringLiteral("SELECT [%1] FROM [%2] WHERE [empid] = %3").arg(name, table).arg(empid));
    }

    CEmpView* open(long empid)
    {
        OpenEmployeeRecord(empid, -1);
        CEmpDoc* doc = FindOpenEmployeeDoc(empid);
        return doc ? doc->GetEmpView() : nullptr;
    }
    CEmpView* openNew()
    {
        CEmpDoc* doc = NewEmployeeRecord();
        return doc ? doc->GetEmpView() : nullptr;
    }
    // The page, made the active one so that its controls exist.
    template <class Page> static Page* show(CEmpView* view, EmpPage which)
    {
        auto* page = dynamic_cast<Page*>(view->GetPage(which));
        if (!page)
            return nullptr;
        CPropertySheetEX* sheet = view->GetSheet();
        sheet->SetActivePage(sheet->GetPageIndex(page));
        return sheet->GetActivePage() == page ? page : nullptr;
    }
    static void settle() { QCoreApplication::processEvents(); }
};

// Typing into a page's controls as a user would leave them.
inline void setText(CBasePage* page, int id, const QString& value)
{
    QWidget* w = page->GetDlgItem(id);
    if (auto* masked = qobject_cast<CMaskedEdit*>(w))
        masked->SetData(value);
    else if (auto* line = qobject_cast<QLineEdit*>(w))
        line->setText(value);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        plain->setPlainText(value);
    else
        QFAIL(qPrintable(QStringLiteral("control %1 is not an edit").arg(id)));
}
inline void choose(CBasePage* page, int id, const QString& code)
{
    auto* combo = page->GetDlgItem<QComboBox>(id);
    QVERIFY(combo);
    const int index = combo->findText(code);
    QVERIFY2(index >= 0, qPrintable(code));
    combo->setCurrentIndex(index);
}
// A click on a check box or radio button, as the user gives it.
inline void click(CBasePage* page, int id)
{
    auto* button = page->GetDlgItem<QAbstractButton>(id);
    QVERIFY(button);
    button->click();
}
inline bool isReadOnly(CBasePage* page, int id)
{
    QWidget* w = page->GetDlgItem(id);
    if (auto* line = qobject_cast<QLineEdit*>(w))
        return line->isReadOnly() || !line->isEnabled();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        return plain->isReadOnly() || !plain->isEnabled();
    return !w->isEnabled();
}
