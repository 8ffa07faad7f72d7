#pragma once

#include "DocTemplates.h"
#include "EmpDoc.h"
#include "EmpPageTable.h"
#include "EmpRecordWindows.h"
#include "EmpView.h"
#include "EmpWindowFixture.h"
#include "KybApp.h"
#include "MainFrame.h"
#include "ProfileSet.h"

#include <QCoreApplication>
#include <memory>

// Another user, in a process of his own (OtherUserProcess), deletes an employee from his
// record window and then makes a new employee through the record window's wizard, its id
// made up by the program, the pages standing in (CTestEmpPage). False when either save was
// refused. The user is "TU", whom the database's [v-deptlocover] must let see every
// employee; questions are answered as the message-box hook says.
inline bool DeleteThenAddAnEmployee(CKybApp& app, long empid, const QString& newSurname)
{
    app.SetUserInitials(QStringLiteral("TU"));
    app.SetUserProfile(std::make_shared<CProfileSet>());
    CMainFrame frame(app);
    if (!frame.LoadFrame(128))
        return false;
    RegisterDocTemplates(app);
    frame.show();
    // After the templates, which register the program's own pages.
    for (const EmpPageRow& row : EmpPageTable::Rows())
        EmpPageTable::Register(row.page, [page = row.page] { return new CTestEmpPage(page); });
    OpenEmployeeRecord(empid, -1);
    CEmpDoc* doc = FindOpenEmployeeDoc(empid);
    if (!doc || !doc->DeleteEmployee())
        return false;
    app.CloseAllDocuments(true);
    CEmpDoc* added = NewEmployeeRecord();
    if (!added)
        return false;
    CEmpView* view = added->GetEmpView();
    static_cast<CTestEmpPage*>(view->GetPage(EmpPage::Main))->m_surname = newSurname;
    const bool saved = view->SaveRecord(true);
    QCoreApplication::processEvents();
    app.CloseAllDocuments(true);
    return saved;
}
