/*
 * Supplies the base page with ten field descriptions for events 1 and 2; filling, exchange and
 * change tracking run in CVRApplicantFieldsPage.
 */
#include "VRApplicantEvents1And2Page.h"

#include "VRApplicant.h"

using Events1Field = CVRApplicantFieldsPage;

// The last argument is a character limit for a text but the id of the calendar button for a date,
// so 1633 pairs with 1642 and 1638 with 1643. The rows are exchanged in this order.
CVRApplicantEvents1And2Page::CVRApplicantEvents1And2Page()
    : CVRApplicantFieldsPage(IDD, QStringLiteral("Events 1-2"),
                             {Events1Field::TextField(1632, &CVRApplicant::Event1Type, 50),
                              Events1Field::DateField(1633, &CVRApplicant::Event1Date, 1642),
                              Events1Field::TextField(1634, &CVRApplicant::Event1Time, 20),
                              Events1Field::TextField(1635, &CVRApplicant::Event1Location, 50),
                              Events1Field::TextField(1636, &CVRApplicant::Event1Participants, 255),
                              Events1Field::TextField(1637, &CVRApplicant::Event2Type, 50),
                              Events1Field::DateField(1638, &CVRApplicant::Event2Date, 1643),
                              Events1Field::TextField(1639, &CVRApplicant::Event2Time, 20),
                              Events1Field::TextField(1640, &CVRApplicant::Event2Location, 50),
                              Events1Field::TextField(1641, &CVRApplicant::Event2Participants, 255)})
{
}
