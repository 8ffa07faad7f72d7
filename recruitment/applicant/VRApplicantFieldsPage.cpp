/*
 * Runs an applicant page from a table of field records. The static makers build the records, the
 * constructor keeps them, and OnInitDialog and DoDataExchange walk the same list, acting on the
 * kind. Values live in the working applicant and are reached through member pointers, so the page
 * must be given its applicant before it can show or store them.
 */
#include "VRApplicantFieldsPage.h"

#include "DataExchange.h"
#include "Exchange.h"
#include "StandardExchange.h"
#include "VRApplicant.h"

CVRApplicantFieldsPage::Field CVRApplicantFieldsPage::TextField(int id, QString CVRApplicant::*member, int limit)
{
    return {id, Kind::Text, member, nullptr, limit, nullptr, 0};
}

CVRApplicantFieldsPage::Field CVRApplicantFieldsPage::NameField(int id, QString CVRApplicant::*member, int limit,
                                                                const char* name)
{
    return {id, Kind::Name, member, nullptr, limit, nullptr, 0, name};
}

CVRApplicantFieldsPage::Field CVRApplicantFieldsPage::DateField(int id, QString CVRApplicant::*member, int pickId)
{
    return {id, Kind::Date, member, nullptr, 0, nullptr, pickId};
}

CVRApplicantFieldsPage::Field CVRApplicantFieldsPage::ComboField(int id, QString CVRApplicant::*member,
                                                                 const char* sql, const char* column)
{
    return {id, Kind::Combo, member, nullptr, 0, sql, 0, nullptr, column};
}

CVRApplicantFieldsPage::Field CVRApplicantFieldsPage::CheckField(int id, bool CVRApplicant::*member)
{
    // A check box fills the bool member pointer and leaves the text one null, so code walking the
    // list must test the kind before it uses f.text.
    return {id, Kind::Check, nullptr, member, 0, nullptr, 0};
}

CVRApplicantFieldsPage::CVRApplicantFieldsPage(int templateId, const QString& caption, std::vector<Field> fields)
    : CVRBaseApplicantPage(templateId), m_fields(std::move(fields))
{
    SetCaption(caption);
}

bool CVRApplicantFieldsPage::OnInitDialog()
{
    // Date edits are set up before the base call, whose first exchange writes dates to them.
    for (const Field& f : m_fields)
        if (f.kind == Kind::Date)
            SetUpDateField(f.id, f.pickId);
    CVRBaseApplicantPage::OnInitDialog();
    bool combos = false;
    for (const Field& f : m_fields)
        if (f.kind == Kind::Combo) {
            // The current value goes along so that a code no longer in use still has an entry for
            // the second exchange to select.
            FillLookupCombo(f.id, QString::fromLatin1(f.sql), true, m_pApplicant ? m_pApplicant->*f.text : QString());
            BindCodeColumn(GetDlgItem<QComboBox>(f.id), QStringLiteral("Applicant"), QLatin1String(f.column));
            combos = true;
        }
    AfterCombosFilled();
    // The first exchange ran before the combos held anything: this one selects the values.
    if (combos)
        UpdateData(false);
    RouteChangesToMarkModified();
    // Tracking starts after the exchanges above, so that filling the controls does not count as a
    // change by the user.
    if (m_bTrackFromInit)
        EnableChangeTracking();
    return true;
}

void CVRApplicantFieldsPage::DoDataExchange(CDataExchange* pDX)
{
    CVRBaseApplicantPage::DoDataExchange(pDX);
    if (!m_pApplicant)
        return;
    CVRApplicant& a = *m_pApplicant;
    for (const Field& f : m_fields) {
        switch (f.kind) {
        case Kind::Text:
        case Kind::Name:
            DDX_Text(pDX, f.id, a.*f.text);
            // A limit of 0 skips the check, as for the notes; with 50, a text of 51 characters is
            // refused.
            if (f.limit > 0)
                DDV_MaxChars(pDX, a.*f.text, f.limit, f.name ? QString::fromLatin1(f.name) : QString());
            break;
        case Kind::Date:
            DDX_MaskDate(pDX, f.id, a.*f.text, QStringLiteral("Invalid date."), false, true);
            break;
        case Kind::Combo:
            DDX_CBStringExact(pDX, f.id, a.*f.text);
            break;
        case Kind::Check:
            DDX_CheckBox(pDX, f.id, a.*f.flag);
            break;
        }
    }
}
