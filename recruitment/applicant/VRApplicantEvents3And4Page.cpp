/*
 * Supplies the base page with the field descriptions for events 3 and 4, in the same order and
 * with the same limits as the page for events 1 and 2.
 */
#include "VRApplicantEvents3And4Page.h"

#include "VRApplicant.h"

using Events3Field = CVRApplicantFieldsPage;

// Event 4 does not continue the ids of event 3: its date 1596 has button 1588. The Personal page
// uses 1595 and 1596 for other controls, so an id has a meaning only within its page.
CVRApplicantEvents3And4Page::CVRApplicantEvents3And4Page()
    : CVRApplicantFieldsPage(IDD, QStringLiteral("Events 3-4"),
                             {Events3Field::TextField(1644, &CVRApplicant::Event3Type, 50),
                              Events3Field::DateField(1645, &CVRApplicant::Event3Date, 1646),
                              Events3Field::TextField(1647, &CVRApplicant::Event3Time, 20),
                              Events3Field::TextField(1648, &CVRApplicant::Event3Location, 50),
                              Events3Field::TextField(1649, &CVRApplicant::Event3Participants, 255),
                              Events3Field::TextField(1595, &CVRApplicant::Event4Type, 50),
                              Events3Field::DateField(1596, &CVRApplicant::Event4Date, 1588),
                              Events3Field::TextField(1608, &CVRApplicant::Event4Time, 20),
                              Events3Field::TextField(1609, &CVRApplicant::Event4Location, 50),
                              Events3Field::TextField(1598, &CVRApplicant::Event4Participants, 255)})
{
}
