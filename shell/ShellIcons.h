#pragma once

#include <QIcon>
#include <QString>

// The pictures of the main frame's toolbars and the program's icon, drawn here in one style
// (dark outline, few flat colours, on a 16-unit grid) and named by meaning, as the toolbar
// resources name them. An unknown name gives a null icon.
namespace ShellIcons {

QIcon Icon(const QString& name);
// The program's own icon: two people.
QIcon ProgramIcon();

} // namespace ShellIcons
