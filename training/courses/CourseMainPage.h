#pragma once

#include "Dialog.h"
#include "RecordWindowPage.h"

// The course's Main page: its code, description, status, dates and length, read-only, and the
// three changes of the course as a whole: cancel it with all its places, reschedule it, or
// delete it when nothing hangs on it.
class CCourseMainPage : public CRecordWindowPage
{
public:
    CCourseMainPage();

    enum : int
    {
        IDD = 389,
        IDC_CODE = 1428,
        IDC_DESCRIPTION = 1497,
        IDC_STATUS = 1041,
        IDC_START = 1087,
        IDC_DURATION = 1123,
        IDC_END = 1088,
        IDC_CANCEL_COURSE = 1403,
        IDC_DELETE_COURSE = 1404,
        IDC_RESCHEDULE = 1402,
    };

    QString m_strCode;
    QString m_strDescription;
    QString m_strStatus;
    QString m_strStart; // stored form
    QString m_strEnd;
    double m_dDuration = 0;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void RecordToPage(CDocument* document) override;
    void PageToRecord() override;

    void OnCancelCourse();
    void OnReschedule();
    void OnDeleteCourse();
    // The status as stored (another user may have cancelled the course), shown after a refusal
    // that named another user's change. Only the status: the other pages keep what the user
    // typed, and the window's save still finds the course as it read it.
    void ShowStoredStatus();
    // The status the page shows: as read, or as stored once a refusal showed it.
    const QString& ShownStatus() const { return m_strStatus; }

private:
    long CourseId() const;
    // Refused with its message while a place of the course is open in its own window.
    bool PlaceWindowOpen() const;
    // The course row again, after a change written past it.
    void ReloadCourse();
    // The course's dates as stored, read again, on the page, the caption and the open windows
    // of its delegates.
    void ShowStoredCourse();
    // Whether the course is stored with the dates, length and status the page read.
    bool StoredAsRead() const;
};

// Asks for a course's new dates and length; Save asks once more before it ends with OK.
class CEnterCourseDatesDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CEnterCourseDatesDlg(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 372,
        IDC_START_CAL = 1213,
        IDC_END_CAL = 1214,
    };

    QString m_strStart; // stored form
    QString m_strEnd;
    double m_dDuration = 0;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
};
