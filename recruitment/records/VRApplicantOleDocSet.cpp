/*
 * Looks up one applicant's document by description, passed as a parameter so that quotes in it
 * cannot break the SQL.
 */
#include "VRApplicantOleDocSet.h"

bool CVRApplicantOleDocSet::IsDocumentInUse(long applicantId, const QString& description)
{
    CVRApplicantOleDocSet set;
    return FirstRowInUse(set, QStringLiteral("[ApplicantID] = %1 AND [Description] = ?").arg(applicantId),
                         {description});
}
