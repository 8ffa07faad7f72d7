#pragma once

#include <QString>

// One action of an applicant ([Applicant_Action]) as a plain record. ApplicantName has no
// column: it is filled only when actions are read together with their applicants' names.
class CVRApplicantAction
{
public:
    virtual ~CVRApplicantAction() = default;

    long ID = 0;
    QString Action;
    long ApplicantID = 0;
    QString ApplicantName;
    QString VacancyRef;
    QString CreationDate;
    QString CreatedBy;
    QString CreationNarrative;
    bool TemplateAttached = false;
    QString DocTemplate;
    bool NeedToGenerate = false;
    QString DateProduced;
    bool ResponseReqd = false;
    QString ActionDate;
    QString ActionOwner;
    QString Response;
    bool Closed = false;
    QString ClosedDate;
    QString ClosedBy;
    QString CloseNarrative;

    // Clears what the flags make meaningless: an open action has no closing date or
    // response, one that needs no response shows "-", one without a letter has none queued.
    void Normalise()
    {
        if (!Closed) {
            ClosedDate.clear();
            Response.clear();
        }
        if (!ResponseReqd)
            Response = QStringLiteral("-");
        if (!TemplateAttached) {
            DocTemplate.clear();
            DateProduced.clear();
            NeedToGenerate = false;
        }
        if (NeedToGenerate)
            DateProduced.clear();
    }
    bool CanRespond() const { return ResponseReqd && !Closed; }
};
