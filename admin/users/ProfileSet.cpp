/*
 * Binds a profile row to its members and finds the row that applies to a user. LoadUserProfile
 * reads the user first, closes that set, then opens this one on the profile code found there. The
 * constructor also connects the salary right of the application's profile to HiddenPay.
 */
#include "ProfileSet.h"

#include "HiddenPay.h"
#include "KybApp.h"
#include "SqlText.h"
#include "UserSet.h"

namespace {

// Overloads on the member's type let one macro bind both kinds of right.
void exchangeRight(CFieldExchange* pFX, const char* column, int& value)
{
    RFX_Int(pFX, column, value);
}

void exchangeRight(CFieldExchange* pFX, const char* column, bool& value)
{
    RFX_Bool(pFX, column, value);
}

// Expands to 0 +1 +1 and so on, one for each entry in the list.
constexpr int kRightCount = 0
#define PROFILE_RIGHT_COUNT(column, name, type) +1
    PROFILE_RIGHTS(PROFILE_RIGHT_COUNT)
#undef PROFILE_RIGHT_COUNT
    ;
static_assert(kRightCount == 105, "an access profile has 105 rights");

const QString kAdmin = QStringLiteral("ADMIN");

} // namespace

CProfileSet::CProfileSet(CDatabase* database) : CBaseSet(database)
{
    // Code and description plus 105 rights make 107, which must match the calls in
    // DoFieldExchange.
    m_nFields = 2 + kRightCount;
    // The layers below read "Hide Salary Amount" of the application's profile through this;
    // until a profile exists there is none to hide pay.
    static const bool asked = [] {
        // Registered once per process. The profile is looked up at every question, so a reload
        // takes effect without registering again.
        HiddenPay::SetProfileAsk([] {
            const CProfileSet* profile = CKybApp::instance() ? CKybApp::instance()->GetUserProfile() : nullptr;
            return profile && profile->m_Salary;
        });
        return true;
    }();
    Q_UNUSED(asked);
}

QString CProfileSet::GetDefaultSQL()
{
    return QStringLiteral("[v-profile]");
}

void CProfileSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Text(pFX, "[Profile]", m_Profile);
    RFX_Text(pFX, "[ProfileDesc]", m_ProfileDesc);
#define PROFILE_RIGHT_EXCHANGE(column, name, type) exchangeRight(pFX, column, m_##name);
    PROFILE_RIGHTS(PROFILE_RIGHT_EXCHANGE)
#undef PROFILE_RIGHT_EXCHANGE
}

bool CProfileSet::LoadUserProfile(const QString& initials, QString* why)
{
    const auto fail = [why](const QString& reason) {
        if (why)
            *why = reason;
        return false;
    };
    if (initials.isEmpty())
        return fail(QStringLiteral("No user is logged in."));

    CUserSet user;
    user.m_params = {initials};
    if (!OpenSet(QStringLiteral("[users] where [users].initials = ?"), &user, CRecordset::snapshot, CRecordset::readOnly))
        return fail(QStringLiteral("The user's details could not be read."));
    const bool found = !user.IsEOF();
    // Copied out before the user set is closed.
    const QString profile = found ? user.m_Profile : QString();
    const int level = found ? user.m_SecLevel : 0;
    user.Close();

    if (profile.isEmpty()) {
        if (initials.compare(kAdmin, Qt::CaseInsensitive) == 0) {
            m_nSecLevel = 0;
            return true;
        }
        return fail(found ? QStringLiteral("User %1 has no access profile.").arg(initials)
                          : QStringLiteral("User %1 is not known.").arg(initials));
    }

    // The application reloads the same object after an edit, so an earlier result has to be closed
    // before the new parameter is used.
    if (IsOpen())
        Close();
    m_params = {profile};
    if (!OpenSet(QStringLiteral("[v-profile] where [v-profile].profile = ?"), this, CRecordset::dynaset, CRecordset::readOnly))
        return fail(QStringLiteral("Access profile %1 could not be read.").arg(profile));
    // A profile code that names no row would otherwise leave every right at "no restriction".
    if (IsEOF()) {
        Close();
        return fail(QStringLiteral("Access profile %1 of user %2 does not exist.").arg(profile, initials));
    }
    // Set last, so a failed load keeps the previous level.
    m_nSecLevel = level;
    return true;
}
