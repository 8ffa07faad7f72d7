#pragma once

struct ReportCompany;

// Vacancies, applicants, their costs, adverts, actions and documents on top of the report
// company, for the recruitment report tests.
void AddVacancies(ReportCompany& f);

#include <QString>
#include <initializer_list>
#include <utility>

// A column heading line as padded titles make it: the tag ("#C#"), then each title filled
// out with blanks to its width and closed by a comma.
QString PaddedHeading(std::initializer_list<std::pair<const char*, int>> columns);
