#pragma once

#include "DynDesigner.h"
#include "TemplateWnd.h"

#include <QWidget>
#include <memory>

// A page with designed fields: the base of the employee record window's detail pages. It
// designs as CDynDialog does. The employee record window gives it the two SQL texts and its
// own two open sets of the employee (SetOwnerSets); the page's exchange then reads and
// writes the designed fields there.
class CDynBasePage : public QWidget, public CTemplateWnd
{
    Q_OBJECT

public:
    explicit CDynBasePage(int templateId, QWidget* parent = nullptr);
    ~CDynBasePage() override;

    // Builds the page's controls once and initialises it.
    void Create();
    virtual bool OnInitDialog();

    // The designer part of constructing a page: grid, first free id, the stored layout.
    void InitDesign();
    void LoadUserDefControls(int dialogId) { m_pDesigner->LoadUserDefControls(dialogId); }
    bool SaveUserDefControls() { return m_pDesigner->SaveUserDefControls(); }
    void RefreshDesignedControls() { m_pDesigner->RefreshDesignedControls(); }
    void ExchangeDesignedFields(CDataExchange* pDX, bool useOwnerSets)
    {
        m_pDesigner->ExchangeDesignedFields(pDX, useOwnerSets);
    }
    bool UpdateDesignedFields(bool saveAndValidate, bool useOwnerSets)
    {
        return m_pDesigner->UpdateDesignedFields(saveAndValidate, useOwnerSets);
    }
    void SetOwnerSets(const QString& sql1, CDynODBC* set1, const QString& sql2, CDynODBC* set2);

    virtual void OnRightClickOutsideDesign() {}
    virtual void ReloadAfterDesign() {}

    CDynDesigner& Designer() const { return *m_pDesigner; }

private:
    std::unique_ptr<CDynDesigner> m_pDesigner;
};
