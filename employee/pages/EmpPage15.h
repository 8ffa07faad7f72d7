#pragma once

#include "EmpDetailPage.h"

#include <QString>
#include <QStringList>

// That the employee has left: the flag, the day, the reason, whether he may come back and
// notes. Saving a leaver also tidies his other records: before the window's save it offers
// to close his open job and pay rows and to end or delete his open-ended absence, asks to
// delete his holidays after his leaving date (a leaver keeps none: No stops the save), and
// warns of his open diary actions; inside the save, holding him, it does what was agreed to
// what is still there as it was.
class CEmpPage15 : public CEmpDetailPage
{
public:
    explicit CEmpPage15(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 157,
        IDC_LEFT = 1081,
        IDC_DATE_LEFT = 1082,
        IDC_DATE_CAL = 1213,
        IDC_REASON = 1085,
        IDC_REEMPLOY = 1083,
        IDC_NOTES = 1084,
        IDS_HAS_REPORTEES = 1533,
        IDS_CLOSE_OPEN_ROWS = 312,
    };

    bool m_bLeft = false;
    QString m_strDateLeft;
    QString m_strReason;
    bool m_bReemploy = false;
    QString m_strNotes;

    bool OnInitDialog() override;
    bool AskBeforeSave() override;
    QString RefusalUnderHold(CDatabase& db, long empid) override;
    void PageToRecord() override;
    void RecordToPage(CDocument* document) override;
    QVariant EmpValueOf(EmpValue value) const override;

protected:
    void Exchange(CDataExchange* pDX) override;

private:
    void OnLeftClicked();
    void EnableForLeaver(bool leaver);
    // The questions of the tidying of a leaver's other records, before the window's save.
    void AskToCloseOpenJobAndPay(long empid);
    void AskToTidyOpenEndedAbsence(long empid);
    bool AskToDeleteHolidaysAfterLeaving(long empid);
    void WarnOfOpenActions(long empid);
    // The tidying agreed to, inside the window's save.
    void CloseOpenJobAndPay(long empid);
    void TidyOpenEndedAbsence(long empid);

    enum class AbsenceTidy
    {
        None,
        Delete,
        Close
    };
    bool m_bCloseOpenRows = false;
    AbsenceTidy m_absenceTidy = AbsenceTidy::None;
    QString m_strAbsenceStartAsked; // the open-ended absence's start the user was asked about
    QStringList m_holidaysAsked;    // the holidays after the leaving date he agreed to delete
};
