/*
 * Holds the two fixed sets of table names, columns, labels and headings that steer the case
 * reports and their summaries. Each function returns a reference to one constant set, built on its
 * first call. The initialisers are positional, so they have to follow the field order of
 * CaseReportTexts.
 */
#include "CaseReportTexts.h"

const CaseReportTexts& CaseReportTexts::Disciplinary()
{
    // Static storage matters because CCaseView keeps only a reference. memos and labels pair up by
    // index, so a text added to one needs its label at the same place in the other.
    static const CaseReportTexts texts{
        QStringLiteral("[e-discipline]"),
        QStringLiteral("[ActDate]"),
        QStringLiteral("[ActType]"),
        QStringLiteral("[AppealDate]"),
        false,
        {QStringLiteral("[ProblemDesc]"), QStringLiteral("[ActionTaken]"), QStringLiteral("[AppealNotes]"),
         QStringLiteral("[followupnotes]")},
        {QStringLiteral("#L#^Problem Description:||||||\n"), QStringLiteral("#L#^Action Taken:||||||\n"),
         QStringLiteral("#L#^Appeal Notes:||||||\n"), QStringLiteral("#L#^Follow Up Notes||||||\n")},
        QStringLiteral(
            "#C#Employee ID ,Employee Name          ,Action Date ,Action Type                             "
            ",Appeal Date ,Closed ,\n"),
        QStringLiteral("Number of Incidents "),
        QStringLiteral("Number of Disciplinary Incidents: "),
    };
    return texts;
}

const CaseReportTexts& CaseReportTexts::Grievance()
{
    // closedFirst is true here, in step with the heading, where Closed follows Grievance Date.
    static const CaseReportTexts texts{
        QStringLiteral("[e-griev]"),
        QStringLiteral("[grdate]"),
        QStringLiteral("[ToBeActionedBy]"),
        QStringLiteral("[ActionByDate]"),
        true,
        {QStringLiteral("[details]"), QStringLiteral("[ActionDescription]"),
         QStringLiteral("[followupnotes]")},
        {QStringLiteral("#L#^Details:||||||\n"), QStringLiteral("#L#^Action Description:||||||\n"),
         QStringLiteral("#L#^Follow Up Notes:||||||\n")},
        QStringLiteral(
            "#C#Employee ID ,Employee Name          ,Grievance Date ,Closed ,To Be Actioned By        "
            ",Action Date ,\n"),
        QStringLiteral("Number of Grievances "),
        QStringLiteral("Number of Grievances: "),
    };
    return texts;
}
