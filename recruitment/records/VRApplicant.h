#pragma once

#include <QString>

// An applicant ([Applicant]) as a plain record, copied field by field. [empid], the employee
// an applicant was turned into, is no part of it: only CVRApplicantEmpIDset reads and writes
// that link, so that saving an applicant's record never undoes it.
class CVRApplicant
{
public:
    virtual ~CVRApplicant() = default;

    // "Rejected", else "Accepted", else "Pending".
    QString GetStatusText() const;
    // "Surname, Forename", then " OtherNames" when there are any.
    QString GetDisplayName() const;
    // The same from the three name texts, for sets that read only those.
    static QString DisplayName(const QString& surname, const QString& forename, const QString& otherNames);
    // Whether two reads of the row agree, column by column.
    bool operator==(const CVRApplicant&) const = default;

    long ApplicantID = 0;
    QString VacancyRef;
    QString Post;
    QString Surname;
    QString Forename;
    QString OtherNames;
    QString KnownAs;
    QString Title;
    bool Sex = false; // true: male
    QString EnquiryDate; // stored date text, empty for none
    QString Source;
    QString Address1;
    QString Address2;
    QString Address3;
    QString Address4;
    QString Address5;
    QString Postcode;
    QString WorkPhone;
    QString HomePhone;
    QString MobilePhone;
    QString WorkEmail;
    QString HomeEmail;
    QString DateOfBirth; // stored date text, empty for none
    QString MaritalStatus;
    QString Nationality;
    QString EthnicOrigin;
    bool Disabled = false;
    QString Notes; // memo, any length
    QString Ref1Surname;
    QString Ref1Forenames;
    QString Ref1Title;
    QString Ref1Position;
    QString Ref1Organisation;
    QString Ref1Address1;
    QString Ref1Address2;
    QString Ref1Address3;
    QString Ref1Address4;
    QString Ref1Address5;
    QString Ref1Postcode;
    QString Ref1Phone;
    QString Ref1Relationship;
    QString Ref2Surname;
    QString Ref2Forenames;
    QString Ref2Title;
    QString Ref2Position;
    QString Ref2Organisation;
    QString Ref2Address1;
    QString Ref2Address2;
    QString Ref2Address3;
    QString Ref2Address4;
    QString Ref2Address5;
    QString Ref2Postcode;
    QString Ref2Phone;
    QString Ref2Relationship;
    QString Event1Type;
    QString Event1Date; // stored date text, empty for none
    QString Event1Time;
    QString Event1Location;
    QString Event1Participants;
    QString Event2Type;
    QString Event2Date; // stored date text, empty for none
    QString Event2Time;
    QString Event2Location;
    QString Event2Participants;
    QString Event3Type;
    QString Event3Date; // stored date text, empty for none
    QString Event3Time;
    QString Event3Location;
    QString Event3Participants;
    QString Event4Type;
    QString Event4Date; // stored date text, empty for none
    QString Event4Time;
    QString Event4Location;
    QString Event4Participants;
    bool Accepted = false;
    bool Rejected = false;
    QString RejectionReason;
};
