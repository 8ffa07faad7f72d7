#pragma once

#include "ControlFactory.h"

#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <QTreeWidget>
#include <map>

// The control kinds that layers above the platform register for their templates (the
// framework's edits and lists, the attendance calendars), each with a Qt stand-in that takes
// the focus as the real control does. The platform's tests know them only by this table.
inline const std::map<QString, ControlMaker>& UpperLayerKinds()
{
    static const std::map<QString, ControlMaker> kinds = [] {
        const ControlMaker edit = [](QWidget* p) { return new QLineEdit(p); };
        const ControlMaker focusable = [](QWidget* p) {
            auto* w = new QWidget(p);
            w->setFocusPolicy(Qt::StrongFocus);
            return w;
        };
        return std::map<QString, ControlMaker>{
            {QStringLiteral("CLookupCombo"), [](QWidget* p) { return new QComboBox(p); }},
            {QStringLiteral("CTypedListCtrl"), [](QWidget* p) { return new QTreeWidget(p); }},
            {QStringLiteral("CNumberEdit"), edit},
            {QStringLiteral("CDateEdit"), edit},
            {QStringLiteral("CNameEdit"), edit},
            {QStringLiteral("CEmpCurrencyEdit"), edit},
            {QStringLiteral("CEARYear"), focusable},
            {QStringLiteral("CEARMonth"), focusable},
        };
    }();
    return kinds;
}

// Registers the stand-ins of the kinds nobody registered in this program.
inline void RegisterUpperLayerStandIns()
{
    for (const auto& [kind, make] : UpperLayerKinds())
        if (!IsControlKindRegistered(kind))
            RegisterControlKind(kind, make);
}
