#pragma once

#include "BaseSet.h"
#include "LongBinary.h"

// The documents of vacancies ([VacancyOLEDocument]); the document itself is bound only when
// asked for.
class CVRVacancyOleDocSet : public CBaseSet
{
public:
    CVRVacancyOleDocSet(CDatabase* database = nullptr, bool withDocument = false);
    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;

    static bool IsDocumentInUse(const QString& vacancyRef, const QString& description);

    QString m_VacancyRef;
    QString m_Description;
    QString m_Notes;
    QString m_Location;
    bool m_Type = false;
    QString m_ClassType;
    QString m_DocCat;
    bool m_InUse = false;
    CLongBinary m_Document;

private:
    bool m_withDocument;
};
