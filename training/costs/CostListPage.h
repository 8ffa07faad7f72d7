#pragma once

#include "RecordWindowPage.h"

class CTypedListCtrl;

// A page listing the training costs of a course or of one delegate place, with their total;
// Add and Update run the cost sheet, Delete removes the selected cost after a question.
class CCostListPage : public CRecordWindowPage
{
public:
    CCostListPage(int templateId, const QString& table, const QString& idColumn);

    enum : int
    {
        IDC_LIST = 1170,
        IDC_DELEGATE_TOTAL = 1164,
    };

    CTypedListCtrl* List() const;
    bool OnInitDialog() override;
    bool OnSetActive() override;
    void AddRow(int index, CRecordset* set, const QString& mode) override;
    virtual void ShowTotals() = 0;

    void OnAdd();
    void OnUpdate();
    void OnDelete();

protected:
    // The course and employee (0 for the course's own costs) whose costs are listed.
    virtual void Owner(long* courseId, long* empId) const = 0;
    // Shown after a change of the costs.
    virtual void CostsChanged() {}
    static QString Amount(double amount);

    double m_dListedTotal = 0; // of the rows listed

private:
    QString m_strTable;
    QString m_strIdColumn;
};
