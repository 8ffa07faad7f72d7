/*
 * Maps [v-salaryband] to its recordset and reads one band under a hold for a save that depends on
 * its limits. OpenHeld takes the hold before reading, and OpenHeldForSave wraps it for dialogs by
 * finding a connection and turning an exception into a message and false.
 */
#include "SalaryBandSet.h"

#include "DBException.h"
#include "KybApp.h"
#include "MessageBox.h"
#include "RecordHold.h"

CSalaryBandSet::CSalaryBandSet(CDatabase* database) : CBaseSet(database)
{
    // Counts the RFX calls below, [payperiod] included.
    m_nFields = 6;
}

QString CSalaryBandSet::GetDefaultSQL()
{
    return QStringLiteral("[v-salaryband]");
}

void CSalaryBandSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Text(pFX, "[salaryband]", m_salaryband);
    RFX_Text(pFX, "[description]", m_description);
    RFX_Double(pFX, "[lowersalarylimit]", m_lowersalarylimit);
    RFX_Double(pFX, "[uppersalarylimit]", m_uppersalarylimit);
    RFX_Bool(pFX, "[inuse]", m_inuse);
    RFX_Text(pFX, "[payperiod]", m_payperiod);
}

void CSalaryBandSet::OpenHeld(const QString& band)
{
    (void)HoldCodeAsRead(*m_pDatabase, QStringLiteral("[v-salaryband]"), QStringLiteral("[SalaryBand]"), band);
    m_params = {band};
    Open(forwardOnly, QStringLiteral("[v-salaryband] WHERE [v-salaryband].SalaryBand = ?"), readOnly);
}

bool CSalaryBandSet::OpenHeldForSave(const QString& band)
{
    // OpenHeld dereferences the connection, so it has to be set first; one already given by the
    // caller is kept.
    if (!m_pDatabase && CKybApp::instance())
        m_pDatabase = CKybApp::instance()->GetDatabase(false);
    try {
        OpenHeld(band);
    } catch (const CDBException& e) {
        if (!e.m_strError.isEmpty())
            AfxMessageBox(e.m_strError, MB_OK);
        return false;
    }
    // True also when no such band exists, so the caller still has to test for the end of the set.
    return true;
}
