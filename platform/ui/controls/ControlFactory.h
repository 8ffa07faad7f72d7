#pragma once

#include <QString>
#include <functional>

class QWidget;

// Template entries name the kind of their control; this registry makes the widget of a kind.
// platform/ui registers the standard kinds and the toolkit's edits; higher layers register
// their own control classes (the framework through RegisterFrameworkControls) before the
// first window is built. A template naming an unknown kind is a programming error.
using ControlMaker = std::function<QWidget*(QWidget* parent)>;

void RegisterControlKind(const QString& kind, ControlMaker make);
bool IsControlKindRegistered(const QString& kind);
// The new widget of that kind, owned by parent. Aborts with the kind's name when unknown.
QWidget* CreateControl(const QString& kind, QWidget* parent);

// Filled by the files that own the kinds: the standard controls, the toolkit's edits.
void RegisterStandardControlKinds();
void RegisterToolkitControlKinds();
