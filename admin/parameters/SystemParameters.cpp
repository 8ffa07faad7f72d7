/*
 * Keeps one in-memory copy of the [SystemParameters] row. Load opens the set, creates the row when
 * there is none and fills the members through copyFrom; Save goes the other way, writing the
 * members into the first row through copyTo. Both take OneRowTable::Hold inside a transaction
 * before they write, and both show a database error in a message box and return false.
 */
#include "SystemParameters.h"

#include "BeginSave.h"
#include "DBException.h"
#include "Database.h"
#include "MessageBox.h"
#include "OneRowTable.h"
#include "SavePause.h"
#include "SystemParametersSet.h"

CSystemParameters& GetSystemParameters()
{
    // Constructed on the first call; it holds the header's defaults until Load succeeds.
    static CSystemParameters parameters;
    return parameters;
}

bool CSystemParameters::Load()
{
    CSystemParametersSet set;
    if (!OpenSet(QString(), &set, CRecordset::dynaset))
        return false;
    if (set.IsEOF()) {
        // Made under the hold of the table and only when it is still empty there: two
        // programs starting on an empty table store one row.
        CDatabase& db = *set.m_pDatabase;
        if (!BeginSave(db))
            return false;
        try {
            if (OneRowTable::Hold(db, QStringLiteral("[SystemParameters]"), CSystemParametersSet::Columns()) == 0) {
                PauseBeforeWrite();
                set.AddNew();
                set.m_PayrollInUse = true;
                set.Update();
            }
            // Commits even when Hold found a row stored meanwhile and nothing was added, which
            // ends the hold.
            if (!db.CommitTrans())
                throw CDBException(QStringLiteral("The database did not commit the change."));
            // The set was opened on an empty table; reading it again finds the row, whichever
            // program stored it.
            set.Requery();
        } catch (const CDBException& e) {
            // An error from Requery comes after the commit, when no transaction is left to roll
            // back.
            if (db.InTransaction())
                db.Rollback();
            AfxMessageBox(e.m_strError, MB_OK);
            return false;
        }
    }
    if (set.IsEOF())
        return false;
    copyFrom(set);
    return true;
}

bool CSystemParameters::Save()
{
    CSystemParametersSet set;
    if (!OpenSet(QString(), &set, CRecordset::dynaset))
        return false;
    CDatabase& db = *set.m_pDatabase;
    bool own = false;
    // own tells whether this call began the transaction; only then does Save commit or roll back,
    // leaving a joined one to its caller.
    if (!JoinOrBeginSave(db, &own))
        return false;
    try {
        // The first row as it is under the hold, its copies made alike, so that the row written
        // is the one every reader finds after it.
        OneRowTable::Hold(db, QStringLiteral("[SystemParameters]"), CSystemParametersSet::Columns());
        // The set was opened before the hold, so its row may be out of date: Requery must follow
        // Hold and come before Edit.
        set.Requery();
        if (set.IsEOF())
            set.AddNew();
        else
            set.Edit();
        copyTo(set);
        PauseBeforeWrite();
        set.Update();
        if (own && !db.CommitTrans())
            throw CDBException(QStringLiteral("The database did not commit the change."));
    } catch (const CDBException& e) {
        if (own && db.InTransaction())
            db.Rollback();
        AfxMessageBox(e.m_strError, MB_OK);
        return false;
    }
    return true;
}

void CSystemParameters::copyFrom(const CSystemParametersSet& set)
{
    m_PayrollInUse = set.m_PayrollInUse;
    m_VTAnalysisCode1Mandatory = set.m_VTAnalysisCode1Mandatory;
    m_VTAnalysisCode2Mandatory = set.m_VTAnalysisCode2Mandatory;
    m_VRAnalysisCode1Mandatory = set.m_VRAnalysisCode1Mandatory;
    m_VRAnalysisCode2Mandatory = set.m_VRAnalysisCode2Mandatory;
    m_AbsenceHolidayWarning = set.m_AbsenceHolidayWarning;
    m_AbsenceCourseWarning = set.m_AbsenceCourseWarning;
    // Keeps the date alone: "yyyy-mm-dd 00:00:00" is cut to its first ten characters.
    m_AbsencesUpdated = set.m_AbsencesUpdated.left(10);
    m_Diary_VP_Appraisal = set.m_Diary_VP_Appraisal;
    m_Diary_VP_Grievance = set.m_Diary_VP_Grievance;
    m_Diary_VP_Disciplinary = set.m_Diary_VP_Disciplinary;
    m_Diary_VP_Car_Return = set.m_Diary_VP_Car_Return;
    m_Diary_VP_Benefit_End = set.m_Diary_VP_Benefit_End;
    m_Diary_VP_Notes = set.m_Diary_VP_Notes;
}

void CSystemParameters::copyTo(CSystemParametersSet& set) const
{
    set.m_PayrollInUse = m_PayrollInUse;
    set.m_VTAnalysisCode1Mandatory = m_VTAnalysisCode1Mandatory;
    set.m_VTAnalysisCode2Mandatory = m_VTAnalysisCode2Mandatory;
    set.m_VRAnalysisCode1Mandatory = m_VRAnalysisCode1Mandatory;
    set.m_VRAnalysisCode2Mandatory = m_VRAnalysisCode2Mandatory;
    set.m_AbsenceHolidayWarning = m_AbsenceHolidayWarning;
    set.m_AbsenceCourseWarning = m_AbsenceCourseWarning;
    // An empty date stays empty instead of becoming a lone " 00:00:00"; any other gets the
    // midnight that copyFrom cuts off again.
    set.m_AbsencesUpdated =
        m_AbsencesUpdated.isEmpty() ? QString() : m_AbsencesUpdated + QStringLiteral(" 00:00:00");
    set.m_Diary_VP_Appraisal = m_Diary_VP_Appraisal;
    set.m_Diary_VP_Grievance = m_Diary_VP_Grievance;
    set.m_Diary_VP_Disciplinary = m_Diary_VP_Disciplinary;
    set.m_Diary_VP_Car_Return = m_Diary_VP_Car_Return;
    set.m_Diary_VP_Benefit_End = m_Diary_VP_Benefit_End;
    set.m_Diary_VP_Notes = m_Diary_VP_Notes;
}
