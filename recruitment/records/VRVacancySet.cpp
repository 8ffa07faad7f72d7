/*
 * Binds the vacancy table into one vacancy record, through which rows are both read and written.
 * Dates go through the date text exchange, and the memo takes two steps by way of a column buffer.
 */
#include "VRVacancySet.h"

#include "RfxHelpers.h"

CVRVacancySet::CVRVacancySet(CDatabase* database) : CBaseSet(database)
{
    m_nFields = 12;
}

QString CVRVacancySet::GetDefaultSQL()
{
    return QStringLiteral("[Vacancy]");
}

void CVRVacancySet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Text(pFX, "[VacancyRef]", m_vacancy.VacancyRef);
    RFX_Text(pFX, "[Post]", m_vacancy.Post);
    RFX_Text(pFX, "[Status]", m_vacancy.Status);
    RFX_DateText(pFX, "[ClosingDate]", m_vacancy.ClosingDate);
    RFX_DateText(pFX, "[TargetDate]", m_vacancy.TargetDate);
    RFX_Text(pFX, "[Location]", m_vacancy.Location);
    RFX_Text(pFX, "[Department]", m_vacancy.Department);
    RFX_Text(pFX, "[SalaryBand]", m_vacancy.SalaryBand);
    RFX_Text(pFX, "[SpecificSalary]", m_vacancy.SpecificSalary);
    // One column, two calls: the buffer is bound first, then turned to or from the text of Notes.
    // The field count of 12 counts it once.
    RFX_LongBinary(pFX, "[Notes]", m_NotesColumn);
    RFX_MemoText(pFX, m_NotesColumn, m_vacancy.Notes, this);
    RFX_DateText(pFX, "[CreationDate]", m_vacancy.CreationDate);
    RFX_DateText(pFX, "[DateVacancyClosed]", m_vacancy.DateVacancyClosed);
}
