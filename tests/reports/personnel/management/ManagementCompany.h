#pragma once

struct ReportCompany;

// What the management report reads beyond the shared fixture company, on its database:
// employees with employment dates (a starter, a leaver on the period end and one the day
// after, a 65th and a 25th birthday on the period end, no birth date), their employment
// types, sexes, ethnic categories (empty and NULL), pay history, training records, grievances,
// disciplinaries, job moves across both edges of 2025, and posts, one with more current
// holders than places and job periods ending yesterday and today.
void AddManagementCompany(ReportCompany& company);
