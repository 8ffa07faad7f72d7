/*
 * Runs the holiday card window: it opens or activates the card, fills the form from the database
 * and steers printing. OpenHolidayCard leaves the employee id with the application, and
 * OnInitialUpdate takes it from there into the document, where EmployeeId finds it for the
 * queries. The two combos give m_strProfile and m_strYear, which FillHolidayCard sets before its
 * queries bind them and on which ReadYearDates relies afterwards. In printing, PrintHolidayCard
 * finds out how many pages the card needs, and OnPrint passes that number on to the print loop.
 */
#include "RepHol.h"

#include "BaseSet.h"
#include "DC.h"
#include "DataExchange.h"
#include "DocTemplate.h"
#include "EmpHolYearSet.h"
#include "EmpNameSet.h"
#include "HolProfileYearSet.h"
#include "HolSet.h"
#include "HolidayCardText.h"
#include "HolidayYears.h"
#include "KybApp.h"
#include "KybDoc.h"
#include "LookupCombo.h"
#include "MDIChildWnd.h"
#include "MessageBox.h"
#include "PrintInfo.h"
#include "ReportRenderer.h"
#include "TypedListCtrl.h"
#include "WaitCursor.h"

#include <QHash>

namespace {

constexpr unsigned kHelpId = 224;

// Keyed by the whole employee id: no two employees share a card.
QHash<long, CDocument*>& openCards()
{
    // The map does not own the documents: an entry has to go before its document does, or
    // FindHolidayCard would hand out a dangling pointer.
    static QHash<long, CDocument*> cards;
    return cards;
}

QString figure(double value)
{
    return QString::number(value, 'f', 2);
}

} // namespace

void OpenHolidayCard(long empid)
{
    if (CDocument* doc = FindHolidayCard(empid)) {
        ActivateDocumentView(doc);
        return;
    }
    CKybApp* app = CKybApp::instance();
    CDocTemplate* docTemplate = app ? app->GetDocTemplate(QStringLiteral("CRepHol")) : nullptr;
    if (!docTemplate || !docTemplate->HasView())
        return;
    // The number must be waiting before the document opens, because OnInitialUpdate reads the
    // employee id from it.
    app->SetPendingNumber(int(empid));
    app->SetPendingString(QStringLiteral("OPEN"));
    // The window enters the map itself as it opens, and leaves it as it goes.
    docTemplate->OpenDocumentFile();
}

void ForgetHolidayCard(long empid)
{
    openCards().remove(empid);
}

CDocument* FindHolidayCard(long empid)
{
    return openCards().value(empid, nullptr);
}

CRepHol::CRepHol(int templateId, QWidget* parent) : CBaseView(templateId, parent)
{
    SetHelpId(unsigned(templateId));
}

// m_nCardEmpId is the key under which the card was entered, so leaving the map does not depend on
// the document.
CRepHol::~CRepHol()
{
    // A report sharing this class never entered the map.
    if (m_bInCardMap)
        ForgetHolidayCard(m_nCardEmpId);
}

CKybDoc* CRepHol::GetKybDoc() const
{
    return dynamic_cast<CKybDoc*>(GetDocument());
}

long CRepHol::EmployeeId() const
{
    const CKybDoc* doc = GetKybDoc();
    return doc ? doc->m_nEmpID : 0;
}

void CRepHol::SetFrameAndDocumentTitle(const QString& title)
{
    if (CMDIChildWnd* frame = GetParentFrame())
        frame->SetWindowText(title);
    if (CDocument* doc = GetDocument())
        doc->SetTitle(title);
}

