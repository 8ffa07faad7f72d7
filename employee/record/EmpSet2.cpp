/*
 * Maps the [Employee2] row, which completes the [Employee] row with the same empid. CEmpView opens
 * both sets together and treats the employee as missing if either finds no row. A save updates
 * this set second, in the same transaction, so a failure here also undoes the first write.
 */
#include "EmpSet2.h"

#include "RfxHelpers.h"

CEmpSet2::CEmpSet2(CDatabase* database) : CBaseSet(database)
{
    // Twenty calls below, less RFX_MemoText, which names no column.
    m_nFields = 19;
}

QString CEmpSet2::GetDefaultSQL()
{
    return QStringLiteral("[Employee2]");
}

void CEmpSet2::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Long(pFX, "[empid]", m_empid);
    RFX_Text(pFX, "[SurgeryAddress3]", m_SurgeryAddress3);
    RFX_Text(pFX, "[SurgeryPostcode]", m_SurgeryPostcode);
    // As with the leaving notes in CEmpSet, the raw column is exchanged first and the text member
    // is tied to it by the next call.
    RFX_LongBinary(pFX, "[MedicalNotes]", m_MedicalNotesColumn);
    RFX_MemoText(pFX, m_MedicalNotesColumn, m_MedicalNotes, this);
    RFX_Text(pFX, "[UserDefChar11]", m_UserDefChar11);
    RFX_Text(pFX, "[UserDefChar12]", m_UserDefChar12);
    RFX_Text(pFX, "[UserDefChar13]", m_UserDefChar13);
    RFX_Text(pFX, "[UserDefChar14]", m_UserDefChar14);
    RFX_Text(pFX, "[UserDefChar15]", m_UserDefChar15);
    RFX_Text(pFX, "[UserDefChar16]", m_UserDefChar16);
    RFX_Text(pFX, "[UserDefChar17]", m_UserDefChar17);
    RFX_Text(pFX, "[UserDefChar18]", m_UserDefChar18);
    RFX_Text(pFX, "[UserDefChar19]", m_UserDefChar19);
    RFX_Text(pFX, "[UserDefChar20]", m_UserDefChar20);
    RFX_Double(pFX, "[UserDefNumber6]", m_UserDefNumber6);
    RFX_Double(pFX, "[UserDefNumber7]", m_UserDefNumber7);
    RFX_Double(pFX, "[UserDefNumber8]", m_UserDefNumber8);
    RFX_Double(pFX, "[UserDefNumber9]", m_UserDefNumber9);
    RFX_Double(pFX, "[UserDefNumber10]", m_UserDefNumber10);}
