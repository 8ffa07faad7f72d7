#pragma once

#include "RecordWindowPage.h"

// The course's Details page: where it is held, internal or external, the place limits, the
// trainer, its type and notes. A change marks the course window modified.
class CCourseDetailsPage : public CRecordWindowPage
{
public:
    CCourseDetailsPage();

    enum : int
    {
        IDD = 345,
        IDC_LOCATION = 1085,
        IDC_EXTERNAL = 1120,
        IDC_INTERNAL = 1119,
        IDC_MAXIMUM = 1035,
        IDC_MINIMUM = 1401,
        IDC_MAXIMUM_SPIN = 1066,
        IDC_MINIMUM_SPIN = 1068,
        IDC_TRAINER = 1089,
        IDC_TYPE = 1123,
        IDC_NOTES = 1084,
    };

    QString m_strLocation;
    bool m_bInternal = false;
    int m_nMaximumPlaces = 0;
    int m_nMinimumPlaces = 0;
    QString m_strTrainer;
    QString m_strType;
    QString m_strNotes;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void RecordToPage(CDocument* document) override;
    void PageToRecord() override;
    // The maximum places the field shows now (the saved value before the page was built).
    int ShownMaximumPlaces() const;

    void OnFieldChanged();
};
