#pragma once

#include "BaseSet.h"

// An employee's job row joined with what the post and job reports need of the employee.
// Bound by position: it is opened only on a full SELECT that lists its eleven columns in
// this order ([e-jobs] has not the employee's columns, so its default fails).
class CEmployeeJobSet : public CBaseSet
{
public:
    explicit CEmployeeJobSet(CDatabase* database = nullptr);

    long m_empid = 0;
    QString m_datefrom;
    QString m_dateto;
    QString m_position;
    QString m_DOB;
    QString m_EmployType;
    QString m_Surname;
    QString m_FirstName;
    QString m_DateEmploy;
    bool m_Left = false;
    // Read as plain text: an empty date comes as the data source's text of 30/12/1899, and
    // as the empty text when NULL.
    QString m_FixedTermEndDate;

    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;

    // Opens the set read-only on the current holders of the post, by ascending employee id,
    // one row per current job row: jobs started by today that end today or later or have no
    // end date, of employees who have not left. A count of holders names nobody, so by
    // default they are the whole company's; visibleOnly keeps those the logged-in user may
    // see, for a caller that names them. The caller tests whether the set is open (a failed
    // open has been shown) and at its end.
    static void OpenPostHolders(const QString& post, CEmployeeJobSet& set, bool visibleOnly = false);
};
