#include "EmpPageInitialJob.h"

#include "CurrencyEdit.h"
#include "DataExchange.h"
#include "EmpDoc.h"
#include "EmployeeHold.h"
#include "Exchange.h"
#include "HiddenPay.h"
#include "JobSet.h"
#include "KybApp.h"
#include "LookupCombo.h"
#include "MessageBox.h"
#include "PostSet.h"
#include "RecordPageSupport.h"
#include "SalaryBandSet.h"
#include "SalaryGradeSet.h"
#include "SalarySet.h"
#include "SavePause.h"
#include "ShiftSet.h"
#include "SqlText.h"
#include "StandardExchange.h"
#include "TabSet.h"
#include "ValueLimits.h"
#include "VRVacancy.h"
#include "WaitCursor.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScopedValueRollback>

using namespace RecordPage;

namespace {

// The band's row, the band bound as the set's value.
QString bandSql(CSalaryBandSet& set, const QString& band)
{
    set.m_params = {band};
    return QStringLiteral("[v-salaryband] WHERE [v-salaryband].SalaryBand = ?");
}

// A set for adding rows inside the window's save: opened on no row, on the shared
// connection; a set that cannot be opened throws, so that the save stops and rolls back.
template <class Set> void OpenForAdding(Set& set, const QString& table)
{
    set.m_pDatabase = CKybApp::instance()->GetDatabase(false);
    set.Open(CRecordset::dynaset, QStringLiteral("%1 WHERE %1.[empid] IS NULL").arg(table));
}

// The refusal of a pay outside the band read; empty within it, or with no band.
QString OutsideBand(const CSalaryBandSet& band, double pay)
{
    if (band.IsEOF() || (pay >= band.m_lowersalarylimit && pay <= band.m_uppersalarylimit))
        return {};
    // A band's limits name the pay of the employees on it.
    return HiddenPay::ForUser()
               ? QStringLiteral("The Pay does not fall within the Salary Band limits.")
               : QString::asprintf("The Pay does not fall within the Salary Band limits of %.2f and %.2f.",
                                   band.m_lowersalarylimit, band.m_uppersalarylimit);
}

} // namespace

CEmpPageInitialJob::CEmpPageInitialJob(QWidget* parent) : CBasePage(IDD, parent)
{
    m_bDesignable = false;
}

bool CEmpPageInitialJob::OnInitDialog()
{
    CWaitCursor wait;
    CBasePage::OnInitDialog();
    CTabSet posts;
    GetDlgItem<CLookupCombo>(IDC_POST)->FillFromRecordset(posts, &posts.m_keyfield, 0, QStringLiteral("[v-position]"),
                                                          true, true);
    BindCodeColumn(GetDlgItem<CLookupCombo>(IDC_POST), QStringLiteral("e-jobs"), QStringLiteral("position"));
    CTabSet periods;
    GetDlgItem<CLookupCombo>(IDC_PERIOD)
        ->FillFromRecordset(periods, &periods.m_keyfield, 0, QStringLiteral("[v-period]"), true, true);
        BindCodeColumn(GetDlgItem<CLookupCombo>(IDC_PERIOD), QStringLiteral("e-payhist"), QStringLiteral("period"));
    CSalaryGradeSet grades;
    GetDlgItem<CLookupCombo>(IDC_GRADE)
        ->FillFromRecordset(grades, &grades.m_GradeCode, 0,
                            QStringLiteral("[v-salarygrade] WHERE [v-salarygrade].InUse = TRUE"), true, true);
        BindCodeColumn(GetDlgItem<CLookupCombo>(IDC_GRADE), QStringLiteral("e-payhist"), QStringLiteral("GradeCode"));
    CSalaryBandSet bands;
    GetDlgItem<CLookupCombo>(IDC_BAND)->FillFromRecordset(
        bands, &bands.m_salaryband, 0, QStringLiteral("[v-salaryband] WHERE [v-salaryband].InUse = TRUE"), true, true);
    BindCodeColumn(GetDlgItem<CLookupCombo>(IDC_BAND), QStringLiteral("e-jobs"), QStringLiteral("SalaryBand"));
    CShiftSet shifts;
    GetDlgItem<CLookupCombo>(IDC_SHIFT)->FillFromRecordset(
        shifts, &shifts.m_ShiftCode, 0, QStringLiteral("[v-shift] WHERE [v-shift].InUse = TRUE"), true, true);
    BindCodeColumn(GetDlgItem<CLookupCombo>(IDC_SHIFT), QStringLiteral("e-jobs"), QStringLiteral("Shift"));
    UpdateData(false);
    connect(GetDlgItem<QComboBox>(IDC_GRADE), &QComboBox::activated, this, [this] { OnGradeChosen(); });
    connect(GetDlgItem<QComboBox>(IDC_BAND), &QComboBox::activated, this, [this] { OnBandChosen(); });
    m_bInitialised = true;
    return true;
}

