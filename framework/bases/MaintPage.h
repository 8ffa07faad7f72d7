#pragma once

#include "PropertyPage.h"

class CBaseSet;

// A page of a maintenance sheet: one part of the record that the sheet edits. The sheet
// loads every page, built or not, so a page keeps what it loads in its members and shows
// them from its data exchange when it is built.
class CMaintPage : public CPropertyPage
{
    Q_OBJECT
public:
    explicit CMaintPage(int templateId, QWidget* parent = nullptr);

    // After the sheet committed the record.
    virtual void OnRecordSaved();
    // false loads the members from the set; true validates and stores them into the set,
    // false refusing (after showing why).
    virtual bool TransferRecord(bool save, CBaseSet* set);
    // After every page loaded the record ("UPDATE" only).
    virtual void OnRecordLoaded();
    // First step of the sheet's initialisation.
    virtual void InitPage();
};
