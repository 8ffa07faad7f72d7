/*
 * Makes random applicants for one vacancy and stores them through CRecruitmentRules, with random
 * costs if asked. The constructor reads the code lists, Prompt shows the dialog this class derives
 * from, and Generate then works from the members the dialog filled, so Prompt or the caller must
 * set them first. Each random choice comes from Random and so from the one engine, which makes the
 * order of the draws part of the result for a given seed.
 */
#include "VRRandomApplicantGenerator.h"

#include "BaseSet.h"
#include "DBException.h"
#include "DateFunctions.h"
#include "MessageBox.h"
#include "RecruitmentRules.h"
#include "RecruitmentViews.h"
#include "TabSet.h"
#include "VRApplicantCost.h"
#include "VRFirstAction.h"
#include "VRGenerateProgressDlg.h"
#include "VRRandomWords.h"
#include "VRTransaction.h"
#include "WaitCursor.h"

#include <QDate>
#include <ctime>

namespace {

// The in-use codes of one lookup; a database refusal leaves the list as read so far.
void ReadGeneratorCodes(const QString& sql, QStringList& codes)
{
    try {
        CTabSet set;
        if (!OpenSet(sql, &set, CRecordset::forwardOnly, CRecordset::readOnly))
            return;
        for (; !set.IsEOF(); set.MoveNext())
            codes << set.m_keyfield;
        set.Close();
    } catch (const CDBException&) {
    }
}

} // namespace

// The clock seeds the engine in whole seconds, so two generators made within the same second draw
// the same values unless Seed is called.
CVRRandomApplicantGenerator::CVRRandomApplicantGenerator()
    : CVRRandomApplicantDlg(nullptr), m_engine(unsigned(std::time(nullptr)))
{
    // Each query renames its code column to KeyField, so one reader serves the three tables. A
    // list that could not be read stays empty, and Draw then gives an empty code.
    ReadGeneratorCodes(
        QStringLiteral("SELECT [CostType] AS [KeyField] FROM [ValidVRCostType] WHERE [InUse] = TRUE"),
        m_costTypes);
    ReadGeneratorCodes(
        QStringLiteral(
            "SELECT [AnalysisCode1] AS [KeyField] FROM [ValidVRAnalysisCode1] WHERE [InUse] = TRUE"),
        m_analysisCodes1);
    ReadGeneratorCodes(
        QStringLiteral(
            "SELECT [AnalysisCode2] AS [KeyField] FROM [ValidVRAnalysisCode2] WHERE [InUse] = TRUE"),
        m_analysisCodes2);
}

int CVRRandomApplicantGenerator::Prompt()
{
    const QDate today = QDate::currentDate();
    m_strDateFrom = today.addDays(-14).toString(QStringLiteral("yyyy-MM-dd"));
    m_strDateTo = today.addDays(14).toString(QStringLiteral("yyyy-MM-dd"));
    return DoModal();
}

int CVRRandomApplicantGenerator::Random(int n)
{
    // Without this test an n of 0 would ask for the range 0 to -1, which the distribution does not
    // allow.
    if (n <= 0)
        return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(m_engine);
}

QString CVRRandomApplicantGenerator::Draw(const QStringList& table)
{
    return table.isEmpty() ? QString() : table[Random(int(table.size()))];
}

QChar CVRRandomApplicantGenerator::Letter()
{
    return QChar(u'A' + Random(26));
}

QString CVRRandomApplicantGenerator::MakeStreetAddress()
{
    const int number = Random(200) + 1;
    // Drawn in its own statement, after the number, because the order in which arguments are
    // evaluated is not fixed. 12, "Park" and "Road" give "12 Park Road".
    const QString name = Draw(VRRandomWords::StreetNames());
    return QStringLiteral("%1 %2 %3").arg(number).arg(name, Draw(VRRandomWords::StreetKinds()));
}

QString CVRRandomApplicantGenerator::MakePostcode()
{
    QString code;
    code += Letter();
    code += Letter();
    // Not padded, so the number takes one or two digits, as in "AB7 4CD" or "AB27 4CD".
    code += QString::number(Random(30));
    code += QLatin1Char(' ');
    code += QString::number(Random(10));
    code += Letter();
    code += Letter();
    return code;
}

