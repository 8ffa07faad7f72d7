#pragma once

#include <QString>

// The name of the organisation that uses the program, printed at the head of every report
// and chart. Read once from the database and then the same for the whole run; empty when
// the installation has none or it cannot be read.
QString GetOrganisationName();
