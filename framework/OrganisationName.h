#pragma once

#include <QString>

// The organisation's name, as the database keeps it in its one [Organisation] row: the first
// title line of every report and the caption of the charts. Empty when it cannot be read.
QString GetOrganisationName();
