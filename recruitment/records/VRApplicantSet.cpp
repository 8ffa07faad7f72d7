/*
 * Moves whole applicant rows between the table and one CVRApplicant record. SetApplicant and
 * GetApplicant copy the record in and out, and DoFieldExchange ties each of its fields to a
 * column. The notes take one step more: their column is bound to a raw buffer, which is then
 * exchanged with the record's text.
 */
#include "VRApplicantSet.h"

#include "RfxHelpers.h"

CVRApplicantSet::CVRApplicantSet(CDatabase* database) : CBaseSet(database)
{
    // Counts bound columns, not calls: 27 from [ApplicantID] to [Disabled], 13 for each of two
    // referees, 5 for each of four events, then [Notes] and three outcome columns, so 27 + 26 + 20
    // + 4 = 77. A new column needs a field in CVRApplicant, a line in DoFieldExchange and a higher
    // count here.
    m_nFields = 77;
}

QString CVRApplicantSet::GetDefaultSQL()
{
    return QStringLiteral("[Applicant]");
}

void CVRApplicantSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Long(pFX, "[ApplicantID]", m_applicant.ApplicantID);
    RFX_Text(pFX, "[VacancyRef]", m_applicant.VacancyRef);
    RFX_Text(pFX, "[Post]", m_applicant.Post);
    RFX_Text(pFX, "[Surname]", m_applicant.Surname);
    RFX_Text(pFX, "[Forename]", m_applicant.Forename);
    RFX_Text(pFX, "[OtherNames]", m_applicant.OtherNames);
    RFX_Text(pFX, "[KnownAs]", m_applicant.KnownAs);
    RFX_Text(pFX, "[Title]", m_applicant.Title);
    RFX_Bool(pFX, "[Sex]", m_applicant.Sex);
    // Dates go through RFX_DateText because the record keeps them as text, with empty meaning no
    // date. A new date column should be bound the same way, not with RFX_Text.
    RFX_DateText(pFX, "[EnquiryDate]", m_applicant.EnquiryDate);
    RFX_Text(pFX, "[Source]", m_applicant.Source);
    RFX_Text(pFX, "[Address1]", m_applicant.Address1);
    RFX_Text(pFX, "[Address2]", m_applicant.Address2);
    RFX_Text(pFX, "[Address3]", m_applicant.Address3);
    RFX_Text(pFX, "[Address4]", m_applicant.Address4);
    RFX_Text(pFX, "[Address5]", m_applicant.Address5);
    RFX_Text(pFX, "[Postcode]", m_applicant.Postcode);
    RFX_Text(pFX, "[WorkPhone]", m_applicant.WorkPhone);
    RFX_Text(pFX, "[HomePhone]", m_applicant.HomePhone);
    RFX_Text(pFX, "[MobilePhone]", m_applicant.MobilePhone);
    RFX_Text(pFX, "[WorkEmail]", m_applicant.WorkEmail);
    RFX_Text(pFX, "[HomeEmail]", m_applicant.HomeEmail);
    RFX_DateText(pFX, "[DateOfBirth]", m_applicant.DateOfBirth);
    RFX_Text(pFX, "[MaritalStatus]", m_applicant.MaritalStatus);
    RFX_Text(pFX, "[Nationality]", m_applicant.Nationality);
    RFX_Text(pFX, "[EthnicOrigin]", m_applicant.EthnicOrigin);
    RFX_Bool(pFX, "[Disabled]", m_applicant.Disabled);
    // The two referee blocks have the same 13 columns in the same order, so a change to one
    // normally needs its twin in the other.
    RFX_Text(pFX, "[Ref1Surname]", m_applicant.Ref1Surname);
    RFX_Text(pFX, "[Ref1Forenames]", m_applicant.Ref1Forenames);
    RFX_Text(pFX, "[Ref1Title]", m_applicant.Ref1Title);
    RFX_Text(pFX, "[Ref1Position]", m_applicant.Ref1Position);
    RFX_Text(pFX, "[Ref1Organisation]", m_applicant.Ref1Organisation);
    RFX_Text(pFX, "[Ref1Address1]", m_applicant.Ref1Address1);
    RFX_Text(pFX, "[Ref1Address2]", m_applicant.Ref1Address2);
    RFX_Text(pFX, "[Ref1Address3]", m_applicant.Ref1Address3);
    RFX_Text(pFX, "[Ref1Address4]", m_applicant.Ref1Address4);
    RFX_Text(pFX, "[Ref1Address5]", m_applicant.Ref1Address5);
    RFX_Text(pFX, "[Ref1Postcode]", m_applicant.Ref1Postcode);
    RFX_Text(pFX, "[Ref1Phone]", m_applicant.Ref1Phone);
    RFX_Text(pFX, "[Ref1Relationship]", m_applicant.Ref1Relationship);
    RFX_Text(pFX, "[Ref2Surname]", m_applicant.Ref2Surname);
    RFX_Text(pFX, "[Ref2Forenames]", m_applicant.Ref2Forenames);
    RFX_Text(pFX, "[Ref2Title]", m_applicant.Ref2Title);
    RFX_Text(pFX, "[Ref2Position]", m_applicant.Ref2Position);
    RFX_Text(pFX, "[Ref2Organisation]", m_applicant.Ref2Organisation);
    RFX_Text(pFX, "[Ref2Address1]", m_applicant.Ref2Address1);
    RFX_Text(pFX, "[Ref2Address2]", m_applicant.Ref2Address2);
    RFX_Text(pFX, "[Ref2Address3]", m_applicant.Ref2Address3);
    RFX_Text(pFX, "[Ref2Address4]", m_applicant.Ref2Address4);
    RFX_Text(pFX, "[Ref2Address5]", m_applicant.Ref2Address5);
    RFX_Text(pFX, "[Ref2Postcode]", m_applicant.Ref2Postcode);
    RFX_Text(pFX, "[Ref2Phone]", m_applicant.Ref2Phone);
    RFX_Text(pFX, "[Ref2Relationship]", m_applicant.Ref2Relationship);
    // Each event has five columns, and only its date uses the date exchange; the time is plain
    // text.
    RFX_Text(pFX, "[Event1Type]", m_applicant.Event1Type);
    RFX_DateText(pFX, "[Event1Date]", m_applicant.Event1Date);
    RFX_Text(pFX, "[Event1Time]", m_applicant.Event1Time);
    RFX_Text(pFX, "[Event1Location]", m_applicant.Event1Location);
    RFX_Text(pFX, "[Event1Participants]", m_applicant.Event1Participants);
    RFX_Text(pFX, "[Event2Type]", m_applicant.Event2Type);
    RFX_DateText(pFX, "[Event2Date]", m_applicant.Event2Date);
    RFX_Text(pFX, "[Event2Time]", m_applicant.Event2Time);
    RFX_Text(pFX, "[Event2Location]", m_applicant.Event2Location);
    RFX_Text(pFX, "[Event2Participants]", m_applicant.Event2Participants);
    RFX_Text(pFX, "[Event3Type]", m_applicant.Event3Type);
    RFX_DateText(pFX, "[Event3Date]", m_applicant.Event3Date);
    RFX_Text(pFX, "[Event3Time]", m_applicant.Event3Time);
    RFX_Text(pFX, "[Event3Location]", m_applicant.Event3Location);
    RFX_Text(pFX, "[Event3Participants]", m_applicant.Event3Participants);
    RFX_Text(pFX, "[Event4Type]", m_applicant.Event4Type);
    RFX_DateText(pFX, "[Event4Date]", m_applicant.Event4Date);
    RFX_Text(pFX, "[Event4Time]", m_applicant.Event4Time);
    RFX_Text(pFX, "[Event4Location]", m_applicant.Event4Location);
    RFX_Text(pFX, "[Event4Participants]", m_applicant.Event4Participants);
    // The memo has no fixed length limit, so it is bound as long binary data and not as ordinary
    // text.
    RFX_LongBinary(pFX, "[Notes]", m_NotesColumn);
    // Names no column and so is not in the count. It works on the buffer bound just above, so the
    // two lines belong together: without this one the record's Notes would not be exchanged with
    // the column.
    RFX_MemoText(pFX, m_NotesColumn, m_applicant.Notes, this);
    // The two flags are stored independently, and nothing here stops both from being set;
    // GetStatusText then reports the rejection.
    RFX_Bool(pFX, "[Rejected]", m_applicant.Rejected);
    RFX_Bool(pFX, "[Accepted]", m_applicant.Accepted);
    RFX_Text(pFX, "[RejectionReason]", m_applicant.RejectionReason);
}
