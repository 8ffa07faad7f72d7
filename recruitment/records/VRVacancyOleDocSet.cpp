#include "VRVacancyOleDocSet.h"

#include "SqlText.h"

CVRVacancyOleDocSet::CVRVacancyOleDocSet(CDatabase* database, bool withDocument)
    : CBaseSet(database), m_withDocument(withDocument)
{
    m_nFields = withDocument ? 9 : 8;
}

QString CVRVacancyOleDocSet::GetDefaultSQL()
{
    return QStringLiteral("[VacancyOLEDocument]");
}

void CVRVacancyOleDocSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Text(pFX, "[VacancyRef]", m_VacancyRef);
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

bool CVRVacancyOleDocSet::IsDocumentInUse(const QString& vacancyRef, const QString& description)
{
    CVRVacancyOleDocSet set;
    set.m_strFilter = QStringLiteral("[VacancyRef] = '%1' AND [Description] = '%2'")
                          .arg(EscapeSqlQuotes(vacancyRef), EscapeSqlQuotes(description));
    return OpenSet(QString(), &set, CRecordset::forwardOnly, CRecordset::readOnly) && !set.IsEOF() &&
           set.m_InUse;
}
