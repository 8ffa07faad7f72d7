#pragma once

#include "DynControl.h"
#include "DynControlRecord.h"

#include <QLineEdit>

// A user-added edit as the designer stores it: at left, top, of the width given, bound to a
// column of its window's designed-field statements (0: none), holding text.
inline DynControlRecord DesignedEditRecord(int left, int top, int width, int boundColumn)
{
    DynControlRecord r;
    r.type = DynControlRecord::kEdit;
    r.left = left;
    r.top = top;
    r.right = left + width;
    r.bottom = top + 21;
    r.boundColumn = boundColumn;
    r.dataType = 'C';
    r.changed = 1;
    return r;
}

// The first user-added edit of a designable window (a record dialog or a page).
template <class Window> QLineEdit* FirstDesignedEdit(Window* window)
{
    for (const auto& c : window->Designer().Controls())
        if (!c->IsTemplateControl())
            return qobject_cast<QLineEdit*>(c->Window(window));
    return nullptr;
}
