#pragma once

#include <QDate>
#include <QString>

class CVRAction;

// A standard action turned into an applicant action not yet stored: its due date, the
// latest date offered, its letter and its owner. The serial number tells proposed actions
// apart in lists; it comes from one counter for the whole run.
class CVRProposedAction
{
public:
    CVRProposedAction() { NewSerialNumber(); }
    virtual ~CVRProposedAction() = default;

    // Rebuilds it from the standard action as of today (or the given day): the action is
    // normalised first, so only an "RR" action is due later than that day, may be redated
    // or has a limit. An empty owner means the user.
    void SetFromAction(CVRAction action, const QString& owner);
    void SetFromAction(CVRAction action, const QString& owner, const QDate& today);
    void SetActionDate(const QString& date) { ActionDate = date; }
    void NewSerialNumber();

    long SerialNumber = 0;
    QString Action;
    QString Type = QStringLiteral("NRR");
    bool ResponseReqd = false;
    QString ActionDate; // yyyy-mm-dd
    bool ChangeDefaultTime = false;
    QString LimitDate; // yyyy-mm-dd, empty for none
    bool TemplateAttached = false;
    QString DocTemplate;
    QString ActionOwner;
    QString CreationNarrative;
    bool RejectsApplicant = false;
};