bool CEmpPageInitialJob::OnSetActive()
{
    const bool result = CBasePage::OnSetActive();
    m_bGoingBack = false;
    return result;
}

int CEmpPageInitialJob::OnWizardBack()
{
    m_bGoingBack = true;
    return CBasePage::OnWizardBack();
}

QString CEmpPageInitialJob::ChosenCode(int combo) const
{
    return ::ChosenCode(GetDlgItem<QComboBox>(combo));
}

void CEmpPageInitialJob::Reselect(int combo, const QString& code)
{
    auto* list = GetDlgItem<QComboBox>(combo);
    const int index = code.isEmpty() ? -1 : list->findText(code, Qt::MatchStartsWith);
    list->setCurrentIndex(index >= 0 ? index : 0);
}

void CEmpPageInitialJob::LockPay(bool locked)
{
    SetEditable(this, IDC_PAY, !locked);
    EnableDlgItem(IDC_PERIOD, !locked);
}

void CEmpPageInitialJob::OnGradeChosen()
{
    const QString grade = ChosenCode(IDC_GRADE);
    if (grade.isEmpty()) {
        // The grade's salary, masked, is no pay to go on from.
        if (GradePayMasked())
            SetDlgItemText(IDC_PAY, QStringLiteral("0.00"));
        LockPay(false);
        m_strGrade.clear();
        return;
    }
    CSalaryGradeSet gradeRow;
    gradeRow.m_params = {grade};
    bool accepted = OpenSet(QStringLiteral("[v-salarygrade] where [v-salarygrade].GradeCode = ?"), &gradeRow, CRecordset::forwardOnly, CRecordset::readOnly);
    const bool found = accepted && !gradeRow.IsEOF();
    if (found) {
        if (const QString band = ChosenCode(IDC_BAND); !band.isEmpty()) {
            CSalaryBandSet bandRow;
            // The grade's salary and the band's limits are hidden from a user whose profile hides pay.
            if (const QString refused = HiddenPay::BandCheckRefusal(band); !refused.isEmpty()) {
                AfxMessageBox(refused, MB_OK);
                accepted = false;
            } else if (!OpenSet(bandSql(bandRow, band), &bandRow, CRecordset::forwardOnly, CRecordset::readOnly)) {
                accepted = false;
            } else if (!bandRow.IsEOF() && (gradeRow.m_SalaryAmount < bandRow.m_lowersalarylimit ||
                                            gradeRow.m_SalaryAmount > bandRow.m_uppersalarylimit)) {
                AfxMessageBox(QStringLiteral("The Salary Grade does not fall within the Salary Band."), MB_OK);
                accepted = false;
            }
        }
    }
    // A grade that cannot be read or checked is not taken: the previous one comes back.
    if (!accepted) {
        Reselect(IDC_GRADE, m_strGrade);
        return;
    }
    m_strGrade = grade;
    if (!found)
        return;
    m_dGradePay = gradeRow.m_SalaryAmount;
    // The grade's salary is the pay of everyone on the grade.
    SetDlgItemText(IDC_PAY, HiddenPay::Shown(QString::asprintf("%0.2f", gradeRow.m_SalaryAmount)));
    auto* periods = GetDlgItem<QComboBox>(IDC_PERIOD);
    periods->setCurrentIndex(periods->findText(gradeRow.m_PayPeriod, Qt::MatchExactly | Qt::MatchCaseSensitive));
    LockPay(true);
}