void CRepHol::DoDataExchange(CDataExchange* pDX)
{
    m_pList = GetDlgItem<CTypedListCtrl>(IDC_LIST);
    m_pYearCombo = GetDlgItem<CLookupCombo>(IDC_YEAR);
    m_pProfileCombo = GetDlgItem<CLookupCombo>(IDC_PROFILE);
    // The figures are computed, never typed: they only go out to the form.
    if (pDX->m_bSaveAndValidate)
        return;
    SetDlgItemText(IDC_EMPLOYEE, m_strEmployee);
    SetDlgItemText(IDC_ENTITLEMENT, figure(m_dEntitlement));
    SetDlgItemText(IDC_CARRIED_FORWARD, figure(m_dCarriedForward));
    SetDlgItemText(IDC_TAKEN, figure(m_dTaken));
    SetDlgItemText(IDC_REMAINING, figure(m_dRemaining));
}

CEmpNameSet* CRepHol::OpenEmployeeSet(const QString& sql, const std::vector<QVariant>& values)
{
    if (!m_pEmpSet)
        m_pEmpSet = std::make_unique<CEmpNameSet>();
    if (m_pEmpSet->IsOpen())
        m_pEmpSet->Close();
    m_pEmpSet->m_params = values;
    if (!OpenSet(sql, m_pEmpSet.get(), CRecordset::snapshot, CRecordset::readOnly))
        return nullptr;
    return m_pEmpSet.get();
}

CRecordset* CRepHol::OnGetRecordset()
{
    if (!m_pEmpSet)
        OpenEmployeeSet(QStringLiteral("SELECT Employee.[empid], [Surname], [Firstname], [Middle Names], [title], "
                                       "[left] FROM [Employee] WHERE [Employee].empid = %1")
                            .arg(EmployeeId()));
    return m_pEmpSet.get();
}

void CRepHol::OnInitialUpdate()
{
    CWaitCursor wait;
    if (CKybDoc* doc = GetKybDoc()) {
        // The id goes into the document before the fills below, which look the employee up through
        // EmployeeId.
        if (CKybApp* app = CKybApp::instance())
            doc->m_nEmpID = app->GetPendingNumber();
        m_nCardEmpId = doc->m_nEmpID;
        openCards().insert(m_nCardEmpId, doc);
        m_bInCardMap = true;
    }
    ResizeParentToFit(false);
    CBaseView::OnInitialUpdate();
    m_pList->SetColumns(QStringLiteral("Start Date,End Date,#R#Taken   ,Narrative           ,"));
    // The activated signal reports only a choice by the user, so filling or clearing the combos in
    // code does not run these handlers.
    connect(m_pProfileCombo, &QComboBox::activated, this, [this] { OnSelchangeHolidayProfile(); });
    connect(m_pYearCombo, &QComboBox::activated, this, [this] { OnSelchangeHolidayYear(); });
    if (CMDIChildWnd* frame = GetParentFrame())
        connect(frame, &QMdiSubWindow::windowStateChanged, this,
                [this](Qt::WindowStates before, Qt::WindowStates now) {
                    // Only the change from inactive to active counts; maximising a window that is
                    // already active reads nothing again.
                    if ((now & Qt::WindowActive) && !(before & Qt::WindowActive))
                        OnActivateView();
                });
    m_pProfileCombo->setFocus();
    // The card is filled first because that sets m_strYear, which the lookup of the dates binds.
    // The result is ignored, so a missing year brings up no message on opening.
    FillHolidayCard();
    ShowHolidayYearDates();
}

void CRepHol::OnUpdate(CView*, long, QObject*)
{
    CRecordset* set = OnGetRecordset();
    if (!set || set->IsEOF())
        return;
    set->MoveFirst();
    const long empid = EmployeeId();
    m_strEmployee = m_pEmpSet->m_Surname + QStringLiteral(", ") + m_pEmpSet->m_Firstname;
    FillEmployeeProfileCombo(m_pProfileCombo, empid);
    m_strProfile = m_pProfileCombo->currentText();
    m_pYearCombo->clear();
    FillEmployeeYearCombo(m_pYearCombo, empid, m_strProfile, true);
    // Both names go in by one arg call, so a percent sign and digit in a surname is not taken for
    // a place marker.
    QString title = QStringLiteral("Holiday Card - %1 - %2,%3").arg(empid).arg(m_pEmpSet->m_Surname, m_pEmpSet->m_Firstname);
    if (m_pEmpSet->m_left)
        title += QStringLiteral(" - [LEFT]");
    SetFrameAndDocumentTitle(title);
    UpdateData(false);
}

