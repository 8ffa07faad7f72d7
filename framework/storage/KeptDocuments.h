#pragma once

#include "DocumentRow.h"

#include <QString>
#include <QStringList>

class CDatabase;
class COleContainer;

// Edits of a stored document that the database refused. They are the only copy of the
// user's work, so they are kept from the first refusal on, outside the temporary folder
// (whose files go with the program, or at the next start after a kill), in "Unsaved
// documents" in the user's data folder, made for the user alone: one folder for each row,
// named after it, with the edited files as the application saved them. Each knows the
// database it belongs to by the id that database holds (DatabaseIdentity), and what the row
// held when the edit began. After a login the program offers the user each edit kept for
// that database, and only that database: to store it as its files are then, to keep it for
// later, or to discard it. Only the user's answer, or a later store of the same editing that
// succeeded, takes one away.
namespace KeptDocuments {

// Where kept edits go.
QString Folder();

// Where an edit comes from: its database (the id it holds, and the words a message names it
// by) and what the row held when the edit began.
struct Origin
{
    QString databaseId;
    QString database;
    CDocumentRow::Fingerprint held;
};

// Keeps the edited document: the files (one for each item of the document, empty for an
// item edited in none) with the bytes the document holds for them, and the document. Into
// the folder given (the same editing's earlier keep, written over) or a new one. Answers the
// folder, or empty, with the reason in *error, when the edit could not be kept there.
QString Keep(const CDocumentRow& row, const Origin& origin, const COleContainer& document, const QStringList& files,
             const QString& into, QString* error);

// Offers each edit kept for the database the connection reaches: Yes stores the document
// its kept files make now, No keeps it for later, Cancel discards it once the user confirms.
// Edits of other databases stay as they are, unmentioned. Answers how many were stored.
int OfferToStore(CDatabase& db);

} // namespace KeptDocuments
