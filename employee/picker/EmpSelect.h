#pragma once

#include "EmployeeTreeFill.h"
#include "EmployeeTreeModel.h"
#include "PropertyPage.h"

class CEmpSelectSheet;
class QTreeView;

// The picker's tree of every employee, under the first letters of surnames and forenames and
// by id, filled in the background on the first activation and on Refresh.
class CEmpSelect : public CPropertyPage
{
public:
    enum : int
    {
        IDD = 163,
        IDC_CURRENT = 1191,
        IDC_LEFT = 1193,
        IDC_TREE = 1072,
        IDC_STOP = 1238,
        IDC_REFRESH = 1213,
        IDC_SELECT = 1004,
        IDC_CLOSE = 1003
    };

    CEmpSelect();
    ~CEmpSelect() override;

    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnQueryCancel() override;
    void OnStop();
    void OnRefresh();
    void OnClose();
    void OnSelect();
    // Ends a running fill of this page at once (the window is going).
    void AbandonFill() { m_fill.Abandon(); }

    QTreeView* GetTree() const;
    bool IsFilling() const { return m_bFilling; }
    // The text of an employee's item under each branch.
    static QString SurnameText(const EmployeeTreeRow& row);
    static QString ForenameText(const EmployeeTreeRow& row);
    static QString IdText(const EmployeeTreeRow& row);

    CEmpSelectSheet* m_pSheet = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool StartFill();
    void AddRows(const QList<EmployeeTreeRow>& rows, int current, int left);
    void FillEnded(int current, int left, bool close, const QString& error);
    void ShowCounters(int current, int left);

    CEmployeeTreeFill m_fill;
    bool m_bFirstActivation = true;
    bool m_bFilling = false;
    CEmployeeTreeModel m_model;
};
