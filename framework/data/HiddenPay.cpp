/*
 * Decides what counts as hidden pay, from a fixed list of columns and a callback that answers for
 * the current user. ForUser runs that callback afresh on each call, and Shown and BandCheckRefusal
 * build on its answer. IsHiddenColumn looks at the names alone, so it answers the same for every
 * user.
 */
#include "HiddenPay.h"

#include <QStringList>

namespace HiddenPay {

namespace {

std::function<bool()>& profileAsk()
{
    static std::function<bool()> ask;
    return ask;
}

// Brackets go only as a pair: " [E-Jobs] " becomes "e-jobs".
QString bare(const QString& name)
{
    QString b = name.trimmed();
    if (b.startsWith(QLatin1Char('[')) && b.endsWith(QLatin1Char(']')))
        b = b.mid(1, b.size() - 2);
    return b.toLower();
}

} // namespace

bool ForUser()
{
    const auto& ask = profileAsk();
    return ask && ask();
}

void SetProfileAsk(std::function<bool()> ask)
{
    profileAsk() = std::move(ask);
}

// The entries must stay in lower case and without brackets: the lookup is case-sensitive, and only
// the names asked for are brought to that form by bare().
bool IsHiddenColumn(const QString& table, const QString& column)
{
    // The employee's job and pay rows, the payroll export's copies of them, and the pay
    // structure's amounts.
    static const QStringList hidden = {
        QStringLiteral("e-jobs.pay"),           QStringLiteral("e-jobs.salaryband"),
        QStringLiteral("e-payhist.pay"),        QStringLiteral("e-payhist.gradecode"),
        QStringLiteral("pie-jobs.pay"),         QStringLiteral("pie-jobs.salaryband"),
        QStringLiteral("pie-payhist.pay"),      QStringLiteral("pie-payhist.gradecode"),
        QStringLiteral("v-salarygrade.salaryamount"),
        QStringLiteral("v-salaryband.lowersalarylimit"), QStringLiteral("v-salaryband.uppersalarylimit"),
    };
    return hidden.contains(bare(table) + QLatin1Char('.') + bare(column));
}

QString Shown(const QString& amountText)
{
    return ForUser() ? kMask : amountText;
}

QString BandCheckRefusal(const QString& band)
{
    if (band.trimmed().isEmpty() || !ForUser())
        return {};
    return QStringLiteral("Your profile hides pay, so this pay cannot be checked against the salary band. "
                          "Ask a user who may see pay to enter it.");
}

} // namespace HiddenPay
