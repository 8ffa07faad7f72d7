#pragma once

#include "BaseSet.h"
#include "LongBinary.h"
#include "VRVacancy.h"

// The vacancies ([Vacancy]), each bound into a vacancy record; [Notes] is a memo.
class CVRVacancySet : public CBaseSet
{
public:
    explicit CVRVacancySet(CDatabase* database = nullptr);
    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;

    // Copies the record into the bound fields (before AddNew or Edit and Update).
    void SetVacancy(const CVRVacancy& vacancy) { m_vacancy = vacancy; }
    CVRVacancy GetVacancy() const { return m_vacancy; }
    QString GetVacancyRef() const { return m_vacancy.VacancyRef; }
    QString GetPost() const { return m_vacancy.Post; }

private:
    CVRVacancy m_vacancy;
    CLongBinary m_NotesColumn;
};
