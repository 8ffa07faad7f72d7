/*
 * Supplies the base page with the field descriptions of the second referee, each tied to a Ref2
 * member of the applicant, with the order and limits of the Reference 1 page.
 */
#include "VRApplicantReference2Page.h"

#include "VRApplicant.h"

using Reference2Field = CVRApplicantFieldsPage;

// The control ids repeat those of the Reference 1 page; the template id, the caption, the members
// and the title's column are what differ. A limit or field changed here usually needs the same
// change there, and a Ref1 member left in this list would make both pages edit the same value.
CVRApplicantReference2Page::CVRApplicantReference2Page()
    : CVRApplicantFieldsPage(IDD, QStringLiteral("Reference 2"),
                             {Reference2Field::NameField(1010, &CVRApplicant::Ref2Surname, 20),
                              Reference2Field::NameField(1625, &CVRApplicant::Ref2Forenames, 35),
                              Reference2Field::ComboField(1015, &CVRApplicant::Ref2Title, "[v-title]", "Ref2Title"),
                              Reference2Field::NameField(1623, &CVRApplicant::Ref2Organisation, 50),
                              Reference2Field::NameField(1117, &CVRApplicant::Ref2Position, 50),
                              Reference2Field::NameField(1450, &CVRApplicant::Ref2Address1, 35, "Address line 1"),
                              Reference2Field::NameField(1451, &CVRApplicant::Ref2Address2, 35, "Address line 2"),
                              Reference2Field::NameField(1452, &CVRApplicant::Ref2Address3, 35, "Address line 3"),
                              Reference2Field::NameField(1453, &CVRApplicant::Ref2Address4, 35, "Address line 4"),
                              Reference2Field::NameField(1454, &CVRApplicant::Ref2Address5, 35, "Address line 5"),
                              Reference2Field::TextField(1455, &CVRApplicant::Ref2Postcode, 10),
                              Reference2Field::TextField(1456, &CVRApplicant::Ref2Phone, 15),
                              Reference2Field::TextField(1624, &CVRApplicant::Ref2Relationship, 50)})
{
}
