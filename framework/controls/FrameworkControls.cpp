/*
 * Tells the control factory how to build the framework's own widgets by kind name.
 */
#include "FrameworkControls.h"

#include "ControlFactory.h"
#include "DateEdit.h"
#include "EmpCurrencyEdit.h"
#include "LookupCombo.h"
#include "NameEdit.h"
#include "NumberEdit.h"
#include "TypedListCtrl.h"

namespace {

template <class Control> void registerKind(const char* kind)
{
    // The lambda captures nothing, as the template argument fixes the class; the new control
    // belongs to the parent it is given.
    RegisterControlKind(QString::fromLatin1(kind), [](QWidget* parent) { return new Control(parent); });
}

} // namespace

void RegisterFrameworkControls()
{
    registerKind<CTypedListCtrl>("CTypedListCtrl");
    registerKind<CLookupCombo>("CLookupCombo");
    registerKind<CNumberEdit>("CNumberEdit");
    registerKind<CDateEdit>("CDateEdit");
    registerKind<CNameEdit>("CNameEdit");
    registerKind<CEmpCurrencyEdit>("CEmpCurrencyEdit");
}
