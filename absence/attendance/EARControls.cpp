/*
 * Registers factories for the year and month calendar widgets, skipping a kind already known;
 * WithAttendanceControls does this within a base-class initialiser, before the base receives its
 * template id.
 */
#include "EARControls.h"

#include "ControlFactory.h"
#include "EARMonth.h"
#include "EARYear.h"

void RegisterAttendanceControls()
{
    if (!IsControlKindRegistered(QStringLiteral("CEARYear")))
        RegisterControlKind(QStringLiteral("CEARYear"), [](QWidget* parent) { return new CEARYear(parent); });
    if (!IsControlKindRegistered(QStringLiteral("CEARMonth")))
        RegisterControlKind(QStringLiteral("CEARMonth"), [](QWidget* parent) { return new CEARMonth(parent); });
}

int WithAttendanceControls(int templateId)
{
    RegisterAttendanceControls();
    return templateId;
}
