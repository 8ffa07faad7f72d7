#pragma once

#include "BasePage.h"
#include "HistoryRecordDlg.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <vector>
#include <memory>

class CBaseSet;
class CTypedListCtrl;

// A list page of an employee's history rows on the shared list form: the rows newest
// first, read again each time the tab is shown, and Add, Update and Delete through the
// record's dialog, each command on a set of its own. A derived page declares its tab
// title, headings, delete question and diary category, makes its set and its dialog, and
// writes and finds a row (AddRow, GetSelectedRecord).
class CHistoryPage : public CBasePage
{
public:
    // fillSql: the employee's rows in the list's order, %1 the employee's id.
    CHistoryPage(int titleId, const QString& headings, const QString& fillSql, const QString& deleteQuestion,
                 int diaryCategory);

    enum : int
    {
        IDD = 148,
        IDC_LIST = 1170,
    };

    CTypedListCtrl* List() const;

    bool OnInitDialog() override;
    bool OnSetActive() override;

    void OnAdd();
    void OnUpdate();
    void OnDelete();
    void OnDesigner();
    long HeldEmployee() const override { return EmpId(); }

protected:
    virtual std::unique_ptr<CBaseSet> MakeSet() const = 0;
    virtual bool AddRecordOf(CBaseSet* set) = 0;
    virtual bool EditRecordOf(CBaseSet* set) = 0;
    // A dialog of the record, made for the screen designer.
    virtual CHistoryRecordDlg* MakeDialog() = 0;
    // The whole list is read again after an add (the rows depend on each other).
    virtual bool RefillAfterAdd() const { return false; }

    // The selected row (after "Please select a line." when none) and the set opened on the
    // employee's row that condition gives for it; values gives the values of the condition's
    // ? markers for the row (its typed codes, bound rather than put in the statement).
    bool OpenSelected(CRecordset* set, int* index, const QString& table,
                      const std::function<QString(int row)>& condition,
                      const std::function<std::vector<QVariant>(int row)>& values = {});
    // A date cell as the list shows it (day/month/year) as an SQL date.
    static QString ShownDateToSql(const QString& shown);
    // The employee of the page's own window.
    long EmpId() const;

private:
    QString m_strHeadings;
    QString m_strFillSql;
    QString m_strDeleteQuestion;
    int m_nDiaryCategory;
};

// A history page of one set and one record dialog.
template <class Set, class Dialog> class CHistoryPageOf : public CHistoryPage
{
public:
    using CHistoryPage::CHistoryPage;

protected:
    std::unique_ptr<CBaseSet> MakeSet() const override { return std::make_unique<Set>(); }
    bool AddRecordOf(CBaseSet* set) override
    {
        return RunRecordDialog<Dialog>(static_cast<Set*>(set), "ADD");
    }
    bool EditRecordOf(CBaseSet* set) override
    {
        return RunRecordDialog<Dialog>(static_cast<Set*>(set), "UPDATE");
    }
    CHistoryRecordDlg* MakeDialog() override { return new Dialog; }
};
