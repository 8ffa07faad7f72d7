/*
 * Describes the address page as a table of fields handed to the base class, and adds no handling
 * of its own.
 */
#include "VRApplicantAddressPage.h"

#include "VRApplicant.h"

using AddressField = CVRApplicantFieldsPage;

// Each row ties a control id to a member of the applicant, followed by a number for that field.
// The five address lines are name fields and also pass a text naming the line; the postcode,
// telephones and emails are text fields and pass none, so a new row must pick one of the two
// kinds.
CVRApplicantAddressPage::CVRApplicantAddressPage()
    : CVRApplicantFieldsPage(IDD, QStringLiteral("Address"),
                             {AddressField::NameField(1450, &CVRApplicant::Address1, 35, "Address line 1"),
                              AddressField::NameField(1451, &CVRApplicant::Address2, 35, "Address line 2"),
                              AddressField::NameField(1452, &CVRApplicant::Address3, 35, "Address line 3"),
                              AddressField::NameField(1453, &CVRApplicant::Address4, 35, "Address line 4"),
                              AddressField::NameField(1454, &CVRApplicant::Address5, 35, "Address line 5"),
                              AddressField::TextField(1455, &CVRApplicant::Postcode, 10),
                              AddressField::TextField(1614, &CVRApplicant::WorkPhone, 15),
                              AddressField::TextField(1615, &CVRApplicant::HomePhone, 15),
                              AddressField::TextField(1611, &CVRApplicant::MobilePhone, 15),
                              AddressField::TextField(1612, &CVRApplicant::WorkEmail, 100),
                              AddressField::TextField(1613, &CVRApplicant::HomeEmail, 100)})
{
}
