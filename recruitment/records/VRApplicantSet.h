#pragma once

#include "BaseSet.h"
#include "LongBinary.h"
#include "VRApplicant.h"

// The applicants ([Applicant]), each bound into an applicant record; [Notes] is a memo.
class CVRApplicantSet : public CBaseSet
{
public:
    explicit CVRApplicantSet(CDatabase* database = nullptr);
    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;

    // Copies the record into the bound fields (before AddNew or Edit and Update).
    void SetApplicant(const CVRApplicant& applicant) { m_applicant = applicant; }
    CVRApplicant GetApplicant() const { return m_applicant; }

private:
    CVRApplicant m_applicant;
    CLongBinary m_NotesColumn;
};
