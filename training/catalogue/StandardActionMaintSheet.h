#pragma once

#include "MaintPage.h"
#include "MaintSheet.h"

#include <QList>
#include <QStringList>
#include <memory>

class CDatabase;
class CStandardActionMaintSheet;
class CTypedListCtrl;

// One standard action as the sheet's pages hold it. Rows added in the sheet and not yet
// written carry negative ids of their page.
class CStandardAction
{
public:
    long m_nID = 0;
    QString m_strCourseCode;
    QString m_strAction;
    long m_nDays = 0; // signed: negative before the course
    QString m_strEventType;
};

// The course-level standard actions of the sheet's course. Add, Update and Delete change
// only the rows and a log of the changes; the sheet's OK writes the log in its order,
// inside the sheet's transaction, and Cancel drops it.
class CStandardActionCoursePage : public CMaintPage
{
public:
    CStandardActionCoursePage();

    enum : int
    {
        IDD = 404,
        IDC_LIST = 1170,
        IDC_ADD = 1001,
        IDC_UPDATE = 1064,
        IDC_DELETE = 1002,
    };

    CStandardActionMaintSheet* m_pSheet = nullptr;

    CTypedListCtrl* GetListCtrl() const { return m_pList; }
    const QList<CStandardAction>& Rows() const { return m_rows; }
    bool HasChanges() const { return !m_logWords.isEmpty(); }

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool TransferRecord(bool save, CBaseSet* set) override;

    void OnAdd();
    void OnUpdate();
    void OnDelete();

protected:
    // What tells the two levels apart: the table, its key and the words that name the level.
    struct Level
    {
        bool courseLevel;
        QString table;    // bracketed
        QString idColumn; // bracketed
        QString duplicateQuestion;
        QString title;
    };
    explicit CStandardActionCoursePage(const Level& level);

    virtual std::unique_ptr<CBaseSet> MakeSet() const;
    virtual CStandardAction ReadRow(CBaseSet& set) const;
    virtual void WriteRow(CBaseSet& set, const CStandardAction& action) const;

private:
    void ShowRows();
    void ShowRow(int row, const CStandardAction& action);
    void EnableButtons();
    bool RunDialog(CStandardAction& action, bool locked);
    bool WriteChange(CDatabase& db, const QString& word, const CStandardAction& action) const;

    Level m_level;
    CTypedListCtrl* m_pList = nullptr;
    QList<CStandardAction> m_rows;      // in list order
    QStringList m_logWords;             // "ADD", "UPDATE", "DELETE"
    QList<CStandardAction> m_logValues; // in step with the words
    long m_nNextTemporaryId = -1;
};

// The delegate-level standard actions: the course-level page on the delegate table.
class CStandardActionDelegatePage : public CStandardActionCoursePage
{
public:
    CStandardActionDelegatePage();

protected:
    std::unique_ptr<CBaseSet> MakeSet() const override;
    CStandardAction ReadRow(CBaseSet& set) const override;
    void WriteRow(CBaseSet& set, const CStandardAction& action) const override;
};

// The standard actions of one standard course, course level and delegate level. The sheet
// stands on the course's row, which it leaves as it is.
class CStandardActionMaintSheet : public CMaintSheet
{
    Q_OBJECT
public:
    explicit CStandardActionMaintSheet(QWidget* parent = nullptr);

    CStandardActionCoursePage m_coursePage;
    CStandardActionDelegatePage m_delegatePage;
    QString m_strCourseCode;
    QString m_strDescription;

    // Changes made are dropped only when the user agrees.
    void OnCancel() override;
};
