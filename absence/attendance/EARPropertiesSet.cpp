/*
 * Binds one user's display settings to the [EARProperties] table, a column to a member, and builds
 * the statement that finds the row by the user's initials.
 */
#include "EARPropertiesSet.h"

CEARPropertiesSet::CEARPropertiesSet(CDatabase* database) : CBaseSet(database)
{
    // Must equal the number of RFX calls in DoFieldExchange: 1 text, 8 int, 5 bool and 4 long make
    // 18.
    m_nFields = 18;
}

QString CEARPropertiesSet::GetDefaultSQL()
{
    return QStringLiteral("[EARProperties]");
}

void CEARPropertiesSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Text(pFX, "[UserID]", m_UserID);
    RFX_Int(pFX, "[StartOfWeek]", m_StartOfWeek);
    RFX_Int(pFX, "[StartMonth]", m_StartMonth);
    RFX_Int(pFX, "[Orientation]", m_Orientation);
    RFX_Int(pFX, "[DividerStyle]", m_DividerStyle);
    RFX_Int(pFX, "[Font3D]", m_Font3D);
    RFX_Int(pFX, "[CaptionAlignment]", m_CaptionAlignment);
    RFX_Int(pFX, "[StartYearAlignment]", m_StartYearAlignment);
    RFX_Int(pFX, "[EndYearAlignment]", m_EndYearAlignment);
    RFX_Bool(pFX, "[DateStarted]", m_DateStarted);
    RFX_Bool(pFX, "[DateLeft]", m_DateLeft);
    RFX_Bool(pFX, "[Century]", m_Century);
    RFX_Bool(pFX, "[SelectedDate]", m_SelectedDate);
    RFX_Bool(pFX, "[TodaysDate]", m_TodaysDate);
    RFX_Long(pFX, "[ColourHolidays]", m_ColourHolidays);
    RFX_Long(pFX, "[ColourAbsences]", m_ColourAbsences);
    RFX_Long(pFX, "[ColourCourses]", m_ColourCourses);
    RFX_Long(pFX, "[ColourStartLeft]", m_ColourStartLeft);
}

QString CEARPropertiesSet::UserRowSql(CRecordset& set, const QString& initials)
{
    // The initials travel as a parameter for the ? below, so a quote in them cannot break the
    // statement.
    set.m_params = {initials};
    return QStringLiteral("[EARProperties] WHERE [UserID] = ?");
}
