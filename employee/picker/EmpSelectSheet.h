#pragma once

#include "EmpSelect.h"
#include "PropertySheetEX.h"
#include "SearchEmployee.h"
#include "UpdateWizardEmpListPage.h"
#include "UpdateWizardInstructionsPage.h"

#include <QList>

class CEmpSet;
class CKybDoc;
class CView;

// The employee picker: the search page and the tree of every employee. It sits in the
// employee selector's window (opening the chosen employee's record or holiday card), in
// the update wizards (in place of the tree: the instructions and the list of employees to
// update), or runs modally to answer one employee's id.
class CEmpSelectSheet : public CPropertySheetEX
{
    Q_OBJECT
public:
    explicit CEmpSelectSheet(const QString& caption, QWidget* parent = nullptr, int selectPage = 0);
    ~CEmpSelectSheet() override;

    // The wizard's pages: instructions, search and the employee list.
    void SetWizardPages();
    bool OnInitDialog() override;

    // The document of the selector view that holds the sheet; null when modal.
    CKybDoc* GetHostDocument() const;
    CView* GetHostView() const;
    // The mode of the holding selector ("OPEN" or "HOLIDAY"); empty when there is none.
    QString GetMode() const;
    // Closes the picker: a modal one ends with Cancel, an embedded one closes its window.
    void CloseWindow();
    // The pages' Close: while this picker's tree fills, the fill is asked to stop and close it
    // when it has stopped; otherwise the picker closes now.
    void OnCloseButton();
    // The same once the events queued now have been handled (a page's cancel runs first).
    void PostCloseWindow();
    // A wizard holds the user's choice from the first employee added until its update has
    // run; while it does, closing the window in any way asks before dropping it.
    void SetChoiceHeld(bool held);
    void OnCancel() override;

    // Reads the employee afresh and acts on the choice: a modal picker ends with it (true),
    // otherwise the record window or holiday card opens.
    bool Choose(long empid, bool named);

    // Reads one employee afresh; false (with the employee's "no longer available" message,
    // which names the id when named is set) when there is no such employee now.
    static bool ReadEmployee(long empid, CEmpSet& employee, bool named);
    // Whether the logged-in user may not act on the employee: level below the user's, or
    // outside the user's department/location access.
    static bool IsOutsideUser(const CEmpSet& employee);
    // Opens the employee's record window or holiday card, by the mode of the holding
    // selector; the holiday card refuses a restricted employee with its message.
    void ActOnEmployee(const CEmpSet& employee, bool named);

    CSearchEmployee m_searchPage;
    CEmpSelect m_treePage;
    CUpdateWizardEmpListPage m_empListPage;
    CUpdateWizardInstructionsPage m_instructionsPage;

    QList<qint32> m_empIds; // employees chosen in a wizard, handed from page to page
    bool m_bModal = false;
    QString m_strResult; // the chosen employee's id, when a modal picker ends with OK
    bool m_bUpdateWizard = false; // the search page adds to m_empIds
    int m_nActivePage = 0;
    int m_nReportMode = 0; // 0 wizard's own, 1 employee list, 2 search results, 3 nothing

protected:
    void reject() override;
};

// A wizard page's arrival: the sheet's buttons for the page's place and the window's title
// "<document title> - Page n of m".
void UpdateSheetTitleAndButtons(CEmpSelectSheet* sheet);

// Runs the modal picker "Employee Lookup"; the chosen employee's id, 0 when none was chosen.
long LookUpEmployeeId(QWidget* parent = nullptr);
