#pragma once

#include "CommonDialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

// Where the program's file dialogs start before the user has chosen a file in any of them:
// the documents folder, else the home folder; never the folder the program was started in.
inline QString FirstFileDialogFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(documents).exists() ? QDir(documents).absolutePath() : QDir::homePath();
}

// The folder a file dialog was asked to start in.
inline QString RequestedFolder(const FileDialogRequest& request)
{
    return QFileInfo(request.fileName).absolutePath();
}
