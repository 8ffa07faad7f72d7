#pragma once

struct ReportCompany;

// What the employee lists need beyond the shared fixture company: home addresses, next of
// kin and doctors (with bars, line breaks, a form feed and tag-like text in them), start
// dates and a few more leavers around 2025 for the turnover, and open-ended absences.
void AddEmployeeListRows(ReportCompany& company);
