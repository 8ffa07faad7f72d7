#pragma once

#include "SoakCheck.h"

#include <QStringList>

// The names of the invariants the check saw broken; their examples, one line each.
inline QStringList SoakBroken(const SoakCheck& check, QStringList& examples)
{
    QStringList names;
    for (const SoakCheck::Invariant& i : check.Invariants())
        if (i.breaks > 0) {
            names << i.name;
            examples << i.name + QStringLiteral(": ") + i.examples.join(QStringLiteral("; "));
        }
    return names;
}
