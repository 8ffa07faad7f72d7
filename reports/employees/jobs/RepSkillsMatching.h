#pragma once

#include "ReportView.h"

#include <QList>

// One skill the user asks for: a qualification code, a subject code and a grade, each as
// chosen ("<<ALL>>" any; for the grade "<<BLANK>>" none).
struct SkillCriterion
{
    QString qualification;
    QString subject;
    QString grade;
    bool operator==(const SkillCriterion&) const = default;
};

// "Skills Matching Report": the employees whose qualifications match a list of skills, all
// of them or at least one, within a department and location; each with all his
// qualifications, and the number of employees found.
class CRepSkillsMatching : public CReportView
{
    Q_OBJECT
public:
    explicit CRepSkillsMatching(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 344,
        IDC_AND_OR = 1499,
        IDC_QUALIFICATION = 1494,
        IDC_SUBJECT = 1495,
        IDC_GRADE = 1493,
        IDC_CRITERIA = 1170,
        IDC_ADD = 1001,
        IDC_REMOVE = 4
    };

    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

    // The condition on [e-qualifications] that picks the rows of the employees who hold
    // every skill (all) or at least one: an employee holds a skill when one of his rows
    // matches its codes and grade. Codes and grades go in escaped.
    static QString SkillsCondition(const QList<SkillCriterion>& criteria, bool all);
    // The skills in the list, top first.
    QList<SkillCriterion> Criteria() const;

protected:
    void InitCriteria() override;
    // The skills are taken from the list before a writing off the window's thread.
    void BeforeWritingOffThread() override;
    void AfterWritingOffThread() override;

private:
    std::optional<QList<SkillCriterion>> m_takenCriteria;
    void OnAdd();
    void OnRemove();
    void WriteSkillsMatching(CDC* pDC, CPrintInfo* pInfo);
};
