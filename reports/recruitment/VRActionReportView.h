#pragma once

#include "ReportView.h"
#include "VRActionFilter.h"

class CVRApplicantAction;

// The twin criteria windows of the recruitment diary and the mail-merge queue: the form's
// values become an applicant-action filter; Show hands it to the program-wide filter of the
// list window and opens that window, Print lists the same actions with their applicants.
class CVRActionReportView : public CReportView
{
public:
    enum : int
    {
        IDC_OWNER = 1564,
        IDC_SHOW = 1250
    };

    explicit CVRActionReportView(int formId, QWidget* parent = nullptr);

    static const QString kAll; // "<<ALL>>"
    QString m_strOwner = kAll;
    // Rebuilt from the form each time its values are taken.
    CVRActionFilter m_filter;

    void OnShow();
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

protected:
    // What the two windows differ in.
    virtual CVRActionFilter& ListFilter() const = 0;
    virtual const char* ListView() const = 0;
    virtual QString Title() const = 0;   // the second title line, its tag included
    virtual QString Heading() const = 0; // the "#C#" line
    virtual QString Row(const CVRApplicantAction& action) const = 0;

    // A combo of "<<ALL>>" above the key fields of the statement.
    void FillAllAndKeys(int id, const QString& sql);
    // The owner combo of the users' initials.
    void FillOwners();
    // The filter's criterion of a combo's text: empty for "<<ALL>>" or nothing.
    static QString Criterion(const QString& text);
    // "(id) Surname, Forename Other names" of a listed action.
    static QString ApplicantCell(const CVRApplicantAction& action);
};
