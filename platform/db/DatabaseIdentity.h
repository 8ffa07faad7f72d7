#pragma once

#include <QString>

class CDatabase;

// Which database a connection reaches, as the database itself tells it: a random id the
// program writes once into [DatabaseIdentity], the first time it asks (making the table in a
// database made before it existed), and reads ever after. What the program keeps outside a
// database for it (an edit the database refused) is named by this id, so that it goes back to
// that database alone, whichever data source reaches it. A copy of the database (a file
// copied, a dump restored) carries the id: where it is (Place) tells the copy from the
// database it was made from. The database tool gives every database it creates its id.
namespace DatabaseIdentity {

// The database's id. Throws CDBException when it can be neither read nor written.
QString Of(CDatabase& db);

// Where the database is, whichever data source names it: the SQLite file (its full path) or
// the PostgreSQL database and its server.
QString Place(CDatabase& db);

// The database as a message names it: its data source (when the connection names one) and
// the SQLite file, or the PostgreSQL database and server.
QString Described(CDatabase& db);

} // namespace DatabaseIdentity
