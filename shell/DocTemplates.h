#pragma once

#include <QStringList>

class CKybApp;

// Creates the template of every screen, in the order the screens were designed, registers it
// with the application and keeps it there under its view's class name. The main frame must
// exist first.
void RegisterDocTemplates(CKybApp& app);
// The view class names of the templates, in registration order.
QStringList DocTemplateViews();
