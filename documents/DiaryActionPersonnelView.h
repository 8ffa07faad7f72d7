#pragma once

#include <QMap>
#include <QPoint>
#include <QRect>

#include "BaseView.h"
#include "Dialog.h"
#include "DiaryActionPersonnelSet.h"

#include <QDate>
#include <QList>
#include <memory>

class CTypedListCtrl;

// "Reassign Action": the user the selected actions go to. The current assignee is empty
// when several actions are selected; every user is offered then.
class CReassignActionDlg : public CDialog
{
    Q_OBJECT
public:
    CReassignActionDlg(const QString& currentUser, QWidget* parent = nullptr);
    static constexpr int IDD = 523;
    enum : int
    {
        IDC_CURRENT = 1030,
        IDC_NEW_USER = 1031
    };
    QString m_strNewUser;
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    QString m_strCurrentUser;
};

// The personnel action diary window: the actions of the current filter in the current
// order, added, edited, deleted, reassigned, opened at their employees and printed.
class CDiaryActionPersonnelView : public CBaseView
{
    Q_OBJECT
public:
    explicit CDiaryActionPersonnelView(QWidget* parent = nullptr);
    ~CDiaryActionPersonnelView() override;

    static constexpr int IDD = 145;
    enum : int
    {
        IDC_LIST = 1170,
        IDC_PRINT = 1,
        IDC_FILTER = 1016,
        IDC_REASSIGN = 1015,
        IDC_ADD = 1001,
        IDC_EDIT = 1013,
        IDC_DELETE = 1002,
        IDC_SELECT = 1004,
        IDC_EXIT = 1003,
        IDC_OPEN_EMPLOYEES = 1064
    };
    static constexpr int kMaxRows = 1000;
    static constexpr int kMaxRecordsOpened = 10;

    // The filter and sort (the window's values at opening, then the filter sheet's).
    QString m_strUserFilter;
    QString m_strActionFilter;
    long m_nEmpFilter = 0;
    bool m_bIncludeClosed = false;
    bool m_bIncludeOverdue = true;
    QString m_strStartDate; // "yyyy-mm-dd" or empty
    QString m_strEndDate;
    int m_nDateOption = 3;
    int m_nDays = 7;
    int m_nSortColumn = 0;
    bool m_bAscending = true;

    void OnInitialUpdate() override;
    CRecordset* OnGetRecordset() override;
    void DoDataExchange(CDataExchange*) override {}

    // The table and condition of the current filter and sort, today being the given day, with
    // the values of its ? markers put on values; only the diaries the user may read now.
    QString BuildFilterSQL(std::vector<QVariant>& values, const QDate& today = QDate::currentDate()) const;
    void FillList();
    void UpdateButtons();
    CTypedListCtrl* GetList() const;
    // A heading clicked: ascending for a new column, the other way for the same one again.
    void OnColumnClick(int column);

    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnReassign();
    void OnSelectEmployees();
    void OnFilter();

    // The report's lines for the current list (without pagination), as PrintDiary writes
    // them; the notes are read afresh for each row.
    static QStringList CutNotes(const QString& notes);

    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    bool OnPreparePrinting(CPrintInfo* pInfo) override;

protected:
    // The list grows with the window from its designed margins (never below its designed
    // size); the buttons follow 9 pixels below it, Exit's right edge on the list's.
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetRowCells(int row, const CDiaryActionPersonnelSet& set, bool withEmployee);
    QList<int> SelectedRows() const;
    QString RowCondition(int row) const;
    bool WriteRows(const QList<int>& rows, const QString& statement,
                   const std::vector<QVariant>& statementValues = {});
    QString CriteriaLines() const;
    void PrintDiary(CDC* pDC, CPrintInfo* pInfo);

    std::unique_ptr<CDiaryActionPersonnelSet> m_pActionSet;
    QList<long> m_rowIds; // the ActionID of each row, in list order
    QList<long> m_rowEmployees; // the employee of each row's action as read, 0 for none
    QRect m_designedList;           // the list as the form places it
    QMap<int, QPoint> m_designedButtons;
};
