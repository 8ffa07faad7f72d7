#pragma once

#include "TrainSet.h"

// A training record with its employee's name and its course's description, read in one
// statement that its user writes (the [e-training] columns, then [Surname], [Firstname]
// and the course's [Description]).
class CTrainingRecordSet : public CTrainSet
{
public:
    explicit CTrainingRecordSet(CDatabase* database = nullptr);

    QString m_Surname;
    QString m_Firstname;
    QString m_CourseDescription;

    void DoFieldExchange(CFieldExchange* pFX) override;
};
