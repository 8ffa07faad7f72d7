/*
 * Puts a form of criteria (department, location, post and current pay) in front of the pay change
 * that the base class runs. OnInitialUpdate fills the lists, DoDataExchange moves the choices into
 * the members, and Criteria adds them to the change the base has read. The base decides when a run
 * starts and calls back here for the criteria, the report's heading lines and the check on an
 * absolute change.
 */
#include "PayChange.h"

#include "CurrencyEdit.h"
#include "DataExchange.h"
#include "DeptSet.h"
#include "Exchange.h"
#include "HistoryRecordDlg.h"
#include "LocSet.h"
#include "LookupCombo.h"
#include "MessageBox.h"
#include "PaySet.h"
#include "StandardExchange.h"
#include "TabSet.h"
#include "WaitCursor.h"

#include <QLineEdit>
#include <QRadioButton>

namespace {

// These texts are both what the lists show and what the criteria carry, so a choice is recognised
// by comparing with them exactly.
const QString kPayAll = QStringLiteral("<<ALL>>");
const QString kPayBlank = QStringLiteral("<<BLANK>>");

// The criteria line of a department or location: the choice, or the code and its description.
QString payCodeLine(const QString& code, const QString& description)
{
    // Code "HR" described as "Personnel" gives "HR - Personnel"; "<<ALL>>" stays as it is,
    // whatever description came with it.
    return code == kPayAll || code == kPayBlank ? code : code + QStringLiteral(" - ") + description;
}

} // namespace

CPayChange::CPayChange(QWidget* parent) : CPayChangeBase(IDD, parent) {}

void CPayChange::OnInitialUpdate()
{
    CWaitCursor wait;
    CPayChangeBase::OnInitialUpdate();
    SetHelpId(IDD);
    auto* dept = GetDlgItem<CLookupCombo>(IDC_DEPARTMENT);
    CDeptSet depts;
    dept->FillFromRecordset(depts, &depts.m_DeptCode, 0, QString(), false, true);
    auto* loc = GetDlgItem<CLookupCombo>(IDC_LOCATION);
    CLocSet locs;
    loc->FillFromRecordset(locs, &locs.m_LocCode, 0, QString(), false, true);
    // Inserted after the fill and each at the top, so "<<ALL>>" ends first, "<<BLANK>>" second and
    // the codes below; index 0 then selects "<<ALL>>".
    for (CLookupCombo* combo : {dept, loc}) {
        combo->insertItem(0, kPayBlank);
        combo->insertItem(0, kPayAll);
        combo->setCurrentIndex(0);
    }
    auto* post = GetDlgItem<CLookupCombo>(IDC_POST);
    CTabSet posts;
    post->FillFromRecordset(posts, &posts.m_keyfield, 0, QStringLiteral("[v-position]"), false, true);
    for (CLookupCombo* criterion : {dept, loc, post})
        BindNoColumn(criterion);
    post->insertItem(0, kPayAll);
    post->setCurrentIndex(0);
    auto* oldPay = GetDlgItem<CLookupCombo>(IDC_OLD_PAY);
    // The employees' pay is not listed to a user whose profile hides it.
    if (CHistoryRecordDlg::IsPayHidden()) {
        oldPay->setEditable(false);
    } else {
        CPaySet pays;
        oldPay->FillAmountsFromRecordset(pays, &pays.m_pay, 0, QString(), false, true);
    }
    oldPay->insertItem(0, kPayAll);
    oldPay->setCurrentIndex(0);
    // The order matters: UpdateData shows the kind on the radio buttons, and SwitchValueFields
    // reads those buttons, not the member.
    m_nKind = PayChangeCriteria::Absolute;
    UpdateData(false);
    SwitchValueFields();
}

// Text that can't be read as an amount is treated like empty text: with 25000 held before, both
// give 25000 again.
double CPayChange::OldPayFromText(const QString& text, double previous)
{
    if (text == kPayAll)
        return -1.0;
    if (text.isEmpty())
        return previous;
    // The list shows each amount as a currency: read it back the same way, sign and all.
    bool ok = false;
    const double amount = CCurrencyEdit::ParseCurrency(text, &ok);
    return ok ? amount : previous;
}

void CPayChange::DoDataExchange(CDataExchange* pDX)
{
    DDX_CBString(pDX, IDC_DEPARTMENT, m_strDepartment);
    DDX_CBString(pDX, IDC_LOCATION, m_strLocation);
    DDX_CBString(pDX, IDC_POST, m_strPost);
    if (pDX->m_bSaveAndValidate)
        m_dOldPay = OldPayFromText(GetDlgItem<CLookupCombo>(IDC_OLD_PAY)->currentText(), m_dOldPay);
    DDX_Radio(pDX, IDC_ABSOLUTE_RADIO, m_nKind);
    DDX_MaskDate(pDX, IDC_EFFECTIVE, m_strEffective, QStringLiteral("Invalid date."), true, true);
    // Comes last because the check needs the kind and the old pay of this same exchange.
    ExchangeValue(pDX, m_nKind, m_dOldPay);
}

void CPayChange::CheckAbsolute(CDataExchange* pDX)
{
    // -1 is the "<<ALL>>" choice, which names no single pay to replace.
    if (m_dOldPay != -1.0)
        return;
    pDX->PrepareCtrl(IDC_OLD_PAY);
    AfxMessageBox(QStringLiteral("Absolute change can only be applied to specific pay level."),
                  MB_OK | MB_ICONEXCLAMATION);
    pDX->Fail();
}

// Also runs on each click of a radio button, before any data exchange, which is why it asks the
// buttons themselves. The percentage field opens when neither of the other two is checked.
void CPayChange::SwitchValueFields()
{
    const bool absolute = GetDlgItem<QRadioButton>(IDC_ABSOLUTE_RADIO)->isChecked();
    const bool amount = GetDlgItem<QRadioButton>(IDC_AMOUNT_RADIO)->isChecked();
    GetDlgItem<QLineEdit>(IDC_ABSOLUTE)->setReadOnly(!absolute);
    GetDlgItem<QLineEdit>(IDC_AMOUNT)->setReadOnly(!amount);
    EnableDlgItem(IDC_PERCENTAGE, !absolute && !amount);
    // A change by an amount or a percentage is not offered to a user whose profile hides pay.
    const bool hidden = CHistoryRecordDlg::IsPayHidden();
    EnableDlgItem(IDC_AMOUNT_RADIO, !hidden);
    EnableDlgItem(IDC_PERCENTAGE_RADIO, !hidden);
}

PayChangeCriteria CPayChange::Criteria() const
{
    // The members hold what the last exchange read, so StartRun calls this straight after
    // UpdateData(true).
    PayChangeCriteria c = ChangeCriteria();
    c.department = m_strDepartment;
    c.location = m_strLocation;
    c.post = m_strPost;
    c.oldPay = m_dOldPay;
    return c;
}

QString CPayChange::DepartmentLine() const
{
    return payCodeLine(m_strDepartment, GetDepartmentDescription(m_strDepartment));
}

QString CPayChange::LocationLine() const
{
    return payCodeLine(m_strLocation, GetLocationDescription(m_strLocation));
}