CEmpPageInitialJob::BandTest CEmpPageInitialJob::PayWithinBand(QString& message) const
{
    const QString band = ChosenCode(IDC_BAND);
    if (band.isEmpty())
        return BandTest::Passed;
    message = HiddenPay::BandCheckRefusal(band);
    if (!message.isEmpty())
        return BandTest::Refused;
    CSalaryBandSet bandRow;
    if (!OpenSet(bandSql(bandRow, band), &bandRow, CRecordset::forwardOnly, CRecordset::readOnly))
        return BandTest::Unreadable;
    if (bandRow.IsEOF())
        return BandTest::Passed;
    message = OutsideBand(bandRow, PayNow());
    return message.isEmpty() ? BandTest::Passed : BandTest::Refused;
}

bool CEmpPageInitialJob::GradePayMasked() const
{
    return HiddenPay::ForUser() && !m_strGrade.isEmpty();
}

double CEmpPageInitialJob::PayNow() const
{
    return GradePayMasked() ? m_dGradePay : CCurrencyEdit::ParseCurrency(GetDlgItemText(IDC_PAY));
}

void CEmpPageInitialJob::OnBandChosen()
{
    QString message;
    switch (PayWithinBand(message)) {
    case BandTest::Passed:
        m_strBand = ChosenCode(IDC_BAND);
        break;
    case BandTest::Refused:
        AfxMessageBox(message, MB_OK);
        [[fallthrough]];
    case BandTest::Unreadable:
        Reselect(IDC_BAND, m_strBand);
        break;
    }
}

void CEmpPageInitialJob::DoDataExchange(CDataExchange* pDX)
{
    const bool checks = pDX->m_bSaveAndValidate && !m_bGoingBack;
    if (!GradePayMasked())
        DDX_CurrencyEdit(pDX, IDC_PAY, m_dPay);
    else if (pDX->m_bSaveAndValidate)
        m_dPay = m_dGradePay;
    DDX_Text(pDX, IDC_NOTES, m_strNotes);
    DDX_ComboCode(pDX, IDC_POST, m_strPost);
    DDX_ComboCode(pDX, IDC_PERIOD, m_strPeriod);
    if (pDX->m_bSaveAndValidate && !GradePayMasked())
        DDV_Decimal(pDX, IDC_PAY, QStringLiteral("Invalid salary amount."));
    DDX_ComboCode(pDX, IDC_GRADE, m_strGrade);
    DDX_ComboCode(pDX, IDC_BAND, m_strBand);
    DDX_ComboCode(pDX, IDC_SHIFT, m_strShift);
    DDX_Text(pDX, IDC_HOURS, m_dHours);
    DDV_MinMaxDouble(pDX, m_dHours, 0, 168);
    if (checks) {
        bool full = false;
        try {
            full = IsPostFull(m_strPost, 0);
        } catch (const CDBException& e) {
            Refuse(pDX, IDC_POST, e.m_strError, MB_OK | MB_ICONEXCLAMATION);
        }
        if (full)
            Refuse(pDX, IDC_POST, QStringLiteral("No more employees are permitted for this post."), MB_OK);
    }
    pDX->PrepareEditCtrl(IDC_PAY);
    DDV_MinMaxDouble(pDX, m_dPay, ValueLimits::kPayLeast, ValueLimits::kPayMost);
    if (checks) {
        QString message;
        switch (PayWithinBand(message)) {
        case BandTest::Passed:
            break;
        case BandTest::Refused:
            Refuse(pDX, IDC_BAND, message, MB_OK);
        case BandTest::Unreadable:
            Refuse(pDX, IDC_BAND, QString(), MB_OK);
        }
    }
}