bool CRepHol::FillHolidayCard()
{
    m_pList->DeleteAllRows();
    m_dEntitlement = m_dCarriedForward = m_dTaken = m_dRemaining = 0;
    if (m_pYearCombo->currentIndex() < 0)
        return true;
    m_strYear = m_pYearCombo->currentText();
    m_strProfile = m_pProfileCombo->currentText();
    // The figures and the bookings they add up, as of one moment.
    const CReadSnapshot snapshot = SharedReadSnapshot();
    CEmpHolYearSet years;
    if (!OpenSet(CardYearSql(years), &years, CRecordset::forwardOnly, CRecordset::readOnly) ||
        years.IsEOF()) {
        UpdateData(false);
        return false;
    }
    m_dEntitlement = years.m_Entitlement;
    m_dCarriedForward = years.m_PrevYear;

    CHolSet holidays;
    if (OpenSet(CardBookingsSql(holidays, false), &holidays, CRecordset::forwardOnly, CRecordset::readOnly)) {
        CTypedListCtrl::FillScope fill(m_pList);
        for (int row = 0; !holidays.IsEOF(); holidays.MoveNext(), ++row) {
            m_dTaken += holidays.m_Taken;
            m_pList->SetTextCell(row, 0, HolidayCardDate(holidays.m_StartDate));
            m_pList->SetTextCell(row, 1, HolidayCardDate(holidays.m_EndDate));
            m_pList->SetTextCell(row, 2, figure(holidays.m_Taken));
            m_pList->SetTextCell(row, 3, holidays.m_Nar);
        }
    }
    // With 2 days carried forward, an entitlement of 25 and bookings of 5 and 1.5, taken is 6.50
    // and remaining 20.50.
    m_dRemaining = m_dCarriedForward + m_dEntitlement - m_dTaken;
    UpdateData(false);
    return true;
}

QString CRepHol::CardYearSql(CRecordset& set) const
{
    // The values go into the caller's set as a side effect, in the order of the question marks.
    // OpenSet must get that same set; its arguments are evaluated before it runs, so the values
    // are in place by then.
    set.m_params = {m_strProfile, m_strYear};
    return QStringLiteral("[e-holyear] where [e-holyear].empid = %1 and [e-holyear].Profile = ? and "
                          "[e-holyear].yearno = ?")
        .arg(EmployeeId());
}

QString CRepHol::CardBookingsSql(CRecordset& set, bool newestFirst) const
{
    // The window lists oldest first. PrintHolidayCard stops after 16 rows and asks for newest
    // first, so a longer year prints its latest 16.
    set.m_params = {m_strProfile, m_strYear};
    return QStringLiteral(
               "[e-hols] where [e-hols].empid = %1 and [e-hols].Profile = ? and [e-hols].yearno = ? "
               "order by [e-hols].startdate%2")
        .arg(QString::number(EmployeeId()), newestFirst ? QStringLiteral(" desc") : QString());
}

bool CRepHol::ReadYearDates(QString& start, QString& end) const
{
    // Both statements take profile and year in this order, so one list of values serves either;
    // only the personal one also selects by employee.
    const QString sql =
        IsPersonalHolidayProfile(m_strProfile)
            ? QStringLiteral("[e-holyear] where [e-holyear].empid = %1 and [e-holyear].Profile = ? and "
                             "[e-holyear].YearNo = ?")
                  .arg(EmployeeId())
            : QStringLiteral("[v-holyear] where [v-holyear].Profile = ? and [v-holyear].YearNo = ?");
    CHolProfileYearSet set;
    set.m_params = {m_strProfile, m_strYear};
    if (!OpenSet(sql, &set, CRecordset::forwardOnly, CRecordset::readOnly) || set.IsEOF())
        return false;
    start = set.m_StartDate;
    end = set.m_EndDate;
    return true;
}

