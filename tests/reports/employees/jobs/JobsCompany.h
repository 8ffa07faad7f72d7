#pragma once

#include <QString>

class CBaseView;
struct ReportCompany;

// The fixture company's job and pay history, added to the shared company: runs of one post
// broken by a case or a trailing blank, jobs ended before and after 2020 and still open
// (NULL and the empty date), a post with a quote, pay rows with and without a job in their
// time, a leaver's rows, employment types and fixed-term end dates. Every date lies far from
// any day the tests run on, so "current today" is the same whenever they run.
void AddJobsCompanyHistory(ReportCompany& company);

// Hides pay from the logged-in user, as the [Salary] right of the profile does.
void HideJobsCompanyPay(ReportCompany& company);

// Notes in the seeded categories and one with a quote, around the year 2025: on its first
// and last days and outside it, a long text, line breaks of each kind, a note without a
// category or text, and notes of a leaver, of an employee above a restricted user's level
// and of an employee who no longer exists; "Confidential" is withheld from profile CLERK.
void AddJobsCompanyNotes(ReportCompany& company);

// Qualification and subject codes and grades with quotes beside the seeded ones, and the
// qualifications employees hold: with and without a grade, a date passed or notes (long,
// with line breaks), held by a leaver and by an employee above a restricted user's level.
void AddJobsCompanyQualifications(ReportCompany& company);

// Posts for the job history: one held twice today (once in other letter case), one over-
// filled, one with a quote held only in the past, and an inactive one.
void AddJobsCompanyPosts(ReportCompany& company);

// A crowd of employees beyond the company's own, so that every report of the family runs
// over several pages: each holds a post of his own (a post in use with one position), a
// current job and pay row, a note of two lines in 2025 and a qualification with notes.
void AddJobsCompanyCrowd(ReportCompany& company, int count);

// Prints the report as File, Print does, into a PDF in the folder, and answers the report
// file the print wrote (the view keeps it).
QString PrintJobsCompanyReport(CBaseView& view, const QString& pdf);
