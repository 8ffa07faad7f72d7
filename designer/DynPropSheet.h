#pragma once

#include "PropertySheet.h"

#include <QString>

class CDynPropPage1;
class CDynPropPage2;
struct DynControlRecord;

// "Control Properties" of the selected designed control: the "General" page and, for a
// user-added edit or combo box, the "Database Fields" page. It edits the record in place,
// and only OK stores into it.
class CDynPropSheet : public CPropertySheet
{
    Q_OBJECT

public:
    CDynPropSheet(const QString& caption, QWidget* parent);
    ~CDynPropSheet() override;

    // Template controls and user-added labels and group boxes cannot be bound.
    void SetTemplateControl(bool templateControl) { m_bTemplateControl = templateControl; }
    bool HasFieldsPage() const;

    // Adds the pages the record's control has; called by DoModal, or before Create.
    void AddPages();
    int DoModal();

    CDynPropPage1* Page1() const { return m_pPage1; }
    CDynPropPage2* Page2() const { return m_pPage2; }

    DynControlRecord* m_pRecord = nullptr;
    QString m_strSQL1;
    QString m_strSQL2;

private:
    bool m_bTemplateControl = false;
    bool m_bPagesAdded = false;
    CDynPropPage1* m_pPage1;
    CDynPropPage2* m_pPage2;
};