void CRepHol::ShowHolidayYearDates()
{
    QString start;
    QString end;
    if (!ReadYearDates(start, end))
        return;
    SetDlgItemText(IDC_FROM, HolidayCardDate(start));
    SetDlgItemText(IDC_TO, HolidayCardDate(end));
}

void CRepHol::OnSelchangeHolidayProfile()
{
    m_pYearCombo->clear();
    m_strProfile = m_pProfileCombo->currentText();
    // The current year is chosen only for the employee's own profile; for another the
    // newest year is.
    FillEmployeeYearCombo(m_pYearCombo, EmployeeId(), m_strProfile, true);
    // Refilling the combo in code sends no activated signal, so the year handler is called by
    // hand.
    OnSelchangeHolidayYear();
}

void CRepHol::OnSelchangeHolidayYear()
{
    // The message answers a choice by the user; OnActivateView drops the same result, so coming
    // back to the window does not raise it.
    if (!FillHolidayCard())
        AfxMessageBox(QStringLiteral("Holiday year record does not exist for employee."));
    ShowHolidayYearDates();
}

void CRepHol::OnActivateView()
{
    FillHolidayCard();
}

bool CRepHol::OnPreparePrinting(CPrintInfo* pInfo)
{
    if (m_pEmpSet && m_pEmpSet->IsOpen() && !m_pEmpSet->IsEOF())
        m_pEmpSet->MoveFirst();
    m_nPrintedPage = 0;
    m_bEmployeesPresent = true;
    // One page is provisional: OnPrint sets the true number once the first page is drawn.
    pInfo->SetMaxPage(1);
    return DoPreparePrinting(pInfo);
}

void CRepHol::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    CBaseView::OnBeginPrinting(pDC, pInfo);
    // A paper on which the card's type would be too small either way up prints nothing, and
    // the user is told so before anything is printed.
    pDC->SetMapMode(MM_HIENGLISH);
    // The map mode makes these thousandths of an inch, with bottom negative: 4662 dots at 600 dpi
    // give a right edge of 7770, the width at which the card is drawn full size.
    const CRect paper = pDC->DPtoLP(CRect{0, 0, pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES)});
    if (CardLegibleOn(paper))
        return;
    AfxMessageBox(CReportRenderer::IllegibleMessage(), MB_OK | MB_ICONEXCLAMATION);
    // OnPrepareDC works out m_bContinuePrinting anew, so m_bFailed is what keeps it false.
    pInfo->m_bFailed = true;
    pInfo->m_bContinuePrinting = false;
}

void CRepHol::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    CPrintable::OnPrepareDC(pDC, pInfo);
    pDC->SetMapMode(MM_HIENGLISH);
    // A page past the current maximum stops the run here, which is why OnPrint has to raise the
    // maximum before page 2 comes up.
    if (pInfo && pDC->IsPrinting())
        pInfo->m_bContinuePrinting = !pInfo->m_bFailed && pInfo->m_nCurPage <= pInfo->GetMaxPage();
}

void CRepHol::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    m_nPrintedPage = int(pInfo->m_nCurPage);
    // Pages count from 1, the parts of the card from 0.
    m_nCardPart = int(pInfo->m_nCurPage) - 1;
    PrintHolidayCard(pDC, pInfo);
    // The card takes a page, or more on short paper.
    pInfo->SetMaxPage(unsigned(m_nCardParts));
    // With three parts, page 1 raises the maximum to 3, and the run ends after page 3, as 3 < 3 is
    // false.
    pInfo->m_bContinuePrinting = int(pInfo->m_nCurPage) < m_nCardParts;
}
