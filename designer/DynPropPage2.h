#pragma once

#include "PropertyPage.h"

class CDynPropSheet;
class CTypedListCtrl;

// The "Database Fields" page of the control properties: the columns of the window's first
// and second queries, numbered on from 0 across both, of which the control is bound to the
// selected one (0: not bound). Columns that hold passwords are not listed.
class CDynPropPage2 : public CPropertyPage
{

public:
    explicit CDynPropPage2(CDynPropSheet* sheet);

    bool OnInitDialog() override;
    void OnOK() override;

    CTypedListCtrl* List() const;

    CDynPropSheet* m_pSheet;

private:
    // Lists the columns of one query numbered from first; returns the next number, or -1 when
    // the query could not be read (the database's text has been shown).
    int listColumns(const QString& sql, int first);

    bool m_bColumnsRead = false; // false keeps the control's binding: there was nothing to pick
};
