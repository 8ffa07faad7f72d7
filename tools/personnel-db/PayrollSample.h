#pragma once

#include <QString>

// A payroll import file for the demonstration company, written beside its database, that
// imports cleanly with the text qualifier "None": new starters from the payroll, one line
// each, with payroll numbers the company does not use yet. Returns the file's path; empty
// when it could not be written whole, with the file and the system's reason in reason.
QString WritePayrollSample(const QString& folder, QString& reason);
