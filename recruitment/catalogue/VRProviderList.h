#pragma once

#include "CommandHelpTarget.h"
#include "FormView.h"

class CTypedListCtrl;
class CVRProvider;

// Tables, Recruitment, Advertising Provider: the providers in name order, each added,
// updated and deleted through the recruitment rules once its sheet has closed with OK.
class CVRProviderList : public CFormView, public CCommandHelpTarget
{
    Q_OBJECT
public:
    explicit CVRProviderList(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 242,
        IDC_LIST = 1170,
        IDC_ADD = 1001,
        IDC_UPDATE = 1064,
        IDC_DELETE = 1002,
        kHelpContext = 0x20000 + 388,
    };

    void OnInitialUpdate() override;
    bool OnCommandHelp(unsigned context) override;

    void AddRow(int row, const CVRProvider& provider, const QString& mode);
    // The selected provider's name and row; false after "Please select a line.".
    bool GetSelectedProvider(QString& name, int& row);

    void OnAdd();
    void OnEdit();
    void OnDelete();

    CTypedListCtrl* GetListCtrl() const { return m_list; }

private:
    CTypedListCtrl* m_list = nullptr;
};
