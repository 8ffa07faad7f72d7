#pragma once

#include "HistoryRecordDlg.h"

class CQualificationSet;

// One qualification of the employee: a qualification in a subject, passed on a date with a
// grade. Its two codes are its key, locked once loaded; it raises no diary actions.
class CQualificationDlg : public CHistoryRecordDlg
{
public:
    explicit CQualificationDlg(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 340,
        IDC_QUALIFICATION = 1494,
        IDC_SUBJECT = 1495,
        IDC_PASSED = 1496,
        IDC_PASSED_CAL = 1095,
        IDC_GRADE = 1493,
        IDC_ESTABLISHMENT = 1497,
        IDC_NOTES = 1084,
    };

    QString m_strQualCode;
    QString m_strSubjectCode;
    QString m_strGrade;
    QString m_strDatePassed;
    QString m_strNotes;
    QString m_strEstablishment;

    CQualificationSet* Set() const;

    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    bool TransferRecord(bool save) override;
    void LockKeyFields() override;
    QString DesignedRowCondition(std::vector<QVariant>* values) override;
};

bool AddQualification(CQualificationSet* set);
bool EditQualification(CQualificationSet* set);
