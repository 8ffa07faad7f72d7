#pragma once

class QObject;
class QWidget;

// Installs filter on window and on every widget inside it, also on those added later: the
// filter sees the keys typed into the window without every key of every other window of the
// program passing through it, as an application-wide filter would have them do.
void InstallEventFilterWithin(QWidget* window, QObject* filter);