QString CEmpPageInitialJob::RefusalUnderHold(CDatabase& db, long)
{
    const CEmpDoc* doc = EmpDocOf(this);
    if (!doc || !doc->IsNew())
        return {};
    // The grade gives the pay: its salary is read again under a hold of the grade. Shown only
    // the mask, he chose the grade, and the pay is its salary as stored now; shown the salary,
    // he saves the figure he saw, or the save is refused with the grade's salary now shown.
    if (!m_strGrade.isEmpty()) {
        if (QString gone = CSalaryGradeSet::ReadSalary(db, m_strGrade, m_dGradePay); !gone.isEmpty())
            return gone;
        if (!GradePayMasked() && qAbs(m_dGradePay - m_dPay) > 0.001) {
            m_dPay = m_dGradePay;
            SetDlgItemText(IDC_PAY, QString::asprintf("%0.2f", m_dPay));
            return CSalaryGradeSet::SalaryChangedMessage();
        }
        m_dPay = m_dGradePay;
    }
    // A grade's salary shown him only as the mask is not checked against a band.
    if (QString refused = HiddenPay::BandCheckRefusal(m_strBand); !refused.isEmpty())
        return refused;
    // The pay as it is stored against the band as stored now: the grade's salary or the
    // band's limits may have been changed by another user since the page checked them. The
    // band is held, so that a change of its limits waits until this save has ended.
    if (!m_strBand.trimmed().isEmpty()) {
        CSalaryBandSet band(&db);
        band.OpenHeld(m_strBand);
        if (QString outside = OutsideBand(band, m_dPay); !outside.isEmpty())
            return outside;
    }
    if (m_strPost.trimmed().isEmpty())
        return {};
    if (!HoldPost(db, m_strPost))
        return PostDeletedMessage();
    return IsPostFull(m_strPost, 0) ? QStringLiteral("No more employees are permitted for this post.") : QString();
}

void CEmpPageInitialJob::PageToRecord()
{
    CEmpDoc* doc = EmpDocOf(this);
    if (!doc || !doc->IsNew())
        return;
    const long empid = doc->m_nEmpID;
    // As every writer of the rows does; his own row goes in with this save, so on PostgreSQL
    // its key keeps a second save of the same id out. An employee already there is not new.
    if (HoldEmployee(*CKybApp::instance()->GetDatabase(false), empid))
        return;
    CJobSet job;
    CSalarySet pay;
    OpenForAdding(job, QStringLiteral("[e-jobs]"));
    OpenForAdding(pay, QStringLiteral("[e-payhist]"));
    const QString start = doc->GetDateEmployed();
    const QString end = doc->IsFixedTerm() ? doc->GetFixedTermEndDate() : QString();

    job.AddNew();
    job.m_empid = empid;
    job.m_datefrom = start;
    job.m_notes = m_strNotes;
    job.m_position = m_strPost;
    job.m_dateto = end;
    job.m_Shift = m_strShift;
    job.m_HoursPerWeek = m_dHours;
    job.m_SalaryBand = m_strBand;
    job.m_changereason.clear();

    pay.AddNew();
    pay.m_datefrom = start;
    pay.m_empid = empid;
    pay.m_notes = m_strNotes;
    pay.m_pay = m_dPay;
    pay.m_period = m_strPeriod;
    pay.m_changereason.clear();
    pay.m_GradeCode = m_strGrade;
    pay.m_dateto = end;

    PauseBeforeWrite();
    job.Update();
    pay.Update();
}

double CEmpPageInitialJob::ReadSalaryText(const QString& text)
{
    // "22,000" is twenty-two thousand: the separators between digit groups are read, not
    // taken as the end of the number.
    static const QRegularExpression leading(QStringLiteral("^\\s*[£$€]?\\s*(\\d{1,3}(,\\d{3})+|\\d+)(\\.\\d*)?"));
    const QRegularExpressionMatch match = leading.match(text);
    if (!match.hasMatch())
        return 0;
    QString number = match.captured(1).remove(QLatin1Char(','));
    return (number + match.captured(3)).toDouble();
}

void CEmpPageInitialJob::CopyFromApplicant(const CVRApplicant&, const CVRVacancy& vacancy)
{
    m_strPost = vacancy.Post;
    m_strBand = vacancy.SalaryBand;
    m_dPay = ReadSalaryText(vacancy.SpecificSalary);
}
