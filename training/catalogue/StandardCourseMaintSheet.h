#pragma once

#include "MaintPage.h"
#include "MaintSheet.h"

class CDataExchange;

// The one page of a standard course. A code or description is refused when another standard
// course or a conference has it; one that an ad hoc course already pairs differently is
// offered in that pairing. A changed description is carried over to the course's diaried
// courses in the sheet's transaction.
class CStandardCourseMainPage : public CMaintPage
{
public:
    CStandardCourseMainPage();

    enum : int
    {
        IDD = 360,
        IDC_CODE = 1428,
        IDC_DESCRIPTION = 1497,
        IDC_EXTERNAL = 1120,
        IDC_INTERNAL = 1119,
        IDC_PROVIDER = 1012,
        IDC_TRAINER = 1089,
        IDC_DURATION = 1123,
        IDC_IN_USE = 1202,
    };

    QString m_strCode;
    QString m_strDescription;
    int m_nAdministration = 0; // 0 external, 1 internal
    QString m_strProvider;
    QString m_strTrainer;
    double m_dDuration = 0;
    bool m_bInUse = true;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool TransferRecord(bool save, CBaseSet* set) override;
    void OnRecordLoaded() override;
    // Save's checks and questions before its transaction; under it (underSave) the checks
    // run again without asking, and a diary changed since by another user refuses.
    bool AskBeforeSave();
    bool m_bUnderSave = false;

private:
    bool IsAddMode() const;
    // The provider stored with the course is offered even when it is no longer in use.
    void OfferStoredProvider();
    void CheckNewCourse(CDataExchange* pDX);
    void CheckChangedCourse(CDataExchange* pDX);
    // The first diaried course whose column ("CourseCode" or "Description") has the value,
    // made safe for a literal: a conference refuses it; an ad hoc pairing of it with another
    // description or code is offered instead of what was typed (Taken when accepted).
    enum class Diary
    {
        Free,
        Taken
    };
    Diary CheckDiary(CDataExchange* pDX, const QString& column, const QString& value, int conferenceMessage,
                     int field);
};

class CStandardCourseMaintSheet : public CMaintSheet
{
    Q_OBJECT
public:
    explicit CStandardCourseMaintSheet(QWidget* parent = nullptr);

    CStandardCourseMainPage m_mainPage;

    // The main page's questions first, outside the save's transaction.
    void OnOK() override;
};
