#pragma once

#include "ReportView.h"

class QListWidget;

// "Phone List by Dept/Loc": the employees of the ticked departments or locations, grouped
// by them, with id, name, extension and mobile; between groups nothing, an empty line or a
// new page. A group's label shows on its first row; later rows carry it hidden, for the
// export.
class CRepPhoneDeptLoc : public CReportView
{
    Q_OBJECT
public:
    explicit CRepPhoneDeptLoc(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 287,
        IDC_DEPARTMENTS = 1364,
        IDC_LOCATIONS = 1365,
        IDC_BY_DEPARTMENTS = 1368,
        IDC_BY_LOCATIONS = 1369,
        IDC_SORT_BY_ID = 1392,
        IDC_SORT_BY_NAME = 1393,
        IDC_WITHOUT_EXTENSION = 1394,
        IDC_NO_BREAKS = 1395,
        IDC_LINE_BREAKS = 1396,
        IDC_PAGE_BREAKS = 1397
    };

    int m_nGrouping = 0; // 0 by departments, 1 by locations
    int m_nSort = 0;     // 0 by employee id, 1 by name
    int m_nBreaks = 0;   // 0 none, 1 an empty line, 2 a new page
    int m_nWithoutExtension = 0;

    void DoDataExchange(CDataExchange* pDX) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

    // The statement of the employees the ticked codes select.
    QString EmployeesSql() const;

protected:
    void InitCriteria() override;

private:
    void OnGrouping();
    QListWidget* GroupList() const;
    void WritePhoneList(CDC* pDC, CPrintInfo* pInfo);
};
