/*
 * Fills an already open report company with a small, fixed set of recruitment rows, and builds the
 * heading lines that the report tests compare against. Vacancies go in first, then applicants,
 * whose ids come from a running counter, and then the costs, adverts, actions and documents that
 * name both by fixed keys. Updates at the end set details on rows inserted earlier, so they must
 * stay after those inserts. Expected totals and names in the report tests rest on these exact
 * amounts and ids.
 */
#include "RecruitmentFixture.h"

#include "ReportCompany.h"

// Vacancies and their applicants on top of the report company: V1 has applicants from two
// sources with every kind of ethnic origin (a ticked code twice, "British", empty and NULL,
// another ticked code), V2 a code with a quote, V3 is closed and older, V10 has nobody.
void AddVacancies(ReportCompany& f)
{
    // "British" is a seeded code; the company keeps it once.
    f.exec(QStringLiteral("DELETE FROM [v-ethnic] WHERE [keyfield] = 'British'"));
    f.exec(QStringLiteral("INSERT INTO [v-ethnic] ([keyfield]) VALUES ('British')"));
    // The doubled quote is how SQL writes one inside a text, so the stored code is Q's Own, the
    // origin applicant 7 carries.
    f.exec(QStringLiteral("INSERT INTO [v-ethnic] ([keyfield]) VALUES ('Q''s Own')"));
    // The six texts go into one arg call, which fills the markers in a single pass, so a marker
    // inside a text would not be filled again. They stand between plain quotes without escaping,
    // so none may hold a quote.
    const auto vacancy = [&](const char* ref, const char* post, const char* status, const char* dept, const char* loc,
                             const char* created) {
        f.exec(QStringLiteral("INSERT INTO [Vacancy] ([VacancyRef], [Post], [Status], [Department], [Location], "
                              "[CreationDate]) VALUES ('%1', '%2', '%3', '%4', '%5', #%6#)")
                   .arg(QLatin1String(ref), QLatin1String(post), QLatin1String(status), QLatin1String(dept),
                        QLatin1String(loc), QLatin1String(created)));
    };
    vacancy("V1", "Clerk", "OPEN", "ADM", "LDN", "2025-03-01");
    vacancy("V2", "Fitter | Turner", "OPEN", "PRD", "MCR", "2025-06-01");
    vacancy("V3", "Old Post", "CLOSED", "ADM", "LDN", "2024-01-01");
    vacancy("V10", "Nobody Applied", "OPEN", "ADM", "LDN", "2025-03-01");
    // Ids follow the order of the calls below, 1 to 11. Later statements and the tests name
    // applicants by these numbers (3 is Ann Jo, 7 belongs to V2, 10 to V3), so a new applicant
    // belongs at the end.
    int id = 1;
    // The first arg fills both places of %1, so id 3 also gets the surname "Applicant 3"; the
    // second call fills %2 to %6. A null origin is stored as NULL, while "" is stored as an empty
    // text.
    const auto applicant = [&](const char* ref, const char* source, const char* origin, bool male, bool disabled) {
        f.exec(QStringLiteral("INSERT INTO [Applicant] ([ApplicantID], [VacancyRef], [Surname], [Source], "
                              "[EthnicOrigin], [sex], [disabled]) VALUES (%1, '%2', 'Applicant %1', '%3', %4, %5, %6)")
                   .arg(id++)
                   .arg(QLatin1String(ref), QLatin1String(source),
                        origin ? ReportCompany::quoted(QString::fromUtf8(origin)) : QStringLiteral("NULL"),
                        male ? QStringLiteral("TRUE") : QStringLiteral("FALSE"),
                        disabled ? QStringLiteral("TRUE") : QStringLiteral("FALSE")));
    };
    applicant("V1", "Newspaper", "Mixed", true, false);
    applicant("V1", "Newspaper", "Mixed", true, true);
    applicant("V1", "Internet", "British", false, false);
    applicant("V1", "Newspaper", "", true, false);
    applicant("V1", "Internet", nullptr, false, false);
    applicant("V1", "Newspaper", "Chinese", true, false);
    applicant("V2", "Internet", "Q's Own", false, false);
    applicant("V2", "Internet", "Chinese", false, true);
    applicant("V2", "Internet", nullptr, false, false);
    applicant("V3", "Newspaper", "British", true, false);
    applicant("V3", "Job Centre", "Mixed", false, false);
    // Applicant 3 alone gets other names, so reports print "Applicant 3, Ann Jo" but "Applicant 2,
    // " with nothing after the comma.
    f.exec(QStringLiteral("UPDATE [Applicant] SET [Forename] = 'Ann', [OtherNames] = 'Jo', [Rejected] = TRUE, "
                          "[RejectionReason] = 'Position Filled' WHERE [ApplicantID] = 3"));
    f.exec(QStringLiteral("UPDATE [Vacancy] SET [ClosingDate] = #1899-12-30#, [TargetDate] = #2025-05-31#, "
                          "[SalaryBand] = 'B2', [SpecificSalary] = '21,000' WHERE [VacancyRef] = 'V1'"));
    // Two identical costs are two costs.
    for (int cost = 1; cost <= 3; ++cost)
        f.exec(QStringLiteral("INSERT INTO [Vacancy_Cost] ([CostID], [VacancyRef], [Date], [CostType], [Description], "
                              "[Cost]) VALUES (%1, 'V1', #2025-03-0%2#, 'Advertising', 'Local paper', 125.5)")
                   .arg(cost)
                   .arg(cost == 3 ? 9 : 2));
    f.exec(QStringLiteral("INSERT INTO [Vacancy_Advert] ([AdvertID], [VacancyRef], [Provider], [Source], [Description], "
                          "[Date]) VALUES (1, 'V1', 'The Echo', 'Newspaper', 'Half page', #2025-03-02#)"));
    // Action 1 is open and action 2 below is closed, which gives the diary one row to print and
    // one to leave out.
    f.exec(QStringLiteral("INSERT INTO [Applicant_Action] ([ID], [Action], [ApplicantID], [VacancyRef], [CreationDate], "
                          "[ActionDate], [ActionOwner], [Closed]) VALUES (1, 'Interview', 1, 'V1', #2025-03-10#, "
                          "#2025-03-20#, 'JS', FALSE)"));
    f.exec(QStringLiteral("INSERT INTO [Applicant_Action] ([ID], [Action], [ApplicantID], [VacancyRef], [CreationDate], "
                          "[ActionDate], [ActionOwner], [Closed]) VALUES (2, 'Letter', 2, 'V1', #2025-03-10#, "
                          "#2025-03-11#, 'JS', TRUE)"));
    f.exec(QStringLiteral("INSERT INTO [VacancyOLEDocument] ([VacancyRef], [Description], [ClassType], [Location], "
                          "[InUse]) VALUES ('V1', 'Job description', 'OpenDocument Text', '', FALSE)"));
    // Applicant 1 costs V1 40 + 2.50 = 42.50. Cost 3 has no date and gets no analysis code below,
    // so its 99.99 forms the group without a code.
    f.exec(QStringLiteral("INSERT INTO [Applicant_Cost] ([CostID], [ApplicantID], [VacancyRef], [CostType], [Date], "
                          "[Description], [Cost]) VALUES (1, 1, 'V1', 'Interview Expenses', #2025-03-20#, 'Train fare', 40), "
                          "(2, 1, 'V1', 'Advertising', #2025-03-21#, 'Reprint', 2.5), "
                          "(3, 7, 'V2', 'Interview Expenses', NULL, 'Hotel', 99.99)"));
    // With the three costs of 125.50 above, vacancy costs come to 376.50 for V1 and 1,000 for V2;
    // adding the applicant costs makes 1,518.99.
    f.exec(QStringLiteral("INSERT INTO [Vacancy_Cost] ([CostID], [VacancyRef], [Date], [CostType], [Description], [Cost]) "
                          "VALUES (4, 'V2', #2025-06-02#, 'Agency Fee', 'Agency', 1000)"));
    // Porter is a position that no vacancy here has, so choosing it gives a report without
    // records.
    for (const char* post : {"Clerk", "Fitter | Turner", "Porter"})
        f.exec(QStringLiteral("INSERT INTO [v-position] ([keyfield]) VALUES ('%1')").arg(QLatin1String(post)));
    f.exec(QStringLiteral("UPDATE [Applicant] SET [EnquiryDate] = #2025-02-14# WHERE [ApplicantID] IN (1, 7)"));
    f.exec(QStringLiteral("UPDATE [Applicant] SET [Post] = 'Clerk' WHERE [VacancyRef] = 'V1'"));
    // The two cost tables number their rows separately, so CostID 1 is a different cost in each.
    // By first code the sums are HR 1,000 + 40 = 1,040 and MKT 376.50 + 2.50 = 379.
    for (const char* update : {"UPDATE [Vacancy_Cost] SET [AnalysisCode1] = 'MKT', [AnalysisCode2] = 'PRESS' WHERE [CostID] IN (1, 2)",
                               "UPDATE [Vacancy_Cost] SET [AnalysisCode1] = 'MKT' WHERE [CostID] = 3",
                               "UPDATE [Vacancy_Cost] SET [AnalysisCode1] = 'HR', [AnalysisCode2] = '' WHERE [CostID] = 4",
                               "UPDATE [Applicant_Cost] SET [AnalysisCode1] = 'HR', [AnalysisCode2] = 'TRAVEL' WHERE [CostID] = 1",
                               "UPDATE [Applicant_Cost] SET [AnalysisCode1] = 'MKT', [AnalysisCode2] = 'PRESS' WHERE [CostID] = 2"})
        f.exec(QString::fromLatin1(update));
}

// A title longer than its width is kept whole, not cut. "Applicant Reference" at width 19 fits
// exactly and gets no blanks, while "Cost" at 22 gets 18. The last column ends in a comma too.
QString PaddedHeading(std::initializer_list<std::pair<const char*, int>> columns)
{
    QString line = QStringLiteral("#C#");
    for (const auto& [title, width] : columns)
        line += QString::fromUtf8(title).leftJustified(width) + QLatin1Char(',');
    return line;
}
