// The soak user's saves of a shared employee's letter: opened for editing from his Documents
// page and the editing ended (the program takes the document's mark and flags its row in use,
// then releases both), and renamed through its Properties, while other users do the same on
// the same few letters. An opened letter is edited by the stand-in the tests give for the
// desktop's opener, which hands the file on and ends, so that the editing lasts until the user
// ends it.

#include "SoakUser.h"

#include "DocOptionsDlg.h"
#include "DocumentEditor.h"
#include "EmpDoc.h"
#include "EmpPage19.h"
#include "EmpPageTable.h"
#include "KybApp.h"
#include "SoakDatabase.h"
#include "SoakRules.h"
#include "SoakThrows.h"
#include "SoakWindows.h"
#include "TypedListCtrl.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QThread>

CEmpPage19* SoakUser::LetterPage(CKybApp& app, SoakEntry& entry)
{
    // Each kind of save in turn: a user's own employee, so that another user's editing never
    // stands in the way of the one save of its kind the turn makes.
    if (m_options.eachInTurn) {
        entry.empid = m_options.employees.at((m_options.user - 1) % m_options.employees.size());
        entry.person = m_names.value(entry.empid);
    } else {
        PickEmployee(entry, 0);
    }
    auto* page = dynamic_cast<CEmpPage19*>(OpenRecordPage(app, entry, EmpPage::Documents));
    if (!page)
        return nullptr;
    CTypedListCtrl* list = page->List();
    for (int row = 0; list && row < list->GetRowCount(); ++row)
        if (SoakDatabase::LetterDescriptions().contains(list->GetCellText(row, 0))) {
            list->SelectRow(row);
            entry.from = list->GetCellText(row, 0);
            return page;
        }
    app.CloseAllDocuments(true);
    return nullptr;
}

// The letter opened with the page's Activate, open a moment while other users may open or
// rename it, then the editing ended as the user ends it, by closing the record window. Told
// stored when the editing opened; its read-back is the row's flag once closed.
void SoakUser::OpenLetter(CKybApp& app)
{
    SoakEntry entry = NewEntry(QStringLiteral("document open"));
    const size_t thrown = SoakThrownCount();
    CEmpPage19* page = LetterPage(app, entry);
    if (!page)
        return;
    Timed(entry, [page] {
        page->OnActivate();
        return page->OpenDocument() && page->OpenDocument()->IsOpen();
    });
    if (entry.outcome == SoakEntry::Outcome::Stored) {
        QThread::msleep(std::uniform_int_distribution<unsigned>(0, 600)(m_random)); // the letter stands open
        QCoreApplication::processEvents();
    }
    // The window goes at once, as the event loop lets it go once the user has closed it: its
    // page ends the editing.
    app.CloseAllDocuments(true);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    Finish(entry, thrown);
    entry.readBack = ReadBack(QStringLiteral("SELECT [InUse] FROM [EmployeeDocuments] WHERE [empid] = %1 AND "
                                             "[Description] = '%2'")
                                  .arg(entry.empid)
                                  .arg(entry.from));
    Log(entry);
}

// The letter given its other name through the page's Properties, the options standing a moment
// while other users may open or rename it. Told stored when the page lists it by the new name.
void SoakUser::RenameLetter(CKybApp& app)
{
    SoakEntry entry = NewEntry(QStringLiteral("document rename"));
    const size_t thrown = SoakThrownCount();
    CEmpPage19* page = LetterPage(app, entry);
    if (!page)
        return;
    const QStringList names = SoakDatabase::LetterDescriptions();
    const QString renamed = names.at(entry.from == names.first() ? 1 : 0);
    const SoakOnNextModal<CDocOptionsDlg> options([&](CDocOptionsDlg* dlg) {
        SoakSetText(dlg, CDocOptionsDlg::IDC_DESCRIPTION, renamed);
        QThread::msleep(std::uniform_int_distribution<unsigned>(0, 400)(m_random)); // the options stand
        dlg->RouteCommand(IDOK);
    });
    Timed(entry, [&] {
        page->OnProperties();
        CTypedListCtrl* list = page->List();
        const int row = list->GetSelectedRow();
        return row >= 0 && list->GetCellText(row, 0) == renamed;
    });
    Finish(entry, thrown);
    entry.messages << QStringLiteral("(renamed %1 to %2)").arg(entry.from, renamed);
    if (entry.outcome == SoakEntry::Outcome::Stored)
        entry.from = renamed;
    Log(entry);
    app.CloseAllDocuments(true);
    QCoreApplication::processEvents();
}
