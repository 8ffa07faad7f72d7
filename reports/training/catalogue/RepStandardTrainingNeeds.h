#pragma once

#include "CatalogueReportView.h"

// "Standard Training Needs Report": the standard training needs with the description of
// the course each names (from the catalogue, else from a diaried course of that code).
class CRepStandardTrainingNeeds : public CCatalogueReportView
{
    Q_OBJECT
public:
    explicit CRepStandardTrainingNeeds(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 401
    };

    // The description of one course code, as the report prints it beside a need.
    static QString CourseDescription(const QString& code);
    // The needs (all, or those in use) by name, each with its course's description.
    static QString NeedsSql(bool includeNotInUse);

protected:
    QString Heading() const override;
    void WriteEntries() override;
};
