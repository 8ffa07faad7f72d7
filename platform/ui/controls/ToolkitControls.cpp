/*
 * Adds the masked edit and the currency edit to the control kinds, each maker building a new
 * widget under the given parent.
 */
#include "ControlFactory.h"
#include "CurrencyEdit.h"
#include "MaskedEdit.h"

void RegisterToolkitControlKinds()
{
    RegisterControlKind(QStringLiteral("MaskedEdit"),
                        [](QWidget* parent) { return new CMaskedEdit(parent); });
    RegisterControlKind(QStringLiteral("CurrencyEdit"),
                        [](QWidget* parent) { return new CCurrencyEdit(parent); });
}
