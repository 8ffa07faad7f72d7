/*
 * Sets up the code list of ordinary diary action names. The whole specification is built before
 * the base class is constructed from it: the layout with its refusal rule, then the checks and the
 * question for a delete.
 */
#include "PersonnelActionList.h"

#include "DiarySystemActions.h"
#include "FlagCodeList.h"

namespace {

CodeListSpec ActionListSpec()
{
    CCodeMaintPage::Layout page(530, 155, 50);
    // The name is trimmed first, so a system action typed with spaces around it is refused too; an
    // empty answer refuses nothing.
    page.refuse = [](const QString& name) {
        return IsSystemAction(name.trimmed()) ? QStringLiteral("This action is a system action and cannot be added.")
                                              : QString();
    };
    CodeListSpec spec = MakeFlagCodeListSpec({QStringLiteral("[validPersonnelAction]"),
                                              QStringLiteral("Action"),
                                              QStringLiteral("Action                      ,In Use,"),
                                              page,
                                              269,
                                              {},
                                              0,
                                              0});
    spec.inUse = CodeListSpec::UsesOf(
        QStringLiteral("validPersonnelAction"),
        QStringLiteral("This action is being used by entries in the Action Diary and cannot be deleted."));
    // Must follow the assignment above, which would replace the list and lose this check.
    spec.inUse.push_back({QStringLiteral("[validPersonnelAction] WHERE [validPersonnelAction].[Action] = '%1' AND "
                                         "[validPersonnelAction].[InUse] = TRUE"),
                          QStringLiteral("This action is marked as in use and cannot be deleted.")});
    spec.deleteQuestion = QStringLiteral("Are you sure you wish to delete this record?");
    return spec;
}

} // namespace

CPersonnelActionList::CPersonnelActionList(QWidget* parent) : CCodeList(ActionListSpec(), parent) {}
