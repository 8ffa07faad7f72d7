#pragma once

#include <QString>

// The column headings of the employee job, pay, notes, qualification, skills and post
// reports, each as its line reads, the padding of every title included: the width of a
// column is the length of its title. A report that lists leavers or inactive posts adds
// its "Leaver?," or "In Use," column.
namespace JobsHeadings {

inline const QString kEmploymentHeading =
    QStringLiteral("#M#|Employee ID,|Employee Name                 ,|Date of Birth ,"
                   "|Post                                            ,|Amount        ,Employment |Type,"
                   "Current Job |Start Date,|Start Date ,|Salary Grade,Fixed Term |End Date,");
inline const QString kJobsHeading = QStringLiteral(
    "#C#Employee ID,Employee Name                    ,"
    "Post                                         ,Start Date   ,End Date     ,Pay Period      ,"
    "Amount                ,Salary Grade  ,");
inline const QString kPayHeading = QStringLiteral(
    "#C#Employee ID,Employee Name                    ,Amount        ,Pay Period      ,"
    "Start Date   ,End Date     ,Post                                         ,Salary Band   ,");
inline const QString kNotesHeading =
    QStringLiteral("#C#Employee ID,Employee Name                    ,Notes Date ,"
                   "Notes Category                    ,");
inline const QString kQualificationsHeading =
    QStringLiteral("#C#Employee ID,Employee Name                             ,"
                   "Qualification                                      ,"
                   "Subject                                            ,Date Passed,Grade                 ,"
                   "Establishment                                          ,");
inline const QString kSkillsCriteriaHeading =
    QStringLiteral("#C#Qualification                                          ,"
                   "Subject                                                ,Grade                     ,");
inline const QString kSkillsResultsHeading =
    QStringLiteral("#C#Employee ID,Employee Name                     ,Date Passed,"
                   "Qualification                                     ,"
                   "Subject                                           ,Grade     ,");
inline const QString kPostHeading = QStringLiteral(
    "#C#Post                                                   ,"
    "Employee Name                                                           ,Start Date       ,"
    "End Date         ,");
inline const QString kPostSummaryHeading = QStringLiteral(
    "#C#Post                                                   ,Positions      ,Shares         ,"
    "Staff          ,Vacancies      ,");

} // namespace JobsHeadings
