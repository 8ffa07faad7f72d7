#pragma once

#include <QString>

class CView;

// After recruitment data changed: every view of the applicant and vacancy windows, the
// recruitment diary, the mail-merge queue and the two searches but the sender gets hint 100,
// in that order.
void UpdateRecruitmentViews(CView* sender);

// Brings the applicant's open window forward (found by its document's path "APP<id>"), or
// opens one. False when the window could not open (its message has been shown).
bool OpenApplicantWindow(long applicantId);

// The same for a vacancy, by its document's path "VAC <reference>"; false while no vacancy
// window is registered.
bool OpenVacancyWindow(const QString& vacancyRef);

// Closes, without asking, every applicant window of the vacancy (after it was deleted).
void CloseApplicantDocuments(const QString& vacancyRef);
