#pragma once

#include "RecordWindowPage.h"

class CTypedListCtrl;

// A page listing the actions of a course or of one delegate place; Add and Update run the
// action sheet (Add refused on a cancelled course), Delete removes the selected action after
// a question.
class CActionListPage : public CRecordWindowPage
{
public:
    CActionListPage(int templateId, const QString& table, const QString& idColumn, const QString& actionColumn,
                    const QString& headings, const QString& deleteQuestion);

    enum : int
    {
        IDC_LIST = 1170,
    };

    CTypedListCtrl* List() const;
    bool OnInitDialog() override;
    bool OnSetActive() override;
    void AddRow(int index, CRecordset* set, const QString& mode) override;

    void OnAdd();
    void OnUpdate();
    void OnDelete();

protected:
    // The course and employee (0 for the course's own actions) whose actions are listed, and
    // the course's status.
    virtual void Owner(long* courseId, long* empId, QString* courseStatus) const = 0;

private:
    QString m_strTable;
    QString m_strIdColumn;
    QString m_strActionColumn;
    QString m_strHeadings;
    QString m_strDeleteQuestion;
};
