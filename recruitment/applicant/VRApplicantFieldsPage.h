#pragma once

#include "VRBaseApplicantPage.h"

#include <QString>
#include <vector>

class CVRApplicant;

// The applicant pages that are one list of fields: each field is exchanged with its member
// of the working applicant in the list's order; texts are limited, dates are masked edits
// with a calendar button, combos are filled from their code table with a blank entry (a
// value no longer listed is added). None of them is required.
class CVRApplicantFieldsPage : public CVRBaseApplicantPage
{
public:
    enum class Kind
    {
        Text,
        Name, // a name edit: capitalises as typed
        Date,
        Combo,
        Check
    };
    struct Field
    {
        int id;
        Kind kind;
        QString CVRApplicant::*text;
        bool CVRApplicant::*flag;
        int limit;       // texts: at most this many characters, 0 for no limit
        const char* sql; // combos: their table or query
        int pickId;      // dates: the "..." button
        const char* name = nullptr; // limited texts no label names: the name a refusal gives
        const char* column = nullptr; // combos: the applicant's column the choice is stored in
    };
    static Field TextField(int id, QString CVRApplicant::*member, int limit);
    static Field NameField(int id, QString CVRApplicant::*member, int limit, const char* name = nullptr);
    static Field DateField(int id, QString CVRApplicant::*member, int pickId);
    static Field ComboField(int id, QString CVRApplicant::*member, const char* sql, const char* column);
    static Field CheckField(int id, bool CVRApplicant::*member);

    CVRApplicantFieldsPage(int templateId, const QString& caption, std::vector<Field> fields);

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

protected:
    // Between filling the combos and the second exchange.
    virtual void AfterCombosFilled() {}
    // Change tracking from the end of OnInitDialog (false: the page turns it on itself).
    bool m_bTrackFromInit = true;

private:
    std::vector<Field> m_fields;
};