CVRApplicant CVRRandomApplicantGenerator::MakeApplicant()
{
    CVRApplicant applicant;
    applicant.Surname = Draw(VRRandomWords::Surnames());
    applicant.Sex = Random(2) == 1;
    // One draw settles the sex, and forename, other names and title all come from the lists of
    // that sex, so that they agree.
    if (applicant.Sex) {
        applicant.Forename = Draw(VRRandomWords::MaleForenames());
        applicant.OtherNames = Draw(VRRandomWords::MaleOtherNames());
        applicant.Title = Draw(VRRandomWords::MaleTitles());
    } else {
        applicant.Forename = Draw(VRRandomWords::FemaleForenames());
        applicant.OtherNames = Draw(VRRandomWords::FemaleOtherNames());
        applicant.Title = Draw(VRRandomWords::FemaleTitles());
    }
    applicant.KnownAs = applicant.Forename;
    applicant.Address1 = MakeStreetAddress();
    applicant.Address2 = Draw(VRRandomWords::Towns());
    applicant.Address3 = Draw(VRRandomWords::Counties());
    applicant.Postcode = MakePostcode();
    return applicant;
}

int CVRRandomApplicantGenerator::Generate()
{
    CRecruitmentRules rules;
    const QString post = rules.GetVacancyPost(m_strVacancyRef);
    // The dialog gives its dates in the stored form, time part and all.
    const QDate from = StoredDateToQDate(m_strDateFrom);
    // Days between the two dates: Prompt's defaults, 14 days back and 14 ahead, give 28. For a
    // span of zero or less Random returns 0, and each cost falls on the From date.
    const int span = m_bRandomCosts ? int(from.daysTo(StoredDateToQDate(m_strDateTo))) : 0;
    CVRFirstAction firstAction;
    firstAction.Action = m_strFirstAction;
    firstAction.UseClosingDate = true;

    CVRGenerateProgressDlg progress;
    progress.Create();
    progress.SetRange(m_nCount);
    progress.show();
    progress.PumpMessages();
    int made = 0;
    {
        CWaitCursor wait;
        try {
            // Cancel is looked at only between applicants, so the one in hand is finished with his
            // costs. A count of zero or less makes none.
            for (int i = 0; i < m_nCount && !progress.m_bCancel; ++i) {
                CVRApplicant applicant = MakeApplicant();
                applicant.VacancyRef = m_strVacancyRef;
                applicant.Post = post;
                progress.SetText(QStringLiteral("Applicant: %1").arg(applicant.GetDisplayName()));
                // An applicant and his costs in one transaction, their keys made under it.
                const bool stored = CVRTransaction::Run([&] {
                    if (!rules.AddApplicant(applicant, firstAction))
                        return false;
                    // The + 1 lets the maximum itself be drawn: with a maximum of 3 an applicant
                    // gets 0, 1, 2 or 3 costs.
                    const int costs = m_bRandomCosts ? Random(m_nMaxCosts + 1) : 0;
                    for (int c = 0; c < costs; ++c) {
                        CVRApplicantCost cost;
                        cost.VacancyRef = m_strVacancyRef;
                        // Read only after AddApplicant, since the applicant's key is made within
                        // this transaction.
                        cost.ApplicantID = applicant.ApplicantID;
                        cost.Date = QDateToStoredDate(from.addDays(Random(span)));
                        // Pence divided, not multiplied by 0.01: 9999 * 0.01 is 99.99000000000001.
                        cost.Cost = Random(10000) / 100.0;
                        cost.CostType = Draw(m_costTypes);
                        cost.AnalysisCode1 = Draw(m_analysisCodes1);
                        cost.AnalysisCode2 = Draw(m_analysisCodes2);
                        cost.Description = QStringLiteral("test description");
                        cost.Notes = QStringLiteral("test notes");
                        if (!rules.AddApplicantCost(cost))
                            return false;
                    }
                    return true;
                });
                // A refusal ends the whole run, without a message from here; made counts only the
                // applicants stored before it.
                if (!stored)
                    break;
                ++made;
                progress.StepIt();
                // Comes after the transaction has ended, and gives a press of Cancel the chance to
                // set the flag before the loop tests it.
                progress.PumpMessages();
            }
        } catch (const CDBException& e) {
            AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
        }
    }
    progress.close();
    // Reached after a cancel, a refusal or a reported database error too, as applicants stored
    // earlier are there to be shown.
    UpdateRecruitmentViews(nullptr);
    return made;
}

void RunRandomApplicantGenerator()
{
    CVRRandomApplicantGenerator generator;
    if (generator.Prompt() == IDOK)
        generator.Generate();
}
