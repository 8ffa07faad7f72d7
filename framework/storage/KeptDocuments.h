#pragma once

#include "DocumentRow.h"

#include <QString>
#include <QStringList>
#include <functional>

class CDatabase;
class COleContainer;

// Edits of a stored document that the database refused. They are the only copy of the
// user's work, so they are kept from the first refusal on, outside the temporary folder
// (whose files go with the program, or at the next start after a kill), in "Unsaved
// documents" in the user's data folder, made for the user alone: one folder for each row,
// named after it, with the edited files as the application saved them. Each knows the
// database it belongs to by the id that database holds (DatabaseIdentity) and where that
// database was, the program user who edited it, and what the row held when the edit began.
// After a login the program offers that user each edit kept for that database, while the
// user may still see its employee: to store it as its files are then, to keep it for later,
// or to discard it. A copy of the database (same id, elsewhere) and a database matched by
// its name alone (one that could tell no id) are asked about plainly, keeping being the
// default. Only the user's answer, or a later store of the same editing that succeeded,
// takes one away.
namespace KeptDocuments {

// Where kept edits go.
QString Folder();

// Where an edit comes from: its database (the id it holds, empty when it could tell none;
// where it is; the words a message names it by), the program user, and what the row held
// when the edit began.
struct Origin
{
    QString databaseId;
    QString place;
    QString database;
    QString user;
    CDocumentRow::Fingerprint held;
};

// The origin of an edit the user begins now on db, the row holding held. Read while the
// database answers: a refused store later may find it gone.
Origin OriginOf(CDatabase& db, const QString& user, const CDocumentRow::Fingerprint& held);

// Who is asked after a login: the program user, whether that user may see an employee, and
// whether the user is the administrator.
struct Asker
{
    QString user;
    std::function<bool(qint64 empid)> maySeeEmployee;
    bool administrator = false;
};

// Keeps the edited document: the files (one for each item of the document, empty for an
// item edited in none) with the bytes the document holds for them, and the document. Into
// the folder given (the same editing's earlier keep, written over) or a new one. Answers the
// folder, or empty, with the reason in *error, when the edit could not be kept there.
QString Keep(const CDocumentRow& row, const Origin& origin, const COleContainer& document, const QStringList& files,
             const QString& into, QString* error);

// Offers the asker each edit the asker kept for the database the connection reaches, of an
// employee the asker may see: Yes stores the document its kept files make now, No discards
// it once the user confirms, Cancel keeps it for later. Edits of other databases, of other
// users and of employees the asker may not see stay as they are, unmentioned. An edit whose
// files cannot be read is kept or discarded. Keeping is what Escape answers. An edit stored
// into a copy of its database stays for its own, and the user is told where. Answers how
// many were stored.
int OfferToStore(CDatabase& db, const Asker& asker);

// Tells the asker, once, where folders kept by an earlier version of the program are (they
// name no database, so no database is offered them): those of employees the asker may see,
// or all of them to the administrator; answers how many were named.
int TellOfOlderFolders(const Asker& asker);

} // namespace KeptDocuments
