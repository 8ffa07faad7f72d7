#pragma once

#include <QString>

// The name of the organisation that uses the program, as the database keeps it in its one
// [Organisation] row: the first title line of every report and the caption of the charts.
// Read once per data source and then the same for the whole run; empty when the
// installation has none or it cannot be read. It never fails and shows no message: a title
// line without the name is better than a report that stops.
QString GetOrganisationName();
