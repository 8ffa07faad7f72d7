#pragma once

#include "PropertyPage.h"

class CDynPropSheet;

// The "General" page of the control properties: label text, mask, multi-line, list items,
// visible, data type and tab order, as far as the selected control has them. Texts longer
// than the record can hold are refused on OK.
class CDynPropPage1 : public CPropertyPage
{

public:
    explicit CDynPropPage1(CDynPropSheet* sheet);

    bool OnInitDialog() override;
    // Stores the page's values, checked when the page was left, into the record.
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CDynPropSheet* m_pSheet;
    QString m_strLabel;
    QString m_strMask;
    int m_nHidden1 = 0;
    int m_nHidden2 = 0;
    QString m_strItems;
    int m_bMultiLine = 0;
    int m_bVisible = 1;
    int m_bChar = 1;
    int m_bDate = 0;
    int m_bDecimal = 0;
    int m_nTabOrder = 0;
};
