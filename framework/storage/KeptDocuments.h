#pragma once

#include <QString>
#include <QStringList>

class CDatabase;
class CDocumentRow;

// Edits of a stored document that the database refused at closing. They are the only copy of
// the user's work, so they are kept outside the temporary folder (whose files go with the
// program), in "Unsaved documents" in the user's data folder, made for the user alone: one
// folder for each row, named after it, with the edited files as the application saved them.
// At the next start the program offers to store each one again; only the user's answer, or a
// store that succeeded, takes one away.
namespace KeptDocuments {

// Where kept edits go.
QString Folder();

// Keeps the edited files (and the whole document they make, for storing again) of the row;
// answers the folder they are in, or empty, with the reason in *error, when they could not
// be kept there.
QString Keep(const CDocumentRow& row, const QByteArray& document, const QStringList& files, QString* error);

// Offers to store every kept edit in its row; a stored one is removed, one the user leaves
// (or that cannot be stored) stays where it is. Answers how many were stored.
int OfferToStore(CDatabase& db);

} // namespace KeptDocuments
