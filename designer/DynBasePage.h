#pragma once

#include "BasePage.h"
#include "DynDesigner.h"

#include <memory>

// A page with designed fields: the base of the employee record window's detail pages. It
// designs as CDynDialog does; its design-mode handling takes the place of the list page's. The employee
// record window gives it the two SQL texts and its own two open sets of the employee (SetOwnerSets); the
// page's exchange then reads and writes the designed fields there.
class CDynBasePage : public CBasePage
{

public:
    explicit CDynBasePage(int templateId, QWidget* parent = nullptr);
    ~CDynBasePage() override;

    bool OnInitDialog() override;

    // The designer part of constructing a page: grid and first free id (the stored layout
    // is read as the page is made).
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
    // The save direction's checks of the designed fields alone, before the save writes.
    bool CheckDesignedFields() { return m_pDesigner->CheckDesignedFields(); }
    void NoteDesignedFieldsStored() { m_pDesigner->NoteFieldsStored(); }
    // The owner's sets have just been read for another record (or first): the fields show it.
    bool ReadDesignedFields() { return m_pDesigner->ReadRecordFields(true); }
    void SetOwnerSets(const QString& sql1, CDynODBC* set1, const QString& sql2, CDynODBC* set2);

    virtual void OnRightClickOutsideDesign() {}
    virtual void ReloadAfterDesign() {}

    CDynDesigner& Designer() const { return *m_pDesigner; }

private:
    static constexpr int kDesignedMargin = 7;
    std::unique_ptr<CDynDesigner> m_pDesigner;
};
