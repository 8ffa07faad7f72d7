/*
 * Collects the details of the new course and copies them to the document's course set. Step 1
 * changes the members through ResetValues and Prefill, and OnSetActive then shows them, so neither
 * of those touches a field itself. The exchange reads the fields back and checks them, with some
 * checks dropped for the one exchange that follows Back. Leaving the length field suggests an end
 * date when none is entered.
 */
#include "NewCourseMainPage.h"

#include "CalendarDlg.h"
#include "CourseDoc.h"
#include "CourseRecordWindows.h"
#include "DataExchange.h"
#include "DateFunctions.h"
#include "Exchange.h"
#include "FieldRefusal.h"
#include "LookupCombo.h"
#include "MaskedEdit.h"
#include "MessageBox.h"
#include "Resources.h"
#include "SpinButtonCtrl.h"
#include "StandardCourseSet.h"
#include "StandardExchange.h"
#include "TabSet.h"
#include "TrainingIds.h"

#include <QLineEdit>
#include <QScopedValueRollback>

CNewCourseMainPage::CNewCourseMainPage() : CRecordWindowPage(IDD)
{
    SetCaption(QStringLiteral("Diary Training Course"));
    for (auto [button, edit] : {std::pair{int(IDC_START_CAL), int(IDC_START)}, std::pair{int(IDC_END_CAL), int(IDC_END)}})
        OnCommand(button, [this, edit] {
            PickDate(this, GetDlgItem<QLineEdit>(edit));
        });
}

void CNewCourseMainPage::ResetValues()
{
    m_strStart.clear();
    m_strEnd.clear();
    m_dDuration = 0;
    m_strTrainer.clear();
    m_strProvider = CLookupCombo::kBlankEntry;
    m_strLocation.clear();
    m_bInternal = false;
    m_nMaximumPlaces = 0;
    m_nMinimumPlaces = 0;
}

// Sets just what the catalogue knows. Dates, location and place limits keep the values ResetValues
// gave them, so that call has to come first.
void CNewCourseMainPage::Prefill(const CStandardCourseSet& course)
{
    m_bInternal = course.m_Internal;
    m_strProvider = course.m_Provider;
    m_strTrainer = course.m_TrainerName;
    m_dDuration = course.m_Duration;
}

bool CNewCourseMainPage::OnInitDialog()
{
    for (int id : {int(IDC_START), int(IDC_END)})
        if (auto* edit = GetDlgItem<CMaskedEdit>(id))
            edit->SetMask(LoadResString(IDS_DATE_MASK));
    // The same bounds as the DDV_MinMaxInt checks in the exchange, which are still needed for
    // numbers typed by hand.
    for (int id : {int(IDC_MAXIMUM_SPIN), int(IDC_MINIMUM_SPIN)})
        if (auto* spin = GetDlgItem<CSpinButtonCtrl>(id))
            spin->setRange(0, kMostPlaces);
    if (auto* combo = GetDlgItem<CLookupCombo>(IDC_PROVIDER)) {
        CTabSet providers;
        combo->FillFromRecordset(providers, &providers.m_keyfield, 0,
                                 QStringLiteral("SELECT Provider FROM ValidTrainingProvider WHERE InUse = TRUE"), true,
                                 true);
        BindCodeColumn(combo, QStringLiteral("DiariedCourse"), QStringLiteral("Provider"));
    }
    if (auto* duration = GetDlgItem<QLineEdit>(IDC_DURATION))
        connect(duration, &QLineEdit::editingFinished, this, &CNewCourseMainPage::OnDurationKillFocus);
    CRecordWindowPage::OnInitDialog();
    MarkChangesOfFields();
    m_bInitialised = true;
    return true;
}

bool CNewCourseMainPage::OnSetActive()
{
    m_bGoingBack = false;
    // Offering the stored provider can change the combo box before the exchange starts its own
    // guard, so loading is flagged from here to the end of the method.
    const QScopedValueRollback loading(m_bLoadingFields, true);
    // A prefilled provider no longer in use is offered all the same.
    if (!m_strProvider.trimmed().isEmpty())
        OfferStoredCode(GetDlgItem<CLookupCombo>(IDC_PROVIDER), m_strProvider, Qt::MatchExactly);
    UpdateData(false);
    return CRecordWindowPage::OnSetActive();
}

int CNewCourseMainPage::OnWizardBack()
{
    m_bGoingBack = true;
    return 0;
}

