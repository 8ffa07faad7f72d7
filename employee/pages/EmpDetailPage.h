#pragma once

#include "DynBasePage.h"
#include "EmpPageServices.h"
#include "EmpPageTable.h"

#include <QScopedValueRollback>

#include <functional>
#include <initializer_list>

class CEmpDoc;

// A page of the employee record window that edits columns of the employee's own rows. Its
// fields set the record's changed flag when the user changes them (loading them does not);
// it fills its lookup lists, runs the date picker for its date fields and makes itself
// read-only when its right is 2 for an existing employee.
class CEmpDetailPage : public CDynBasePage, public CEmpPageServices
{

public:
    CEmpDetailPage(int templateId, EmpPage page, QWidget* parent = nullptr);

    // Runs the page's exchange; loading does not count as a change.
    void DoDataExchange(CDataExchange* pDX) final;

protected:
    virtual void Exchange(CDataExchange* pDX) = 0;

    CEmpDoc* Doc() const;
    bool IsNewEmployee() const;
    // The user's right for this page: 0 without a profile.
    int Right() const;
    // Every control read-only when the right is 2 and the employee exists.
    void ApplyReadOnlyRight();

    // Text changes of edits and selection changes of lists call MarkChanged (buttons and
    // check boxes are commands, handled by each page).
    void WatchChanges(std::initializer_list<int> ids);
    // Sets the document's changed flag once the page has been initialised.
    virtual void MarkChanged();
    // The combo filled from the code list's table, its choice stored in the employee's column.
    void FillLookup(int id, const QString& table, const QString& column);
    // The "..." button beside a date field opens the date picker on it; after runs once it
    // has closed.
    void AddCalendar(int button, int edit, std::function<void()> after = {});
    void SetMask(int edit, int maskStringId);
    // An edit that may be typed into only while its check box is ticked.
    void EnableWithCheck(int check, std::initializer_list<int> edits, std::initializer_list<int> others = {});
    bool IsLoading() const { return m_bLoading; }
    // While the returned scope lives, what the program puts into the controls is no change.
    [[nodiscard]] QScopedValueRollback<bool> LoadingScope() { return QScopedValueRollback<bool>(m_bLoading, true); }

private:
    EmpPage m_page;
    bool m_bLoading = false;
};
