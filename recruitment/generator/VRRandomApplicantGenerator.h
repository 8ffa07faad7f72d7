#pragma once

#include "VRApplicant.h"
#include "VRRandomApplicantDlg.h"

#include <QStringList>
#include <random>

// Fills a vacancy with made-up applicants for demonstrations: each gets a random name, sex,
// title and address, the chosen first action and, when asked, a few random costs. Each
// applicant and each cost is written on its own; what was written before a failure stays.
class CVRRandomApplicantGenerator : public CVRRandomApplicantDlg
{
public:
    CVRRandomApplicantGenerator();

    // Costs dated from a fortnight ago to a fortnight ahead at first; the dialog's answer.
    int Prompt();
    // Makes the applicants the dialog asked for; the number written.
    int Generate();

    // A whole number from 0 to n - 1, each equally likely; 0 for n of 0 or less.
    int Random(int n);
    CVRApplicant MakeApplicant();
    QString MakeStreetAddress();
    // Two capital letters, a number from 0 to 29, a space, a digit, two capital letters.
    QString MakePostcode();

    void Seed(unsigned seed) { m_engine.seed(seed); }

    QStringList m_costTypes;
    QStringList m_analysisCodes1;
    QStringList m_analysisCodes2;

private:
    QString Draw(const QStringList& table);
    QChar Letter();

    std::mt19937 m_engine;
};

// The command: asks, then makes the applicants on OK.
void RunRandomApplicantGenerator();
