/*
 * Adds a calculated age to the field-list page. The age is worked out when the page is built, when
 * the date edit loses focus and after the calendar button, and it goes to its control without
 * touching the applicant.
 */
#include "VRApplicantPersonalPage.h"

#include "DateFunctions.h"
#include "VRApplicant.h"

#include <QEvent>
#include <QLineEdit>

using PersonalField = CVRApplicantFieldsPage;

CVRApplicantPersonalPage::CVRApplicantPersonalPage()
    : CVRApplicantFieldsPage(IDD, QStringLiteral("Personal"),
                             {PersonalField::DateField(IDC_DATE_OF_BIRTH, &CVRApplicant::DateOfBirth,
                                                       IDC_DATE_OF_BIRTH_PICK),
                              PersonalField::ComboField(1617, &CVRApplicant::MaritalStatus, "[v-status]", "MaritalStatus"),
                              PersonalField::ComboField(1016, &CVRApplicant::Nationality, "[v-nationality]", "nationality"),
                              PersonalField::ComboField(1591, &CVRApplicant::EthnicOrigin, "[v-ethnic]", "EthnicOrigin"),
                              PersonalField::CheckField(1020, &CVRApplicant::Disabled)})
{
    // After the calendar has put its date into the field.
    OnCommand(IDC_DATE_OF_BIRTH_PICK, [this] { UpdateAge(); });
}

// By now the base's first exchange has filled the date edit, so the age can be read from it.
void CVRApplicantPersonalPage::AfterCombosFilled()
{
    if (auto* date = GetDlgItem<QLineEdit>(IDC_DATE_OF_BIRTH))
        date->installEventFilter(this);
    UpdateAge();
}

// The event still goes to the base filter, so watching the focus takes nothing away from the edit.
bool CVRApplicantPersonalPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && watched == GetDlgItem(IDC_DATE_OF_BIRTH))
        UpdateAge();
    return CVRApplicantFieldsPage::eventFilter(watched, event);
}

// Years are kept even when 0: 0 and 5 give "0 years 5 months", 1 and 1 give "1 year 1 month".
QString CVRApplicantPersonalPage::AgeText(int years, int months)
{
    if (years == 0 && months == 0)
        return QString();
    QString text = QStringLiteral("%1 year").arg(years);
    if (years != 1)
        text += QLatin1Char('s');
    text += months == 1 ? QStringLiteral(" %1 month").arg(months) : QStringLiteral(" %1 months").arg(months);
    return text;
}

// Reads the edit, not the applicant, so a date typed but not yet exchanged counts.
void CVRApplicantPersonalPage::UpdateAge()
{
    auto* date = GetDlgItem<QLineEdit>(IDC_DATE_OF_BIRTH);
    int years = 0;
    int months = 0;
    GetYearsMonthsSince(date ? date->text() : QString(), years, months);
    SetDlgItemText(IDC_AGE, AgeText(years, months));
}
