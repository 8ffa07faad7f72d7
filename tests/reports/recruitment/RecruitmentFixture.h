#pragma once

struct ReportCompany;

// Vacancies, applicants, their costs, adverts, actions and documents on top of the report
// company, for the recruitment report tests.
void AddVacancies(ReportCompany& f);
