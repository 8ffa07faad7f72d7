#pragma once

#include "DocumentRow.h"
#include "KeptDocuments.h"
#include "OleContainer.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

class CDatabase;
class CDocumentMark;
class QFileSystemWatcher;
class QProcess;
class QTemporaryDir;
class QTimer;

// Edits the items of one stored document in the desktop's applications. Activate takes the
// row's [InUse] mark for this editing (CDocumentMark), writes the embedded items to a private temporary folder and opens
// them; every save the application makes is written back into the row at once; closing
// (the holder, the application, or the program) stores the last save, clears the flag and
// removes the folder. A save the row refuses is kept at once (KeptDocuments), so that no end
// of the program loses it, its message naming the folder, and tried again with the next save
// and at closing; a store that
// succeeds drops the kept copy, and when closing cannot store it either, the user is told
// where it is kept. A linked item opens its own file, which stays where it is.
class CDocumentEditor : public QObject
{
    Q_OBJECT

public:
    CDocumentEditor(CDatabase* db, CDocumentRow row, QObject* parent = nullptr);
    ~CDocumentEditor() override;

    // Whether to go on with a document the holder named has open: asked (or refused in the
    // window's own words) whenever the row is found in use.
    using GoOnInUse = std::function<bool(const QString& holder)>;
    // False, with the reason shown, when the row is in use, its document cannot be read, or
    // no application could be started; nothing is held open then. The mark is taken only
    // when free, or over its holder when goOnInUse, told who he is, says to go on; without
    // it a document in use is refused.
    bool Activate(const GoOnInUse& goOnInUse = {});
    void Close();
    bool IsOpen() const { return m_open; }
    // The folder the items are edited in; empty when nothing is open.
    QString TemporaryFolder() const;

    // The command that opens a file for the user: the "Programs/DocumentOpener" setting, the
    // desktop's opener by default; the file is its last argument.
    static QStringList OpenerCommand();

    // The document the files make: each item with a file (files holds one path for each
    // item, empty for none) takes that file's bytes. *whole is false when a file could not be
    // read; its item keeps what the document held.
    static COleContainer DocumentFromFiles(COleContainer document, const QStringList& files, bool* whole);

signals:
    void closed();

private:
    void fileChanged();
    void storeBack();
    // Writes the edited files into the row when they differ from what it holds; false, with
    // the reason, when the row refused them.
    bool store(QString* error);
    // Keeps the edit the row refused, over the one kept before by this editing.
    void keep(const COleContainer& edited);
    // Drops the kept edit once the row holds the files' document.
    void dropKept();
    void openerFinished(QProcess* process);
    bool startOpener(const QString& file);

    CDatabase* m_db;
    CDocumentRow m_row;
    std::unique_ptr<CDocumentMark> m_mark; // this editing's taking of the row's mark
    COleContainer m_stored; // what the row holds
    std::unique_ptr<QTemporaryDir> m_folder;
    QFileSystemWatcher* m_watcher = nullptr;
    QTimer* m_settle = nullptr;
    QList<QProcess*> m_openers;
    QStringList m_files; // per item: the file it is edited in, empty for a link
    KeptDocuments::Origin m_origin; // the database, and what the row held when last read or stored
    QString m_kept;                 // the folder the refused edit is kept in
    QString m_keepError;            // why the last keep failed
    bool m_open = false;
    bool m_changed = false;
};
