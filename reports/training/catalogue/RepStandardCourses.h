#pragma once

#include "CatalogueReportView.h"

// "Standard Courses Report": the standard course catalogue.
class CRepStandardCourses : public CCatalogueReportView
{
    Q_OBJECT
public:
    explicit CRepStandardCourses(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 376
    };

protected:
    QString Heading() const override;
    void WriteEntries() override;
};
