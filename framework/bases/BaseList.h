#pragma once

#include "CommandHelpTarget.h"
#include "ListServices.h"
#include "RecordView.h"

// The base of the list windows (the lookup-table lists and others): a typed list filled
// from the member's recordset, with Add (1001), Edit (1064) and Delete (1002) run by the
// member's routines and Close (2) closing the window. Form 242 is the usual form.
//
// A member sets its help id, the list's columns and fills it in its initial update, after
// CBaseList::OnInitialUpdate; it writes rows in AddRow and finds the selected record in
// GetSelectedRecord (usually through OpenSelectedRecord). A double-click on the list is Edit.
class CBaseList : public CRecordView, public CListServices, public CCommandHelpTarget
{
public:
    explicit CBaseList(int templateId = kListForm, QWidget* parent = nullptr);

    enum : int
    {
        kListForm = 242,
        IDC_LIST = 1170,
        IDC_ADD = 1001,
        IDC_EDIT = 1064,
        IDC_DELETE = 1002,
    };

    // No automatic exchange: members exchange their list control themselves.
    void DoDataExchange(CDataExchange* pDX) override;
    // Sizes the frame to the form, PrepareList, then the form's initial update.
    void OnInitialUpdate() override;
    // Hook before the form's initial update; the result is not used.
    virtual int PrepareList();

    // Edit and Delete are enabled exactly when the list has rows.
    void UpdateButtons(CTypedListCtrl* list) override;

    // HID_BASE_RESOURCE + the help id, or an explicit context unchanged.
    bool OnCommandHelp(unsigned context) override;
    unsigned OnHelpHitTest() const;
};
