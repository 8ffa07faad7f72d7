#pragma once

struct ReportCompany;

// What the employee details report needs beyond the employee lists' rows: a full personal
// record for employee 1 (bank, benefits, licence and car, a manager who has left, a job and
// pay), medical notes holding bars, line breaks, a form feed and tag-like text, and an
// employee 2 with nothing filled in.
void AddEmployeeDetailsRows(ReportCompany& company);
