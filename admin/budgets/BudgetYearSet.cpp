/*
 * Maps a budget year's row to members, and decides whether a year may still change by counting its
 * uses elsewhere, stopping at the first place that has some.
 */
#include "BudgetYearSet.h"

#include "CodeReferences.h"
#include "MessageBox.h"
#include "Resources.h"
#include "RfxHelpers.h"
#include "SqlText.h"
#include "TotalSets.h"

CBudgetYearSet::CBudgetYearSet(CDatabase* database) : CBaseSet(database)
{
    m_nFields = 4;
}

QString CBudgetYearSet::GetDefaultSQL()
{
    return QStringLiteral("ValidBudgetYear");
}

void CBudgetYearSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Text(pFX, "[BudgetYear]", m_BudgetYear);
    RFX_Long(pFX, "[Periods]", m_Periods);
    RFX_DateText(pFX, "[StartDate]", m_StartDate);
    RFX_DateText(pFX, "[EndDate]", m_EndDate);
}

bool CanChangeBudgetYear(const QString& year, bool tell)
{
    // Every column the one list of code columns names as holding a budget year.
    for (const QString& rows : CodeUses(QStringLiteral("ValidBudgetYear"))) {
        const long uses = CountCodeUses(rows, year);
        if (uses == 0)
            continue;
        // A negative count means the check could not run: the answer is still no, but no message
        // is shown here.
        if (uses > 0 && tell)
            AfxMessageBox(LoadResString(222), MB_OK);
        return false;
    }
    return true;
}