void CNewCourseMainPage::DoDataExchange(CDataExchange* pDX)
{
    const QScopedValueRollback loading(m_bLoadingFields, m_bLoadingFields || !pDX->m_bSaveAndValidate);
    // Taken and cleared before any check can end the exchange, so Back eases one exchange and a
    // refusal cannot carry the flag into the next.
    const bool back = m_bGoingBack;
    m_bGoingBack = false;
    DDX_MaskDate(pDX, IDC_START, m_strStart, QStringLiteral("Invalid Start Date."), !back, true);
    if (pDX->m_bSaveAndValidate) {
        QString duration;
        DDX_Text(pDX, IDC_DURATION, duration);
        bool ok = false;
        const double value = duration.trimmed().toDouble(&ok);
        if (!ok || value < 0.01 || value > 366)
            Refuse(pDX, IDC_DURATION, QStringLiteral("Please enter a number between 0.01 and 366."));
        const int point = duration.indexOf(QLatin1Char('.'));
        // Allows two decimals: 1.25 has its point at index 1 and size 4, and 4 - 1 - 1 = 2 passes,
        // while 1.255 gives 3 and is refused.
        if (!back && (duration.count(QLatin1Char('.')) > 1 || (point >= 0 && duration.trimmed().size() - point - 1 > 2)))
            Refuse(pDX, IDC_DURATION, QStringLiteral("Invalid Duration."));
        m_dDuration = value;
    } else {
        // QString::number keeps six significant digits, enough for a length such as 365.25.
        QString duration = m_dDuration == 0 ? QStringLiteral("0") : QString::number(m_dDuration);
        DDX_Text(pDX, IDC_DURATION, duration);
    }
    DDX_MaskDate(pDX, IDC_END, m_strEnd, QStringLiteral("Invalid End Date."), !back, true);
    // Compares the two date fields, so it comes after both have been exchanged.
    if (pDX->m_bSaveAndValidate && !back)
        DDV_DateRange(pDX, IDC_START, IDC_END, QStringLiteral("Invalid date range."));
    DDX_Text(pDX, IDC_TRAINER, m_strTrainer);
    if (!back)
        DDV_MaxChars(pDX, m_strTrainer, 50);
    DDX_CBStringExact(pDX, IDC_PROVIDER, m_strProvider);
    DDX_Text(pDX, IDC_LOCATION, m_strLocation);
    if (!back)
        DDV_MaxChars(pDX, m_strLocation, 65535);
    DDX_RadioPair(pDX, IDC_INTERNAL, IDC_EXTERNAL, m_bInternal);
    DDX_Text(pDX, IDC_MAXIMUM, m_nMaximumPlaces);
    if (!back)
        DDV_MinMaxInt(pDX, m_nMaximumPlaces, 0, kMostPlaces);
    DDX_Text(pDX, IDC_MINIMUM, m_nMinimumPlaces);
    if (!back)
        DDV_MinMaxInt(pDX, m_nMinimumPlaces, 0, kMostPlaces);
    // Equal limits pass. A maximum of 0 is an ordinary number here, not a sign for no limit: 0
    // with a minimum of 3 is refused.
    if (pDX->m_bSaveAndValidate && !back && m_nMaximumPlaces < m_nMinimumPlaces)
        Refuse(pDX, IDC_MAXIMUM, LoadResString(IDS_MAXIMUM_BELOW_MINIMUM));
}

void CNewCourseMainPage::PageToRecord()
{
    CCourseDoc* doc = CourseDocOf(this);
    if (!doc)
        return;
    CDiariedCourseSet& set = doc->m_courseSet;
    set.m_StartDate = m_strStart;
    set.m_EndDate = m_strEnd;
    set.m_Duration = float(m_dDuration);
    set.m_Internal = m_bInternal;
    set.m_Provider = m_strProvider;
    set.m_TrainerName = m_strTrainer;
    set.m_MaximumPlaces = m_nMaximumPlaces;
    set.m_MinimumPlaces = m_nMinimumPlaces;
    set.m_Location = m_strLocation;
}

void CNewCourseMainPage::OnDurationKillFocus()
{
    auto* endField = GetDlgItem<CMaskedEdit>(IDC_END);
    auto* startField = GetDlgItem<CMaskedEdit>(IDC_START);
    auto* durationField = GetDlgItem<QLineEdit>(IDC_DURATION);
    if (!endField || !startField || !durationField)
        return;
    QString end = endField->text();
    // An end text that cannot be read as a date also counts as typed and is left for the exchange
    // to judge.
    if (!NormaliseDateString(end) || !end.isEmpty())
        return; // an end date already typed is never overwritten
    QString start = startField->text();
    if (!NormaliseDateString(start) || start.isEmpty())
        return;
    QDate day = StoredDateToQDate(start);
    startField->SetData(day.toString(QStringLiteral("dd/MM/yyyy")));
    // Text that is not a number converts to 0 and so gives no suggestion.
    const double duration = durationField->text().trimmed().toDouble();
    if (duration == 0)
        return;
    // The start day counts as the first day, so a whole length adds one day less and a part day
    // rounds up: 1 adds 0, 1.5 adds 1, 5 adds 4. The tolerance treats a tiny remainder as a whole
    // number.
    long days = long(duration);
    if (duration - double(days) <= 0.001)
        --days;
    for (long i = 0; i < days; ++i) {
        day = day.addDays(1);
        // The order matters: a Saturday becomes Sunday, which the next test moves to Monday. A
        // start on Friday with length 2 therefore ends on Monday. Only weekends are skipped.
        if (day.dayOfWeek() == Qt::Saturday)
            day = day.addDays(1);
        if (day.dayOfWeek() == Qt::Sunday)
            day = day.addDays(1);
    }
    endField->SetData(day.toString(QStringLiteral("dd/MM/yyyy")));
    endField->selectAll();
}
