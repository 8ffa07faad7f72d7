#pragma once

struct ReportCompany;

// The diaried courses of the training reports' tests, added to the shared fixture company:
// two courses on one day, a quote, a percent sign and an underscore in codes and
// descriptions, every status (and one outside them), every type, both administrations,
// courses over, under and within their places, zero place limits, a course spanning the
// turn of 2000 and one that starts on the last day of a range; places of every status; open,
// closed and long overdue course and delegate actions; standard courses and training needs
// in and out of use, a need's course in the catalogue, only diaried, nowhere or none; the
// old training records of 2024 with their course codes; training budgets of a year in
// quarters, of a year without periods and of a year far ahead, with their costs; the
// employees' training needs.
void AddTrainingReportCourses(ReportCompany& company);
