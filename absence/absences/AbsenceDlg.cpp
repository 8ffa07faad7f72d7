#include "AbsenceDlg.h"

#include "AbsenceSet.h"
#include "CalendarDlg.h"
#include "DataExchange.h"
#include "DateClash.h"
#include "DateFunctions.h"
#include "Exchange.h"
#include "LookupCombo.h"
#include "ProfileSet.h"
#include "StandardExchange.h"
#include "SystemParameters.h"
#include "TabSet.h"
#include "TotalSets.h"
#include "WorkingDays.h"

#include <QDate>
#include <QEvent>
#include <QLineEdit>

#include <algorithm>

CAbsenceDlg::CAbsenceDlg(QWidget* parent)
    : CHeldRecordDlg(IDD, QStringLiteral("select * from [e-Absence]"), 0, nullptr, parent)
{
    AddCalendar(IDC_FROM_CAL, IDC_FROM);
    OnCommand(IDC_TO_CAL, [this] {
        PickDate(this, GetDlgItem<QLineEdit>(IDC_TO));
        CountWorkingDays();
    });
}

CAbsenceSet* CAbsenceDlg::Set() const
{
    return static_cast<CAbsenceSet*>(m_pSet);
}

QString CAbsenceDlg::DesignedRowCondition(std::vector<QVariant>*)
{
    return QStringLiteral("[e-Absence].empid = %1 and [e-Absence].datefrom = %2")
        .arg(EmpId())
        .arg(StoredDateToSql(m_strFrom));
}

void CAbsenceDlg::DoDataExchange(CDataExchange* pDX)
{
    const bool saving = pDX->m_bSaveAndValidate;
    DDX_Text(pDX, IDC_COMMENTS, m_strComments);
    DDX_Text(pDX, IDC_FROM, m_strFrom);
    DDV_MaxChars(pDX, m_strFrom, 10);
    DDX_Text(pDX, IDC_TO, m_strTo);
    DDV_MaxChars(pDX, m_strTo, 10);
    DDX_Text(pDX, IDC_DAYS, m_dDays);
    DDV_MinMaxDouble(pDX, m_dDays, 0.01, 10000);
    DDX_ComboCode(pDX, IDC_REASON, m_strReason);
    DDX_MaskDate(pDX, IDC_FROM, m_strFrom, QStringLiteral("Invalid date."), true, true);
    DDX_MaskDate(pDX, IDC_TO, m_strTo, QStringLiteral("Invalid date."), false, true);
    DDV_DateRange(pDX, IDC_FROM, IDC_TO, QStringLiteral("Invalid date range."));
    DDV_Decimal(pDX, IDC_DAYS, QStringLiteral("Invalid number of days."));
    if (!saving) {
        // Every load while opening puts today in From again: a new absence starts today.
        if (IsAdd())
            m_strFrom = Today();
        ReadEmployeeDates();
    } else {
        // An absence without a reason could not be found again by the page that lists it.
        // An existing one keeps its reason, whatever it is: the reason cannot change.
        if (IsAdd() && m_strReason.trimmed().isEmpty())
            Refuse(pDX, IDC_REASON,
                   QStringLiteral("Please choose a reason for the absence. Reasons are set up in the table "
                                  "maintenance."),
                   MB_ICONEXCLAMATION);
        CheckJoinAndLeave(pDX, m_strFrom, IDC_FROM);
        // Every day of it lies within the employment, not only the first; an open-ended one
        // has no last day yet.
        if (!m_strTo.isEmpty())
            CheckJoinAndLeave(pDX, m_strTo, IDC_TO, false);
        if (m_strTo.isEmpty())
            CheckOpenEnded(pDX);
        else
            CheckDated(pDX);
    }
    ExchangeDesignedFields(pDX);
}

void CAbsenceDlg::RefuseIfAny(CDataExchange* pDX, const QString& condition, int control,
                              const QString& message)
{
    const long rows =
        CountRows(QStringLiteral("[e-absence] WHERE [e-absence].[empid] = %1 AND ").arg(EmpId()) + condition);
    // A count that could not be made has shown the database's error; the absence is not
    // saved as if the check had passed.
    if (rows < 0)
        Refuse(pDX, control, QString(), 0);
    else if (rows > 0)
        Refuse(pDX, control, message, MB_ICONEXCLAMATION);
}

void CAbsenceDlg::CheckOpenEnded(CDataExchange* pDX)
{
    const QString from = StoredDateToSql(m_strFrom);
    RefuseIfAny(pDX,
                QStringLiteral("[e-absence].[OpenEnded] = TRUE AND [e-absence].[datefrom] <> %1").arg(from),
                IDC_TO, QStringLiteral("This employee already has an open ended absence."));
    RefuseIfAny(pDX, QStringLiteral("[e-absence].[datefrom] > %1").arg(from), IDC_FROM,
                QStringLiteral("The employee has an absence later than the open ended absence start date."));
    // Only the first day can clash: the absence has no last day yet.
    CheckClashes(pDX, IDC_FROM, m_strFrom, m_strFrom, kClashAbsence, IsAdd() ? QString() : m_strFrom);
    if (UnderHold())
        return;
    const CSystemParameters& parameters = GetSystemParameters();
    if (!HolidaysWithinWarning(EmpId()).isEmpty())
        AfxMessageBox(QStringLiteral("The employee is scheduled for a holiday in the next %1 days.")
                          .arg(parameters.m_AbsenceHolidayWarning),
                      MB_OK);
    if (!CoursesWithinWarning(EmpId()).isEmpty())
        AfxMessageBox(QStringLiteral("The employee is scheduled for a training course in the next %1 days.")
                          .arg(parameters.m_AbsenceCourseWarning),
                      MB_OK);
}

