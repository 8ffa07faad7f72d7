/*
 * Shows one delegate place on the Main page of its window and carries edits of status and notes
 * back. RecordToPage copies the document's sets into the members, DoDataExchange moves them
 * between members and controls, and PageToRecord returns the two editable ones to the place set.
 * OnInitDialog builds the status choices from the loaded status, so the members must be filled
 * before it runs. User edits end in OnChanged, which marks the document modified.
 */
#include "PlaceMainPage.h"

#include "DataExchange.h"
#include "PlaceDoc.h"
#include "PlaceRecordWindows.h"
#include "PlaceView.h"
#include "Resources.h"
#include "StandardExchange.h"
#include "TotalSets.h"
#include "TrainingIds.h"

#include <QComboBox>
#include <QPlainTextEdit>

CPlaceMainPage::CPlaceMainPage() : CRecordWindowPage(IDD)
{
    SetCaption(QStringLiteral("Main"));
}

bool CPlaceMainPage::OnInitDialog()
{
    CRecordWindowPage::OnInitDialog();
    // The list holds the current status and, at most, the one it may change to: scheduled offers
    // cancelled, cancelled offers scheduled.
    if (auto* status = GetDlgItem<QComboBox>(IDC_STATUS)) {
        status->clear();
        status->addItem(m_strStatus);
        const QString cancelled = LoadResString(IDS_CANCELLED);
        if (m_strStatus == LoadResString(IDS_SCHEDULED)) {
            status->addItem(cancelled);
        } else if (m_strStatus == cancelled) {
            // Asks the database rather than the loaded course: if the row for m_nCourseID is
            // cancelled the count is 1, and the box stays locked on the cancelled status.
            const bool courseCancelled =
                CountRows(QStringLiteral("DiariedCourse WHERE DiariedCourseID = %1 AND Status = '%2'")
                              .arg(m_nCourseID)
                              .arg(cancelled)) != 0;
            if (courseCancelled)
                status->setEnabled(false);
            else
                status->addItem(LoadResString(IDS_SCHEDULED));
        } else if (m_strStatus == LoadResString(IDS_COMPLETED)) {
            status->setEnabled(false);
        }
        // Entry 0 is the stored status, added first. Selecting it in code does not emit activated,
        // so it counts as no edit.
        status->setCurrentIndex(0);
        connect(status, &QComboBox::activated, this, &CPlaceMainPage::OnChanged);
    }
    // Unlike activated, textChanged also fires when code sets the text, which is why OnChanged
    // needs its m_bInitialised guard.
    if (auto* notes = GetDlgItem<QPlainTextEdit>(IDC_NOTES))
        connect(notes, &QPlainTextEdit::textChanged, this, &CPlaceMainPage::OnChanged);
    // A place of an employee outside the user's access is shown but never saved, so nothing
    // may be typed that would be lost.
    if (const CPlaceView* view = PlaceViewOf(this); view && view->IsRestricted()) {
        if (auto* status = GetDlgItem<QComboBox>(IDC_STATUS))
            status->setEnabled(false);
        if (auto* notes = GetDlgItem<QPlainTextEdit>(IDC_NOTES))
            notes->setReadOnly(true);
    }
    m_bInitialised = true;
    return true;
}

void CPlaceMainPage::OnChanged()
{
    if (!m_bInitialised)
        return;
    if (CPlaceDoc* doc = PlaceDocOf(this))
        doc->SetModifiedFlag(true);
}

void CPlaceMainPage::DoDataExchange(CDataExchange* pDX)
{
    // Kept so that the line at the end can restore it; otherwise the first load after
    // initialisation would leave OnChanged ignoring later typing.
    const bool initialised = m_bInitialised;
    m_bInitialised = m_bInitialised && pDX->m_bSaveAndValidate; // loading is no change
    DDX_Text(pDX, IDC_EMPLOYEE_ID, m_strEmployeeId);
    DDX_Text(pDX, IDC_EMPLOYEE_NAME, m_strEmployeeName);
    DDX_CBStringExact(pDX, IDC_STATUS, m_strStatus);
    DDX_Text(pDX, IDC_NOTES, m_strNotes);
    DDX_Text(pDX, IDC_COURSE_CODE, m_strCourseCode);
    DDX_Text(pDX, IDC_DESCRIPTION, m_strDescription);
    DDX_Text(pDX, IDC_COURSE_NOTES, m_strCourseNotes);
    m_bInitialised = initialised;
}

void CPlaceMainPage::RecordToPage(CDocument* document)
{
    const auto* doc = static_cast<CPlaceDoc*>(document);
    m_strEmployeeId = QString::number(doc->m_placeSet.m_EmployeeID);
    m_strEmployeeName = doc->m_strSurname + QStringLiteral(", ") + doc->m_strFirstName;
    m_strStatus = doc->m_placeSet.m_Status;
    m_strNotes = doc->m_placeSet.m_Notes;
    m_strCourseCode = doc->m_courseSet.m_CourseCode;
    m_strDescription = doc->m_courseSet.m_Description;
    m_strCourseNotes = doc->m_courseSet.m_Notes;
    m_nCourseID = doc->m_placeSet.m_DiariedCourseID;
}

void CPlaceMainPage::PageToRecord()
{
    if (CPlaceDoc* doc = PlaceDocOf(this)) {
        doc->m_placeSet.m_Status = m_strStatus;
        doc->m_placeSet.m_Notes = m_strNotes;
    }
}
