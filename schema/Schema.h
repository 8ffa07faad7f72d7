#pragma once

#include <QString>

class CDatabase;

// The program's tables, declared once in the system's SQL and created on either engine
// through the connection's rewriter, with the rows a new installation needs.
namespace Schema {

// The program's version; the [version] row must hold exactly this.
QString programVersion();

struct CreateOptions {
    QString adminPassword;    // as typed; stored only as a salted hash
    QString organisationName; // printed at the head of every report
};

// Creates every table, the standard codes, the system parameters, the [version] row and
// the ADMIN user in one empty database. Throws CDBException.
void create(CDatabase& db, const CreateOptions& options);

} // namespace Schema
