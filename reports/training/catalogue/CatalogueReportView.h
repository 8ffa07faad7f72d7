#pragma once

#include "ReportView.h"

// The training catalogue reports (standard courses, standard training needs): the entries
// in use, or with the option every entry and whether it is in use.
class CCatalogueReportView : public CReportView
{
public:
    CCatalogueReportView(int formId, const QString& criterion, QWidget* parent = nullptr);

    enum : int
    {
        IDC_NOT_IN_USE = 145
    };

    bool m_bIncludeNotInUse = false;

    void DoDataExchange(CDataExchange* pDX) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

protected:
    // The heading's titles and widths without the "In Use" column.
    virtual QString Heading() const = 0;
    // Writes the rows, with the in-use cell when every entry is listed.
    virtual void WriteEntries() = 0;
    static QString InUseCell(bool inUse) { return inUse ? QStringLiteral("Yes") : QStringLiteral("No"); }

private:
    QString m_strCriterion;
};
