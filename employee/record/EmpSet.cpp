/*
 * Maps the [Employee] row to members, one exchange call per column, for both reading and writing.
 * CEmpView opens it on a single empid, or on a condition that matches no row when an employee is
 * to be added, and the pages then fill the members before Update. The employee's remaining columns
 * are in CEmpSet2, which the view opens and saves alongside this set.
 */
#include "EmpSet.h"

#include "RfxHelpers.h"

CEmpSet::CEmpSet(CDatabase* database) : CBaseSet(database)
{
    // Must equal the number of columns exchanged below: 120 calls less the one RFX_MemoText, which
    // names no column, make 119. A column added to or taken from DoFieldExchange changes this
    // number too.
    m_nFields = 119;
}

QString CEmpSet::GetDefaultSQL()
{
    // Just the table, with no select list, so DoFieldExchange is the one place that names the
    // columns. CEmpView passes its own text with a WHERE clause when it opens the set.
    return QStringLiteral("[Employee]");
}

void CEmpSet::DoFieldExchange(CFieldExchange* pFX)
{
    // For a new employee UpdateRecord assigns this after AddNew, and gives CEmpSet2 the same
    // value; that shared id is what ties the two rows together.
    RFX_Long(pFX, "[empid]", m_empid);
    RFX_Text(pFX, "[Surname]", m_Surname);
    RFX_Text(pFX, "[Firstname]", m_Firstname);
    RFX_Text(pFX, "[Middle Names]", m_Middle_Names);
    RFX_Text(pFX, "[title]", m_title);
    // Date columns go through RFX_DateText, not RFX_Text; a new date column needs the same call.
    RFX_DateText(pFX, "[dob]", m_dob);
    RFX_Text(pFX, "[status]", m_status);
    RFX_Bool(pFX, "[sex]", m_sex);
    RFX_Text(pFX, "[NIno]", m_NIno);
    RFX_Int(pFX, "[Nochild]", m_Nochild);
    RFX_Bool(pFX, "[disabled]", m_disabled);
    RFX_Text(pFX, "[regdisno]", m_regdisno);
    RFX_Text(pFX, "[nationality]", m_nationality);
    RFX_Text(pFX, "[ethnic]", m_ethnic);
    RFX_Text(pFX, "[religion]", m_religion);
    RFX_Bool(pFX, "[drivlic]", m_drivlic);
    RFX_Text(pFX, "[licno]", m_licno);
    RFX_Bool(pFX, "[carown]", m_carown);
    RFX_Text(pFX, "[Carregno]", m_Carregno);
    RFX_Text(pFX, "[homeadd1]", m_homeadd1);
    RFX_Text(pFX, "[homeadd2]", m_homeadd2);
    RFX_Text(pFX, "[homeadd3]", m_homeadd3);
    RFX_Text(pFX, "[homeadd4]", m_homeadd4);
    RFX_Text(pFX, "[homeadd5]", m_homeadd5);
    RFX_Text(pFX, "[homepost]", m_homepost);
    RFX_Text(pFX, "[homephone]", m_homephone);
    RFX_Text(pFX, "[homeemail]", m_homeemail);
    RFX_Text(pFX, "[hometype]", m_hometype);
    RFX_DateText(pFX, "[dateemploy]", m_dateemploy);
    // A new employee's save sets this to false and clears the leaving date, reason, notes and the
    // re-employ flag, whatever the pages put there earlier. When true, the window's long caption
    // ends in [LEFT].
    RFX_Bool(pFX, "[left]", m_left);
    RFX_DateText(pFX, "[dateleft]", m_dateleft);
    RFX_Text(pFX, "[leavereas]", m_leavereas);
    // The notes take two calls: this one exchanges the raw column, and the next ties that column
    // member to the text in m_leavenotes. They belong together and in this order, and code
    // elsewhere works with the text member.
    RFX_LongBinary(pFX, "[leavenotes]", m_leavenotesColumn);
    RFX_MemoText(pFX, m_leavenotesColumn, m_leavenotes, this);
    RFX_Bool(pFX, "[reemploy]", m_reemploy);
    RFX_Text(pFX, "[employtype]", m_employtype);
    RFX_Double(pFX, "[holdays]", m_holdays);
    RFX_Text(pFX, "[howrecruit]", m_howrecruit);
    // The column name holds a space, so it cannot do without its brackets; the member has an
    // underscore in its place.
    RFX_Double(pFX, "[recruit cost]", m_recruit_cost);
    RFX_Text(pFX, "[intextno]", m_intextno);
    RFX_Text(pFX, "[coemail]", m_coemail);
    RFX_Bool(pFX, "[pensche]", m_pensche);
    RFX_DateText(pFX, "[pendateelig]", m_pendateelig);
    RFX_DateText(pFX, "[pendatejoin]", m_pendatejoin);
    RFX_Bool(pFX, "[phi]", m_phi);
    RFX_Text(pFX, "[phidetails]", m_phidetails);
    RFX_Bool(pFX, "[cocar]", m_cocar);
    RFX_Text(pFX, "[cocarreg]", m_cocarreg);
    RFX_Text(pFX, "[cocarmake]", m_cocarmake);
    RFX_Bool(pFX, "[perspetrol]", m_perspetrol);
    RFX_Bool(pFX, "[paidbonus]", m_paidbonus);
    RFX_Bool(pFX, "[prp]", m_prp);
    RFX_Bool(pFX, "[portphone]", m_portphone);
    RFX_Text(pFX, "[portno]", m_portno);
    RFX_Text(pFX, "[commissiondets]", m_commissiondets);
    RFX_Text(pFX, "[otherbens]", m_otherbens);
    RFX_Text(pFX, "[bankname]", m_bankname);
    RFX_Text(pFX, "[bankadd1]", m_bankadd1);
    RFX_Text(pFX, "[bankadd2]", m_bankadd2);
    RFX_Text(pFX, "[bankadd3]", m_bankadd3);
    RFX_Text(pFX, "[bankadd4]", m_bankadd4);
    RFX_Text(pFX, "[bankpost]", m_bankpost);
    // Sort code and account number are text, so leading zeros survive: 00123456 would come back
    // from a number as 123456.
    RFX_Text(pFX, "[banksort]", m_banksort);
    RFX_Text(pFX, "[bankacc]", m_bankacc);
    RFX_Text(pFX, "[nok1name]", m_nok1name);
    RFX_Text(pFX, "[nok1rel]", m_nok1rel);
    RFX_Text(pFX, "[nok1address1]", m_nok1address1);
    RFX_Text(pFX, "[nok1address2]", m_nok1address2);
    RFX_Text(pFX, "[nok1address3]", m_nok1address3);
    RFX_Text(pFX, "[nok1address4]", m_nok1address4);
    RFX_Text(pFX, "[nok1post]", m_nok1post);
    RFX_Text(pFX, "[nok1homeph]", m_nok1homeph);
    RFX_Text(pFX, "[nok1workph]", m_nok1workph);
    RFX_Text(pFX, "[nok2name]", m_nok2name);
    RFX_Text(pFX, "[nok2rel]", m_nok2rel);
    RFX_Text(pFX, "[nok2address1]", m_nok2address1);
    RFX_Text(pFX, "[nok2address2]", m_nok2address2);
    RFX_Text(pFX, "[nok2address3]", m_nok2address3);
    RFX_Text(pFX, "[nok2address4]", m_nok2address4);
    RFX_Text(pFX, "[nok2post]", m_nok2post);
    RFX_Text(pFX, "[nok2homeph]", m_nok2homeph);
    RFX_Text(pFX, "[nok2workph]", m_nok2workph);
    RFX_Text(pFX, "[picFileName]", m_picFileName);
    RFX_Text(pFX, "[LocCode]", m_LocCode);
    RFX_Text(pFX, "[DeptCode]", m_DeptCode);
    RFX_Int(pFX, "[SecLevel]", m_SecLevel);
    // 0 means no manager. The designed fields can write this column as well, so after they are
    // stored UpdateRecord reads it again and checks the manager if it differs from the value held
    // here.
    RFX_Int(pFX, "[ReportsTo]", m_ReportsTo);
    RFX_DateText(pFX, "[FixedTermEndDate]", m_FixedTermEndDate);
    RFX_Text(pFX, "[WDSunday]", m_WDSunday);
    RFX_Text(pFX, "[WDMonday]", m_WDMonday);
    RFX_Text(pFX, "[WDTuesday]", m_WDTuesday);
    RFX_Text(pFX, "[WDWednesday]", m_WDWednesday);
    RFX_Text(pFX, "[WDThursday]", m_WDThursday);
    RFX_Text(pFX, "[WDFriday]", m_WDFriday);
    RFX_Text(pFX, "[WDSaturday]", m_WDSaturday);
    RFX_Text(pFX, "[KnownAs]", m_KnownAs);
    RFX_Text(pFX, "[BankAccountName]", m_BankAccountName);
    RFX_Text(pFX, "[DoctorsName]", m_DoctorsName);
    // Two address lines are kept here; the third and the postcode are in CEmpSet2.
    RFX_Text(pFX, "[SurgeryAddress1]", m_SurgeryAddress1);
    RFX_Text(pFX, "[SurgeryAddress2]", m_SurgeryAddress2);
    RFX_Text(pFX, "[SurgeryTelephone]", m_SurgeryTelephone);
    // The first ten user-defined texts and, below, the first five numbers; CEmpSet2 carries on
    // with texts 11 to 20 and numbers 6 to 10.
    RFX_Text(pFX, "[UserDefChar1]", m_UserDefChar1);
    RFX_Text(pFX, "[UserDefChar2]", m_UserDefChar2);
    RFX_Text(pFX, "[UserDefChar3]", m_UserDefChar3);
    RFX_Text(pFX, "[UserDefChar4]", m_UserDefChar4);
    RFX_Text(pFX, "[UserDefChar5]", m_UserDefChar5);
    RFX_Text(pFX, "[UserDefChar6]", m_UserDefChar6);
    RFX_Text(pFX, "[UserDefChar7]", m_UserDefChar7);
    RFX_Text(pFX, "[UserDefChar8]", m_UserDefChar8);
    RFX_Text(pFX, "[UserDefChar9]", m_UserDefChar9);
    RFX_Text(pFX, "[UserDefChar10]", m_UserDefChar10);
    RFX_Double(pFX, "[UserDefNumber1]", m_UserDefNumber1);
    RFX_Double(pFX, "[UserDefNumber2]", m_UserDefNumber2);
    RFX_Double(pFX, "[UserDefNumber3]", m_UserDefNumber3);
    RFX_Double(pFX, "[UserDefNumber4]", m_UserDefNumber4);
    RFX_Double(pFX, "[UserDefNumber5]", m_UserDefNumber5);
    RFX_Text(pFX, "[SurgeryTelephone2]", m_SurgeryTelephone2);
    RFX_Text(pFX, "[PayrollID]", m_PayrollID);
    RFX_Bool(pFX, "[IncludeInPayroll]", m_IncludeInPayroll);
    RFX_Text(pFX, "[HolProfile]", m_HolProfile);}
