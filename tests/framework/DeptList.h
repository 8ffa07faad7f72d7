/*
 * Wires a department list window to its table: each button handler makes a fresh DeptSet and
 * passes it, with the list control, to the CBaseList operation for that action. The base works
 * through the overrides here to write a row and to reopen the selected record, and through the
 * callback to run the dialog. Sets live only for one operation, so the rows keep no record open.
 */
#pragma once

#include "BaseList.h"
#include "DeptFixture.h"
#include "Document.h"

// A department list window as the lookup lists of the program are written on CBaseList.
class DeptList : public CBaseList
{
public:
    CTypedListCtrl* m_list = nullptr;
    static inline unsigned helpId = 243;

    DeptList()
    {
        OnCommand(IDC_ADD, [this] {
            DeptSet set;
            AddRecord(&set, m_list, [](CBaseSet* s) { return runDialog(s, QStringLiteral("ADD")); });
        });
        OnCommand(IDC_EDIT, [this] {
            DeptSet set;
            EditRecord(&set, m_list, [](CBaseSet* s) { return runDialog(s, QStringLiteral("UPDATE")); });
        });
        OnCommand(IDC_DELETE, [this] {
            DeptSet set;
            DeleteRecord(&set, m_list, QStringLiteral("Do you want to permanently delete this department ?"));
        });
    }

    // Only IDOK gives true; the dialog borrows the set for the length of the modal loop.
    static bool runDialog(CBaseSet* set, const QString& mode)
    {
        DeptDlg dlg;
        dlg.m_pSet = set;
        dlg.m_strMode = mode;
        return dlg.DoModal() == IDOK;
    }

    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, IDC_LIST, m_list); }

    void OnInitialUpdate() override
    {
        GetParentFrame()->SetWindowText(QStringLiteral("Departments"));
        GetDocument()->SetTitle(QStringLiteral("Departments"));
        // m_list is dereferenced right after this call, so DoDataExchange must have bound it by
        // then.
        CBaseList::OnInitialUpdate();
        SetHelpId(helpId);
        m_list->SetColumns(QStringLiteral("Department     ,Description      ,In Use,"));
        DeptSet set;
        FillList(QString(), &set, m_list);
        m_list->SelectRow(0);
    }

    // Mode "ADD" also writes the code cell; any other mode leaves column 0 as it was.
    void AddRow(int index, CRecordset* set, const QString& mode) override
    {
        WriteDeptRow(m_list, index, set, mode);
    }

    bool GetSelectedRecord(CRecordset* set, int* index) override
    {
        return OpenSelectedRecord(set, index, m_list,
                                  QStringLiteral("[v-dept] WHERE [v-dept].[DeptCode] = ?"));
    }
};
