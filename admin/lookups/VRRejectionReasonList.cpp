/*
 * Builds the [ValidVRRejectionReason] list from a specification that spells out its one use itself
 * instead of calling CodeUses: a table and WHERE clause on [Applicant], in which %1 marks the
 * place of the code.
 */
#include "VRRejectionReasonList.h"

#include "FlagCodeList.h"

CVRRejectionReasonList::CVRRejectionReasonList(QWidget* parent)
    : CCodeList(MakeFlagCodeListSpec({QStringLiteral("[ValidVRRejectionReason]"),
                                      QStringLiteral("RejectionReason"),
                                      QStringLiteral("#270#Rejection Reason,In Use,"),
                                      CCodeMaintPage::Layout(
                                          462, 1558, 50, QStringLiteral("Rejection Reason must be entered.")),
                                      1507,
                                      {QStringLiteral("[Applicant] WHERE [RejectionReason] = '%1'")},
                                      1508,
                                      1509}),
                parent)
{
}
