#pragma once

#include "ListServices.h"
#include "PropertyPage.h"

#include <QPointer>
#include <QString>

class CDialog;
class CDocument;
class CVRApplicant;
class CVRVacancy;

// The base of the pages of the record windows (employee, course, delegate place, applicant,
// vacancy): the list services of CBaseList, a read-only mode (Add and Delete disabled, Edit
// reading "V&iew..."), the designer's button in place of the list buttons while the screen
// designer is on, wizard buttons for the sheet, and the hooks through which the record
// window moves data between its pages and records.
class CBasePage : public CPropertyPage, public CListServices
{
public:
    explicit CBasePage(int templateId, QWidget* parent = nullptr);

    enum : int
    {
        IDC_ADD = 1001,
        IDC_EDIT = 1064,
        IDC_DELETE = 1002,
        IDC_DESIGNER = 1280,
        ID_FILE_SAVE = 32796,
        IDS_NOTES = 349,
        IDS_BENEFIT = 350,
    };
    // Messages of the screen designer.
    static constexpr int kDesignModeChanged = 100; // WM_USER+100
    static constexpr int kShowGrid = 376;          // WM_USER+376

    QPointer<CDialog> m_pDesignDlg; // the record dialog opened for layout design
    bool m_bDesignable = true;      // false: the designer's mode message is ignored
    bool m_bInitialised = false;    // set by derived pages at the end of their initialisation
    QString m_strMode;

    // Only ever turns read-only on.
    virtual void SetReadOnly();
    // Design mode shows the designer button (1280) in place of Add, Edit and Delete.
    virtual void SetDesignMode(bool design);
    void UpdateButtons(CTypedListCtrl* list) override;
    // A detail page copies its members into the record its window edits.
    virtual void PageToRecord();
    // A detail page loads its members from the record of its window's document.
    virtual void RecordToPage(CDocument* document);
    // An applicant becoming an employee: the page takes what it shows from the applicant's
    // and the vacancy's records.
    virtual void CopyFromApplicant(const CVRApplicant& applicant, const CVRVacancy& vacancy);

    bool IsReadOnly() const { return m_bReadOnly; }
    static QString FormatCurrency(double amount);

    // Nothing while the screen designer is on.
    void EditRecord(CBaseSet* set, CTypedListCtrl* list, const RecordRoutine& edit);
    // Deletes the selected record and, when the personnel diary holds actions linked to it
    // and the user agrees (asked before anything is deleted), those actions with it.
    void DeleteRecordWithActions(CBaseSet* set, CTypedListCtrl* list, const QString& question,
                                 int categoryId);
    // The page's rows as its showing reads them.
    void ReadAgain(CTypedListCtrl* list) override;

    bool OnInitDialog() override;
    bool OnSetActive() override;
    // The record window saves (File Save); the sheet stays open.
    bool OnWizardFinish() override;
    // Escape closes the employee record window through its normal close.
    bool OnQueryCancel() override;

protected:
    bool event(QEvent* event) override;
    // The note id of the notes set's current record (the notes page answers it).
    virtual long GetRecordNoteId(CRecordset* set);

private:
    bool m_bReadOnly = false;
};
