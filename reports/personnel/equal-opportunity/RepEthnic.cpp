/*
 * Splits the workforce by a tick list of ethnic categories and supplies the headings for the
 * shared two-half count. InitCriteria fills the list and sets the starting ticks; Condition reads
 * the ticks back when the base class writes the report, so changes made by the user in between
 * take effect. The half for which the condition is TRUE is printed under the Non-Ethnic headings.
 */
#include "RepEthnic.h"

#include "EthnicDlg.h"
#include "ReportConditions.h"
#include "TabSet.h"

#include <QListWidget>

CRepEthnic::CRepEthnic(QWidget* parent) : CEqualOpportunityView(IDD, parent) {}

QListWidget* CRepEthnic::Categories() const
{
    return GetDlgItem<QListWidget>(IDC_CATEGORIES);
}

void CRepEthnic::InitCriteria()
{
    QListWidget* list = Categories();
    if (!list)
        return;
    // The list has to be filled before the loop, which gives each loaded item its tick box.
    FillListBoxFromQuery(QStringLiteral("[v-ethnic]"), list);
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // The blank entry and "British" start unticked and the rest ticked. The match is on the
        // exact text, so a category with another spelling starts ticked.
        const bool unticked = item->text() == kReportBlankCode || item->text() == QLatin1String("British");
        item->setCheckState(unticked ? Qt::Unchecked : Qt::Checked);
    }
}

QString CRepEthnic::Condition() const
{
    // The category texts go into the statement escaped.
    QList<std::pair<QString, bool>> entries;
    // Unticked entries are passed on too, each with its state, so EthnicCondition sees the whole
    // list.
    for (const ListEntry& entry : ListEntries(IDC_CATEGORIES))
        entries.append({entry.text, entry.ticked});
    return EthnicCondition(entries);
}

QString CRepEthnic::Heading(int level) const
{
    switch (level) {
    case 1:
        return QStringLiteral(
            "#C#Department                                ,Non-Ethnic Employees ,Non-Ethnic % of Dept      "
            ",Non-Ethnic % of Total        ,Ethnic Employees     ,Ethnic % of Dept ,Ethnic % of Total    "
            ",\n");
    case 2:
        return QStringLiteral(
            "#C#Location                                  ,Non-Ethnic Employees ,Non-Ethnic % of Loc      "
            ",Non-Ethnic % of Total        ,Ethnic Employees     ,Ethnic % of Loc  ,Ethnic % of Total    "
            ",\n");
    // Level 0 has no group column and no share of a group, hence four columns instead of seven.
    default:
        return QStringLiteral(
            "#C#Non-Ethnic Employees  ,Non-Ethnic % of Total     ,Ethnic Employees       ,Ethnic % of "
            "Total    ,\n");
    }
}
