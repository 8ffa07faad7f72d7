#pragma once

#include "MaintPage.h"

// A Notes page of a maintenance sheet: one multi-line edit (1084) of free text, kept where
// the record's set holds its notes (the page's Notes).
class CNotesMaintPage : public CMaintPage
{
public:
    explicit CNotesMaintPage(int templateId);

    enum : int
    {
        IDC_NOTES = 1084,
    };

    QString m_strNotes;

    void DoDataExchange(CDataExchange* pDX) override;
    bool TransferRecord(bool save, CBaseSet* set) override;

protected:
    virtual QString& Notes(CBaseSet* set) const = 0;
};
