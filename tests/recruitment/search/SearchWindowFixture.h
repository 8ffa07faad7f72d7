#pragma once

#include "Database.h"
#include "DocTemplate.h"
#include "DocTemplates.h"
#include "Document.h"
#include "FormView.h"
#include "FrameworkControls.h"
#include "KybApp.h"
#include "KybDoc.h"
#include "MDIChildWnd.h"
#include "MainFrame.h"
#include "MessageBox.h"
#include "MessageBoxRecorder.h"
#include "OdbcStatement.h"
#include "ProfileSet.h"
#include "TestApp.h"
#include "TestDatabase.h"
#include "TypedListCtrl.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QStringList>
#include <memory>

// The program on a fresh database with its main frame and every screen's template, the
// message boxes recorded. The vacancy window is stood in for by a blank window whose
// document's path is the key it was asked for.
struct SearchWindowFixture
{
    QString connect = TestDb::freshWithSchema();
    std::unique_ptr<CDatabase> other = TestDb::open(connect); // another user's connection
    std::unique_ptr<MessageBoxRecorder> boxes = std::make_unique<MessageBoxRecorder>(IDOK);
    std::unique_ptr<CKybApp> app = TestApp::on(connect);
    std::unique_ptr<CMainFrame> frame;

    SearchWindowFixture()
    {
        RegisterFrameworkControls();
        app->SetUserInitials(QStringLiteral("HR"));
        app->SetUserProfile(std::make_shared<CProfileSet>());
        // The actions the windows add are his.
        exec(QStringLiteral("INSERT INTO [Users] ([Initials], [UserName], [SecLevel]) VALUES ('HR', 'Personnel', 0)"));
        frame = std::make_unique<CMainFrame>(*app);
        frame->LoadFrame(128);
        RegisterDocTemplates(*app);
        auto* vacancies = new CMultiDocTemplate(0, Factory<CKybDoc>(), Factory<CMDIChildWnd>(),
                                                [] { return new CFormView(416); });
        app->AddDocTemplate(vacancies);
        app->SetDocTemplate(QStringLiteral("CVRVacancyView"), vacancies);
        frame->show();
    }
    ~SearchWindowFixture()
    {
        app->CloseAllDocuments(true);
        frame.reset();
        app.reset();
        other.reset();
    }
    SearchWindowFixture(const SearchWindowFixture&) = delete;
    SearchWindowFixture& operator=(const SearchWindowFixture&) = delete;

    void exec(const QString& sql) { other->ExecuteSQL(sql); }
    // Every row of the query, its columns joined by "|".
    QStringList rows(const QString& sql)
    {
        OdbcStatement st(*other);
        st.execDirect(other->rewriter().rewrite(sql));
        const int columns = st.numResultCols();
        QStringList lines;
        while (st.fetch()) {
            QStringList cells;
            for (int c = 1; c <= columns; ++c)
                cells << st.getText(SQLUSMALLINT(c));
            lines << cells.join(QLatin1Char('|'));
        }
        return lines;
    }
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    // The paths of the open documents of the view's template.
    QStringList openKeys(const char* viewClass) const
    {
        QStringList keys;
        if (CDocTemplate* t = app->GetDocTemplate(QString::fromLatin1(viewClass)))
            for (CDocument* doc : t->GetDocuments())
                keys << doc->GetPathName();
        return keys;
    }

    // Opens a window of the template as its command would, with the command's caption.
    template <class View> View* open(const char* viewClass, unsigned captionId)
    {
        app->SetPendingCaption(captionId);
        CDocument* doc = app->GetDocTemplate(QString::fromLatin1(viewClass))->OpenDocumentFile();
        return doc && !doc->GetViews().empty() ? dynamic_cast<View*>(doc->GetViews().front()) : nullptr;
    }

    // Column 0 of every row.
    static QStringList firstCells(const CTypedListCtrl* list)
    {
        QStringList cells;
        for (int row = 0; list && row < list->GetRowCount(); ++row)
            cells << list->GetCellText(row, 0);
        return cells;
    }
};
