#pragma once

#include "Document.h"
#include "DynODBC.h"
#include "EmpOleSet.h"
#include "EmpPageServices.h"
#include "EmpSet.h"
#include "EmpSet2.h"

class CEmpView;

// The document of an employee record window: the employee's [Employee] and [Employee2] rows
// while the window is open, the window's mode and employee, the changed flag the pages set,
// and the two sets of the employee's designed fields. Its accessors give a value as the user
// now sees it on the window's pages, before it is saved.
class CEmpDoc : public CDocument
{
public:
    CEmpDoc();
    ~CEmpDoc() override;

    CEmpSet m_empSet;
    CEmpOleSet m_docSet; // the attached document whose contents are loaded, if any
    long m_nEmpID = 0;
    QString m_strMode; // "OPEN" or "NEW"
    CDynODBC m_dynSet1; // designed fields of [Employee]
    CDynODBC m_dynSet2; // designed fields of [Employee2]
    CEmpSet2 m_empSet2;

    bool IsNew() const { return m_strMode == QLatin1String("NEW"); }
    // The record window of this document; null before it joined.
    CEmpView* GetEmpView() const;

    QString GetDateEmployed() const;
    QString GetDateLeft() const;
    bool IsLeaver() const;
    QString GetDateOfBirth() const;
    double GetHolidayDays() const;
    bool IsFixedTerm() const;
    QString GetFixedTermEndDate() const;
    QString GetEmpTitle() const;
    QString GetSurname() const;
    QString GetFirstname() const;
    QString GetFullName() const;
    QString GetHomeAddress1() const;
    QString GetHomeAddress2() const;
    QString GetHomeAddress3() const;

    // The attached document on which the documents set stands: its contents (a compound
    // file of the document's items) are loaded, to be written back by CloseDocumentRow.
    // False when the set stands on no row.
    bool OpenDocumentRow();
    // Writes the loaded document back and unloads it; nothing when none is loaded.
    void CloseDocumentRow();
    bool IsDocumentRowOpen() const { return m_bDocRowOpen; }
    QByteArray& DocumentStorage() { return m_storage; }
    // Writes the loaded document into its row, the employee held; false, the row left as it
    // was and out of edit mode, when the database refused or another user deleted him.
    bool OnSaveDocument(const QString& path) override;

    // Refills the course bookings of the window's Training page, when it has one on screen.
    void RefreshCourseBookings();

    // Deletes the employee and every row about him, after asking about his diary actions, in
    // one transaction: a refusal anywhere keeps everything and is reported. With placesAsked
    // (his course places when the user was asked), a place another user has booked since, or
    // a place window opened since, refuses the delete under its hold. False when the user
    // said no or the delete was refused.
    bool DeleteEmployee(const QList<long>* placesAsked = nullptr);

    // Whether an employee reports to empid; with includeLeavers false only those still here.
    static bool HasReportees(long empid, bool includeLeavers);

    bool CanCloseFrame(CMDIChildWnd* frame) override;
    bool SaveModified() override;

    // Reads the employee's rows again: after a refused delete (the rollback brought rows
    // back), or after another screen changed them, so that the next save is not taken for
    // another user's change.
    void ReloadRows();

private:
    bool m_bDocRowOpen = false;
    QByteArray m_storage;
    // The value as a page of the window shows it; invalid when no built page shows it.
    QVariant PageValue(EmpValue value) const;
    QString PageText(EmpValue value, const QString& stored) const;
};

// The active window's employee document; null when the active window is not an employee
// record window.
CEmpDoc* GetActiveEmpDoc();
// The document of the employee record window that holds widget (a page); the active one
// when no such window holds it (a record dialog). A page writes into its own window's
// record even when another window is active, as when the program closes them all.
CEmpDoc* EmpDocOf(const QWidget* widget);
