#include "VRApplicantOleDocSet.h"

#include "SqlText.h"

CVRApplicantOleDocSet::CVRApplicantOleDocSet(CDatabase* database, bool withDocument)
    : CBaseSet(database), m_withDocument(withDocument)
{
    m_nFields = withDocument ? 10 : 9;
}

QString CVRApplicantOleDocSet::GetDefaultSQL()
{
    return QStringLiteral("[ApplicantOLEDocument]");
}

void CVRApplicantOleDocSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Text(pFX, "[VacancyRef]", m_VacancyRef);
    RFX_Long(pFX, "[ApplicantID]", m_ApplicantID);
    RFX_Text(pFX, "[Description]", m_Description);
    RFX_Text(pFX, "[Notes]", m_Notes);
    RFX_Text(pFX, "[Location]", m_Location);
    RFX_Bool(pFX, "[Type]", m_Type);
    RFX_Text(pFX, "[ClassType]", m_ClassType);
    RFX_Text(pFX, "[DocCat]", m_DocCat);
    RFX_Bool(pFX, "[InUse]", m_InUse);
    if (m_withDocument)
        RFX_LongBinary(pFX, "[Document]", m_Document);
}

bool CVRApplicantOleDocSet::IsDocumentInUse(long applicantId, const QString& description)
{
    CVRApplicantOleDocSet set;
    set.m_strFilter = QStringLiteral("[ApplicantID] = %1 AND [Description] = '%2'")
                          .arg(applicantId)
                          .arg(EscapeSqlQuotes(description));
    return OpenSet(QString(), &set, CRecordset::forwardOnly, CRecordset::readOnly) && !set.IsEOF() &&
           set.m_InUse;
}
