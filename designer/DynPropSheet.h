#pragma once

#include <QDialog>
#include <QString>

class CDynPropPage1;
class CDynPropPage2;
class QTabWidget;
struct DynControlRecord;

// "Control Properties" of the selected designed control: the "General" page and, for a
// user-added edit or combo box, the "Database Fields" page. It edits the record in place,
// and only OK stores into it.
class CDynPropSheet : public QDialog
{
    Q_OBJECT

public:
    CDynPropSheet(const QString& caption, QWidget* parent);
    ~CDynPropSheet() override;

    // Template controls and user-added labels and group boxes cannot be bound.
    void SetTemplateControl(bool templateControl) { m_bTemplateControl = templateControl; }
    bool HasFieldsPage() const;

    // Builds the pages for the record and runs the sheet; IDOK or IDCANCEL.
    int DoModal();
    // Builds the pages without running (tests drive the sheet through OnOK).
    void Prepare();
    // Stores every page; false (the sheet stays) when a page refused its values.
    bool OnOK();

    CDynPropPage1* Page1() const { return m_pPage1; }
    CDynPropPage2* Page2() const { return m_pPage2; }

    DynControlRecord* m_pRecord = nullptr;
    QString m_strSQL1;
    QString m_strSQL2;

    void accept() override;

private:
    bool m_bTemplateControl = false;
    bool m_bPrepared = false;
    QTabWidget* m_pTabs;
    CDynPropPage1* m_pPage1;
    CDynPropPage2* m_pPage2;
};
