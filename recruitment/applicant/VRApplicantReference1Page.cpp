/*
 * Supplies the base page with the field descriptions of the first referee: names, a title from a
 * code table, an address and contact details, each tied to a Ref1 member of the applicant.
 */
#include "VRApplicantReference1Page.h"

#include "VRApplicant.h"

using Reference1Field = CVRApplicantFieldsPage;

CVRApplicantReference1Page::CVRApplicantReference1Page()
    : CVRApplicantFieldsPage(IDD, QStringLiteral("Reference 1"),
                             {Reference1Field::NameField(1010, &CVRApplicant::Ref1Surname, 20),
                              Reference1Field::NameField(1625, &CVRApplicant::Ref1Forenames, 35),
                              Reference1Field::ComboField(1015, &CVRApplicant::Ref1Title, "[v-title]", "Ref1Title"),
                              Reference1Field::NameField(1623, &CVRApplicant::Ref1Organisation, 50),
                              Reference1Field::NameField(1117, &CVRApplicant::Ref1Position, 50),
                              Reference1Field::NameField(1450, &CVRApplicant::Ref1Address1, 35, "Address line 1"),
                              Reference1Field::NameField(1451, &CVRApplicant::Ref1Address2, 35, "Address line 2"),
                              Reference1Field::NameField(1452, &CVRApplicant::Ref1Address3, 35, "Address line 3"),
                              Reference1Field::NameField(1453, &CVRApplicant::Ref1Address4, 35, "Address line 4"),
                              Reference1Field::NameField(1454, &CVRApplicant::Ref1Address5, 35, "Address line 5"),
                              Reference1Field::TextField(1455, &CVRApplicant::Ref1Postcode, 10),
                              Reference1Field::TextField(1456, &CVRApplicant::Ref1Phone, 15),
                              Reference1Field::TextField(1624, &CVRApplicant::Ref1Relationship, 50)})
{
}
