/*
 * Runs the criteria form that two action diaries share, leaving their texts, rows and list views
 * to virtual methods of the derived classes. Both outputs start from UntilDate, which turns the
 * choice made into a single last day. OnShow validates the form, hands that day to the list view
 * and opens it, while OnPrint takes the values as last exchanged and writes the header, then the
 * rows from WriteActions. EnableRange keeps the controls of the choice not taken from being
 * edited.
 */
#include "ActionDiaryReportView.h"

#include "CalendarDlg.h"
#include "DataExchange.h"
#include "DateFunctions.h"
#include "DocTemplate.h"
#include "Exchange.h"
#include "FrameworkStrings.h"
#include "KybApp.h"
#include "MaskedEdit.h"
#include "OrganisationName.h"
#include "Resources.h"
#include "SpinButtonCtrl.h"
#include "StandardExchange.h"

#include <QAbstractButton>
#include <QLineEdit>

namespace {

constexpr int kMostDiaryDays = 365;

} // namespace

CActionDiaryReportView::CActionDiaryReportView(int formId, QWidget* parent)
    : CReportView(formId, Family::Training, Orientation::Portrait, parent)
{
    m_bTestLineHeight = true;
    OnCommand(IDC_UP_TO, [this] { EnableRange(true); });
    OnCommand(IDC_FOR_DAYS, [this] { EnableRange(false); });
    OnCommand(IDC_UNTIL_CALENDAR, [this] {
        if (auto* edit = GetDlgItem<QLineEdit>(IDC_UNTIL))
            PickDate(this, edit);
    });
    OnCommand(IDC_SHOW, &CActionDiaryReportView::OnShow);
}

void CActionDiaryReportView::OnInitialUpdate()
{
    // A week ahead by default: on 28 March this gives 4 April. The first ten characters are the
    // date without any time.
    m_strUntilDate = QDateToStoredDate(QDate::currentDate().addDays(7)).left(10);
    m_bUpToDate = true;
    if (auto* edit = GetDlgItem<CMaskedEdit>(IDC_UNTIL))
        edit->SetMask(LoadResString(IDS_DATE_MASK));
    if (auto* spin = GetDlgItem<CSpinButtonCtrl>(IDC_DAYS_SPIN))
        spin->setRange(0, kMostDiaryDays);
    CReportView::OnInitialUpdate();
    EnableRange(true);
}

// One of the two ways to give the last day takes input at a time; the edits turn read-only, so
// their values stay readable.
void CActionDiaryReportView::EnableRange(bool upToDate)
{
    if (auto* days = GetDlgItem<QLineEdit>(IDC_DAYS))
        days->setReadOnly(upToDate);
    EnableDlgItem(IDC_DAYS_SPIN, !upToDate);
    if (auto* until = GetDlgItem<QLineEdit>(IDC_UNTIL))
        until->setReadOnly(!upToDate);
    EnableDlgItem(IDC_UNTIL_CALENDAR, upToDate);
}

void CActionDiaryReportView::DoDataExchange(CDataExchange* pDX)
{
    CReportView::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_DAYS, m_nDays);
    DDV_MinMaxInt(pDX, m_nDays, 0, kMostDiaryDays);
    DDX_RadioPair(pDX, IDC_UP_TO, IDC_FOR_DAYS, m_bUpToDate);
    // The date is required while it is the choice: an empty one would reach the title, the
    // statement and the diary as "//".
    if (!pDX->m_bSaveAndValidate || IsChecked(IDC_UP_TO))
        DDX_MaskDate(pDX, IDC_UNTIL, m_strUntilDate, QStringLiteral("Invalid date."), true, true);
}

// The days count from today at each call: 0 gives today itself, and the same count gives a later
// day when asked tomorrow.
QString CActionDiaryReportView::UntilDate() const
{
    if (m_bUpToDate)
        return m_strUntilDate.left(10);
    return QDateToStoredDate(QDate::currentDate().addDays(m_nDays)).left(10);
}

void CActionDiaryReportView::OnShow()
{
    if (!UpdateData(true))
        return;
    // Set before the document is opened, as is the caption, so that both are in place when the
    // list is created.
    SetDiaryUntilDate(UntilDate());
    CKybApp* app = CKybApp::instance();
    if (!app)
        return;
    app->SetPendingCaption(DiaryCommand());
    if (CDocTemplate* docTemplate = app->GetDocTemplate(QLatin1String(DiaryView())))
        docTemplate->OpenDocumentFile();
}

void CActionDiaryReportView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (BeginWriting(pDC, pInfo)) {
        const QString until = UntilDate();
        const QString header = QStringLiteral("#T#") + CReportFile::SafeCell(GetOrganisationName()) +
                               QStringLiteral("\n#T#") + Title() + StoredDateToDisplay(until) +
                               QStringLiteral("\n\n\n") + Heading();
        WriteFirstPage(header, header);
        WriteActions(until);
        EndWriting(pInfo);
    }
    CBaseView::OnPrint(pDC, pInfo);
}