void CAbsenceDlg::CheckDated(CDataExchange* pDX)
{
    // An absence may end before an open-ended one begins, never reach or follow its first day.
    RefuseIfAny(pDX,
                QStringLiteral("[e-absence].[OpenEnded] = TRUE AND [e-absence].[datefrom] <= %1 AND "
                               "[e-absence].[datefrom] <> %2")
                    .arg(StoredDateToSql(m_strTo), StoredDateToSql(m_strFrom)),
                IDC_TO,
                QStringLiteral("You cannot add an absence after the start date of an open ended absence."));
    CheckClashes(pDX, IsAdd() ? IDC_FROM : IDC_TO, m_strFrom, m_strTo, kClashAbsence, IsAdd() ? QString() : m_strFrom);
}

bool CAbsenceDlg::OnInitDialog()
{
    SetDateMasks({IDC_FROM, IDC_TO});
    for (int id : {IDC_FROM, IDC_TO})
        if (QWidget* edit = GetDlgItem(id))
            edit->installEventFilter(this);
    CHeldRecordDlg::OnInitDialog();
    CTabSet reasons;
    GetDlgItem<CLookupCombo>(IDC_REASON)
        ->FillFromRecordset(reasons, &reasons.m_keyfield, 0, QStringLiteral("[v-absreas]"), false, true);
        BindCodeColumn(GetDlgItem<CLookupCombo>(IDC_REASON), QStringLiteral("e-absence"), QStringLiteral("absreason"));
    // A reason no longer listed is still the absence's: it stays selectable and is kept.
    KeepStoredCode(IDC_REASON, m_strReason);
    UpdateData(false);
    ApplyRight(&CProfileSet::m_Absence);
    return false;
}

bool CAbsenceDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut &&
        (watched == GetDlgItem(IDC_FROM) || watched == GetDlgItem(IDC_TO)))
        CountWorkingDays();
    return CHeldRecordDlg::eventFilter(watched, event);
}

void CAbsenceDlg::CountWorkingDays()
{
    QString from = GetDlgItemText(IDC_FROM);
    QString to = GetDlgItemText(IDC_TO);
    if (!NormaliseDateString(from) || from.isEmpty() || !NormaliseDateString(to))
        return;
    // A running absence counts up to and including today; one that starts later counts none.
    const QDate last = to.isEmpty() ? QDate::currentDate() : StoredDateToQDate(to);
    const double days = ::CountWorkingDays(EmpId(), StoredDateToQDate(from), last);
    SetDlgItemText(IDC_DAYS, QString::asprintf("%0.2f", days));
    if (auto* edit = GetDlgItem<QLineEdit>(IDC_DAYS))
        edit->selectAll();
}

bool CAbsenceDlg::TransferRecord(bool save)
{
    CAbsenceSet* set = Set();
    if (!save) {
        m_strReason = set->m_absreason;
        m_strFrom = set->m_datefrom;
        m_strTo = set->m_OpenEnded ? QString() : set->m_dateto;
        m_strComments = set->m_comments;
        m_dDays = set->m_noofdays;
        OpenDesignedRow();
        UpdateData(false);
        return true;
    }
    if (!UpdateData(true))
        return false;
    set->m_empid = EmpId();
    // The reason of an existing absence cannot change; one stored without a reason, which the
    // combo cannot show, keeps none.
    if (IsAdd())
        set->m_absreason = m_strReason;
    set->m_datefrom = m_strFrom;
    set->m_dateto = m_strTo;
    set->m_comments = m_strComments;
    set->m_noofdays = m_dDays;
    set->m_OpenEnded = m_strTo.isEmpty();
    // A running absence's last day is the day it was saved, or its first day when that is
    // still to come.
    if (set->m_OpenEnded)
        set->m_dateto = QDateToStoredDate(std::max(StoredDateToQDate(m_strFrom), QDate::currentDate()));
    return true;
}

void CAbsenceDlg::LockKeyFields()
{
    EnableDlgItem(IDC_REASON, false);
    LockDate(IDC_FROM, IDC_FROM_CAL, IDC_TO);
}

bool AddAbsence(CAbsenceSet* set)
{
    return RunRecordDialog<CAbsenceDlg>(set, "ADD");
}

bool EditAbsence(CAbsenceSet* set)
{
    return RunRecordDialog<CAbsenceDlg>(set, "UPDATE");
}
