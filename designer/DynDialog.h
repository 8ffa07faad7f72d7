#pragma once

#include "BaseMaintDlg.h"
#include "DynDesigner.h"

#include <memory>

// A record dialog with designed fields: the base of the employee-detail record dialogs. The
// window's layout is read when the dialog is constructed and written when design mode ends;
// while designing, its designed controls are moved, resized, added, deleted and given
// properties with the mouse. A derived dialog sets its first SQL text ("select * from " and
// its table), opens the first set on its record and ends its data exchange with
// UpdateDesignedFields or ExchangeDesignedFields.
class CDynDialog : public CBaseMaintDlg
{
    Q_OBJECT

public:
    explicit CDynDialog(int templateId, QWidget* parent = nullptr);
    ~CDynDialog() override;

    void LoadUserDefControls(int dialogId) { m_pDesigner->LoadUserDefControls(dialogId); }
    bool SaveUserDefControls() { return m_pDesigner->SaveUserDefControls(); }
    void RefreshDesignedControls() { m_pDesigner->RefreshDesignedControls(); }
    bool UpdateDesignedFields(bool saveAndValidate)
    {
        return m_pDesigner->UpdateDesignedFields(saveAndValidate);
    }
    void ExchangeDesignedFields(CDataExchange* pDX) { m_pDesigner->ExchangeDesignedFields(pDX, false); }

    bool OnInitDialog() override;

    // A right click that the designer does not take.
    virtual void OnRightClickOutsideDesign() {}
    // Reloads the dialog's own fields after the designed controls were shown again.
    virtual void ReloadAfterDesign() {}

    CDynDesigner& Designer() const { return *m_pDesigner; }

private:
    std::unique_ptr<CDynDesigner> m_pDesigner;
};
