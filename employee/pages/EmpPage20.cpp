/*
 * Moves the doctor's details and medical notes between the dialog and two record sets of the same
 * document. RecordToPage gathers the values from m_empSet and m_empSet2 into the members, Exchange
 * passes them to and from the controls, and PageToRecord splits them again. The split must be the
 * same in both directions, or a value would be saved in one set and read from another.
 */
#include "EmpPage20.h"

#include "DataExchange.h"
#include "EmpDoc.h"
#include "StandardExchange.h"

CEmpPage20::CEmpPage20(QWidget* parent) : CEmpDetailPage(IDD, EmpPage::Medical, parent) {}

bool CEmpPage20::OnInitDialog()
{
    CEmpDetailPage::OnInitDialog();
    ApplyReadOnlyRight();
    // Changes are watched only once the base class has set the page up and the user's right has
    // been applied.
    WatchChanges({IDC_DOCTOR, IDC_PHONE1, IDC_PHONE2, IDC_ADDRESS1, IDC_ADDRESS2, IDC_ADDRESS3, IDC_POSTCODE,
                  IDC_NOTES});
    m_bInitialised = true;
    return true;
}

void CEmpPage20::Exchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_DOCTOR, m_strDoctor);
    DDV_MaxChars(pDX, m_strDoctor, 50);
    DDX_Text(pDX, IDC_PHONE1, m_strPhone1);
    DDV_MaxChars(pDX, m_strPhone1, 50);
    DDX_Text(pDX, IDC_PHONE2, m_strPhone2);
    DDV_MaxChars(pDX, m_strPhone2, 50);
    DDX_Text(pDX, IDC_ADDRESS1, m_strAddress1);
    // The address lines pass a name for the refusal, so that the user can tell which of the three
    // is over 50 characters.
    DDV_MaxChars(pDX, m_strAddress1, 50, QStringLiteral("Address line 1"));
    DDX_Text(pDX, IDC_ADDRESS2, m_strAddress2);
    DDV_MaxChars(pDX, m_strAddress2, 50, QStringLiteral("Address line 2"));
    DDX_Text(pDX, IDC_ADDRESS3, m_strAddress3);
    DDV_MaxChars(pDX, m_strAddress3, 50, QStringLiteral("Address line 3"));
    DDX_Text(pDX, IDC_POSTCODE, m_strPostcode);
    DDV_MaxChars(pDX, m_strPostcode, 10);
    // The notes have no length check here, unlike the fields above.
    DDX_Text(pDX, IDC_NOTES, m_strNotes);
    ExchangeDesignedFields(pDX, true);
}

void CEmpPage20::PageToRecord()
{
    CEmpDoc* doc = Doc();
    if (!doc)
        return;
    CEmpSet& e = doc->m_empSet;
    e.m_DoctorsName = m_strDoctor;
    e.m_SurgeryTelephone = m_strPhone1;
    e.m_SurgeryTelephone2 = m_strPhone2;
    e.m_SurgeryAddress1 = m_strAddress1;
    e.m_SurgeryAddress2 = m_strAddress2;
    // The third address line, the postcode and the notes belong to the second set, although they
    // continue the same address.
    CEmpSet2& e2 = doc->m_empSet2;
    e2.m_SurgeryAddress3 = m_strAddress3;
    e2.m_SurgeryPostcode = m_strPostcode;
    e2.m_MedicalNotes = m_strNotes;
}

void CEmpPage20::RecordToPage(CDocument* document)
{
    // The document must be a CEmpDoc, as the cast does not check it.
    const CEmpDoc* doc = static_cast<CEmpDoc*>(document);
    const CEmpSet& e = doc->m_empSet;
    m_strDoctor = e.m_DoctorsName;
    m_strPhone1 = e.m_SurgeryTelephone;
    m_strPhone2 = e.m_SurgeryTelephone2;
    m_strAddress1 = e.m_SurgeryAddress1;
    m_strAddress2 = e.m_SurgeryAddress2;
    const CEmpSet2& e2 = doc->m_empSet2;
    m_strAddress3 = e2.m_SurgeryAddress3;
    m_strPostcode = e2.m_SurgeryPostcode;
    m_strNotes = e2.m_MedicalNotes;
}
