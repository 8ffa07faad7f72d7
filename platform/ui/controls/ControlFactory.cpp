#include "ControlFactory.h"

#include <QHash>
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
    return (*it)(parent);
}
