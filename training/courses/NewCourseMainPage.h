#pragma once

#include "RecordWindowPage.h"

class CStandardCourseSet;

// Step 2 of diarying a course: its dates, length, trainer, provider, location, whether it is
// run internally and its place limits. Going back skips the checks that only a finished
// course needs.
class CNewCourseMainPage : public CRecordWindowPage
{
public:
    CNewCourseMainPage();

    enum : int
    {
        IDD = 395,
        IDC_START = 1087,
        IDC_START_CAL = 1213,
        IDC_DURATION = 1123,
        IDC_END = 1088,
        IDC_END_CAL = 1214,
        IDC_TRAINER = 1089,
        IDC_PROVIDER = 1430,
        IDC_LOCATION = 1085,
        IDC_EXTERNAL = 1120,
        IDC_INTERNAL = 1119,
        IDC_MAXIMUM = 1035,
        IDC_MAXIMUM_SPIN = 1066,
        IDC_MINIMUM = 1401,
        IDC_MINIMUM_SPIN = 1068,
    };

    QString m_strStart; // stored form
    double m_dDuration = 0;
    QString m_strEnd;
    QString m_strTrainer;
    QString m_strProvider;
    QString m_strLocation;
    bool m_bInternal = false;
    int m_nMaximumPlaces = 0;
    int m_nMinimumPlaces = 0;
    bool m_bGoingBack = false;

    void ResetValues();
    // The standard course's administration, provider, trainer and length.
    void Prefill(const CStandardCourseSet& course);

    bool OnInitDialog() override;
    bool OnSetActive() override;
    int OnWizardBack() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void PageToRecord() override;
    // Suggests an end date from the start and the length when none is typed.
    void OnDurationKillFocus();
};
