#pragma once

#include "CommandHelpTarget.h"
#include "FormView.h"

class CTypedListCtrl;

// The read-only diaries of training (the course diary, the course and delegate action
// diaries): a list filled once when the window opens, Select (or a double-click) opening the
// chosen row's course or place, and Close. A diary declares its caption, help context and
// columns, fills the list and says what Select opens.
class CDiaryListView : public CFormView, public CCommandHelpTarget
{
public:
    enum : int
    {
        IDC_LIST = 1170,
        IDC_SELECT = 1064,
        IDC_CLOSE = 1003,
    };

    CDiaryListView(int templateId, unsigned helpId, QWidget* parent);

    CTypedListCtrl* GetList() const;
    // The selected row, -1 when none.
    int GetSelectedIndex() const { return m_nSelected; }

    void OnInitialUpdate() override;
    void DoDataExchange(CDataExchange*) override {}
    bool OnCommandHelp(unsigned context) override;
    void OnSelect();

protected:
    virtual QString Caption() const = 0;
    virtual QString Headings() const = 0;
    // Writes the rows (row data: the course's id).
    virtual void Fill(CTypedListCtrl* list) = 0;
    // Opens what the selected row names.
    virtual void Open(int row) = 0;

private:
    unsigned m_nHelpId;
    int m_nSelected = -1;
};
