#pragma once

#include <QString>

// The first action chosen for a new applicant, added with the applicant.
class CVRFirstAction
{
public:
    virtual ~CVRFirstAction() = default;

    QString Action;
    QString ActionOwner;
    bool UseClosingDate = false; // true: dated by the vacancy's closing date
    QString ActionDate;
    QString CreationNarrative;
};
