#include "ControlFactory.h"

#include "LineEditHabits.h"
#include "MaskedEdit.h"

#include <QHash>
#include <QLineEdit>
#include <QWidget>

namespace {

QHash<QString, ControlMaker>& makers()
{
    static QHash<QString, ControlMaker> table;
    return table;
}

void ensureBuiltIn()
{
    // The built-in registrations call back into RegisterControlKind; the flag is set first
    // so that they do not recurse.
    static bool done = false;
    if (done)
        return;
    done = true;
    RegisterStandardControlKinds();
    RegisterToolkitControlKinds();
}

} // namespace

void RegisterControlKind(const QString& kind, ControlMaker make)
{
    ensureBuiltIn();
    makers().insert(kind.toLower(), std::move(make));
}

bool IsControlKindRegistered(const QString& kind)
{
    ensureBuiltIn();
    return makers().contains(kind.toLower());
}

QWidget* CreateControl(const QString& kind, QWidget* parent)
{
    ensureBuiltIn();
    const auto it = makers().constFind(kind.toLower());
    if (it == makers().constEnd())
        qFatal("Unknown control kind \"%s\" (was its layer's control registration called?)", qPrintable(kind));
    QWidget* control = (*it)(parent);
    // Every line edit of a template shows a text the program sets from its start, and says
    // when it stops at its limit; a masked edit, whose limit is its mask, says so itself.
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        ShowSetTextFromStart(edit);
        if (!qobject_cast<CMaskedEdit*>(edit))
            BeepAtEditLimit(edit);
    }
    return control;
}
