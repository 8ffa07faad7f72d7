#pragma once

struct ReportCompany;

// What the personnel reports need of the fixture company beyond its shared rows, added by
// the test classes that need it: sex, disability, ethnic category and start date of every
// employee, and the ethnic categories the standard rows lack (one with a quote).
void AddEmploymentDetails(ReportCompany& company);
