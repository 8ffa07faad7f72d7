/*
 * Takes file icons from the application's style and type names from file metadata, and hands this
 * provider to the file-system models of windows. The QFileInfo overloads sort an entry into root,
 * folder or file, and the icon then comes from the IconType overload. An event filter on the
 * application object sees each window's polish event and swaps the provider in, so the code that
 * creates a dialog needs no call of its own.
 */
#include "QuietFileIcons.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QPointer>
#include <QStyle>
#include <QWidget>

QIcon CQuietFileIconProvider::icon(IconType type) const
{
    QStyle* style = QApplication::style();
    switch (type) {
    case Computer:
        return style->standardIcon(QStyle::SP_ComputerIcon);
    case Desktop:
        return style->standardIcon(QStyle::SP_DesktopIcon);
    case Trashcan:
        return style->standardIcon(QStyle::SP_TrashIcon);
    case Network:
        return style->standardIcon(QStyle::SP_DriveNetIcon);
    case Drive:
        return style->standardIcon(QStyle::SP_DriveHDIcon);
    case Folder:
        return style->standardIcon(QStyle::SP_DirIcon);
    case File:
        // Leaves the switch for the shared return below, which also serves any value not listed.
        break;
    }
    return style->standardIcon(QStyle::SP_FileIcon);
}

QIcon CQuietFileIconProvider::icon(const QFileInfo& info) const
{
    // isDir and isRoot ask the file system (stat), which opens nothing.
    if (info.isRoot())
        return icon(Drive);
    return icon(info.isDir() ? Folder : File);
}

QString CQuietFileIconProvider::type(const QFileInfo& info) const
{
    // The root test comes first because a root is a directory too and would otherwise be called a
    // folder.
    if (info.isRoot())
        return QApplication::translate("QAbstractFileIconProvider", "Drive");
    if (info.isDir())
        return QApplication::translate("QAbstractFileIconProvider", "Folder");
    const QString suffix = info.suffix();
    if (suffix.isEmpty())
        return QApplication::translate("QAbstractFileIconProvider", "File");
    // suffix() is the part after the last dot: "data.tar.gz" gives "gz File".
    return QApplication::translate("QAbstractFileIconProvider", "%1 File").arg(suffix);
}

CQuietFileIconProvider* CQuietFileIconProvider::instance()
{
    // Built on the first call and kept until the program ends; the models only point to it and do
    // not own it.
    static CQuietFileIconProvider provider;
    return &provider;
}

namespace {

// A window is polished before it is shown, and the models in it only read what they list
// from the event loop, after that: the provider is in place before any file is looked at.
class QuietFileIconInstaller : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Polish && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            // Searches all descendants of the window, not just direct children. A model that
            // already has the provider is left alone when its window is polished again.
            for (QFileSystemModel* model : watched->findChildren<QFileSystemModel*>())
                if (model->iconProvider() != CQuietFileIconProvider::instance())
                    model->setIconProvider(CQuietFileIconProvider::instance());
        }
        // The event goes on to its receiver; the filter only watches.
        return false;
    }
};

} // namespace

void InstallQuietFileIcons()
{
    // The installer is a child of qApp and dies with it, which clears the pointer. A repeated call
    // therefore does nothing, while a new application object can get its own filter.
    static QPointer<QuietFileIconInstaller> installer;
    if (installer || !qApp)
        return;
    installer = new QuietFileIconInstaller(qApp);
    qApp->installEventFilter(installer);
}
