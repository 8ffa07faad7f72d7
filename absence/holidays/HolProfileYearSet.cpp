/*
 * Binds four columns of a holiday year and finds the year of a profile that contains today.
 */
#include "HolProfileYearSet.h"

#include "DateFunctions.h"
#include "RfxHelpers.h"
#include "SqlText.h"

CHolProfileYearSet::CHolProfileYearSet(CDatabase* database) : CBaseSet(database)
{
    // Must match the number of columns bound in DoFieldExchange.
    m_nFields = 4;
}

QString CHolProfileYearSet::GetDefaultSQL()
{
    return QStringLiteral("[v-holyear]");
}

void CHolProfileYearSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Text(pFX, "[Profile]", m_Profile);
    RFX_Text(pFX, "[YearNo]", m_YearNo);
    RFX_DateText(pFX, "[StartDate]", m_StartDate);
    RFX_DateText(pFX, "[EndDate]", m_EndDate);
}

bool CHolProfileYearSet::OpenCurrentYear(const QString& profile)
{
    // Today goes into the text twice as one literal; only the profile is a bound parameter.
    const QString today = StoredDateToSql(QDateToStoredDate(QDate::currentDate()));
    m_params = {profile};
    if (!OpenSet(QStringLiteral("[v-holyear] where [v-holyear].startdate <= %1 and [v-holyear].enddate >= %1 and "
                                "[v-holyear].Profile = ?")
                     .arg(today),
                 this, CRecordset::snapshot, CRecordset::readOnly) ||
        IsEOF())
        return false;
    // Set only when a row was found: after an earlier false return both keep their previous
    // values.
    m_start = StoredDateToQDate(m_StartDate);
    m_end = StoredDateToQDate(m_EndDate);
    return m_start.isValid() && m_end.isValid();
}
