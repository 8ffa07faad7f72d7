/*
 * Lets the user tick departments or locations and writes the employees found under them, grouped
 * by code. The dialog keeps both lists filled but only the one for the chosen grouping enabled.
 * DoDataExchange moves the choices into the members and refuses to go on with nothing ticked;
 * EmployeesSql and WritePhoneList then work from those members, so the exchange has to come first.
 * The statement sorts by the group's code, and WritePhoneList relies on that to find where a group
 * begins.
 */
#include "RepPhoneDeptLoc.h"

#include "DataExchange.h"
#include "DeptSet.h"
#include "DialogBuilder.h"
#include "LocSet.h"
#include "MessageBox.h"
#include "PhoneListSet.h"
#include "ReportConditions.h"
#include "Resources.h"
#include "StandardExchange.h"

#include <QListWidget>

namespace {

constexpr int IDS_NO_DEPARTMENTS = 164;
constexpr int IDS_NO_LOCATIONS = 165;

// "<<BLANK>>" and every code that is not empty, all ticked.
template <class Set> void fillTickedCodes(QListWidget* list, QString Set::*code)
{
    if (!list)
        return;
    // Cleared first, so that filling the list again does not double its codes.
    list->clear();
    ListAddString(list, kReportBlankCode);
    Set set;
    if (OpenSet(QString(), &set, CRecordset::snapshot, CRecordset::readOnly))
        for (; !set.IsEOF(); set.MoveNext())
            if (!(set.*code).isEmpty())
                ListAddString(list, set.*code);
    // Done in one pass at the end so that the blank entry is ticked along with the codes. The flag
    // lets the user change a tick, the check state makes the box appear.
    for (int n = 0; n < list->count(); ++n) {
        QListWidgetItem* item = list->item(n);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
}

const QChar kPhoneGroupHidden(0x00AC);

} // namespace

CRepPhoneDeptLoc::CRepPhoneDeptLoc(QWidget* parent)
    : CReportView(IDD, Family::Employees, Orientation::Standard, parent)
{
    // A row breaks the page when it would not fit, and a later page counts its header.
    m_bTestLineHeight = true;
    m_bRestartCounted = true;
    OnCommand(IDC_BY_DEPARTMENTS, [this] { OnGrouping(); });
    OnCommand(IDC_BY_LOCATIONS, [this] { OnGrouping(); });
}

void CRepPhoneDeptLoc::InitCriteria()
{
    fillTickedCodes<CDeptSet>(GetDlgItem<QListWidget>(IDC_DEPARTMENTS), &CDeptSet::m_DeptCode);
    fillTickedCodes<CLocSet>(GetDlgItem<QListWidget>(IDC_LOCATIONS), &CLocSet::m_LocCode);
    CheckRadioButton(IDC_BY_DEPARTMENTS, IDC_BY_LOCATIONS, IDC_BY_DEPARTMENTS);
    // Called directly so that the enabled state of both lists fits the preset choice from the
    // start.
    OnGrouping();
}

void CRepPhoneDeptLoc::OnGrouping()
{
    // Reads the button itself: m_nGrouping is updated by DoDataExchange, and a click must show its
    // effect before that.
    const bool byDepartments = IsChecked(IDC_BY_DEPARTMENTS);
    if (auto* list = GetDlgItem(IDC_DEPARTMENTS))
        list->setEnabled(byDepartments);
    if (auto* list = GetDlgItem(IDC_LOCATIONS))
        list->setEnabled(!byDepartments);
}

QListWidget* CRepPhoneDeptLoc::GroupList() const
{
    return GetDlgItem<QListWidget>(m_nGrouping == 1 ? IDC_LOCATIONS : IDC_DEPARTMENTS);
}

void CRepPhoneDeptLoc::DoDataExchange(CDataExchange* pDX)
{
    CReportView::DoDataExchange(pDX);
    // DDX_Radio stores the button's position in its group counted from 0, so IDC_BY_LOCATIONS
    // gives 1 and IDC_PAGE_BREAKS gives 2.
    DDX_Radio(pDX, IDC_BY_DEPARTMENTS, m_nGrouping);
    DDX_Radio(pDX, IDC_SORT_BY_ID, m_nSort);
    DDX_Radio(pDX, IDC_NO_BREAKS, m_nBreaks);
    DDX_Check(pDX, IDC_WITHOUT_EXTENSION, m_nWithoutExtension);
    if (!pDX->m_bSaveAndValidate)
        return;
    // GroupList goes by m_nGrouping, which the exchange above has just set. Ticks in the other
    // list do not count, and a missing list counts as nothing ticked.
    const QListWidget* list = GroupList();
    bool anyTicked = false;
    for (int n = 0; list && n < list->count(); ++n)
        anyTicked = anyTicked || list->item(n)->checkState() == Qt::Checked;
    if (!anyTicked) {
        AfxMessageBox(LoadResString(m_nGrouping == 1 ? IDS_NO_LOCATIONS : IDS_NO_DEPARTMENTS));
        pDX->PrepareCtrl(m_nGrouping == 1 ? IDC_LOCATIONS : IDC_DEPARTMENTS);
        pDX->Fail();
    }
}

QString CRepPhoneDeptLoc::EmployeesSql() const
{
    // The column both filters and leads the sort. Without it in front, the rows of one department
    // could come apart and its label would be shown several times.
    const QString column =
        m_nGrouping == 1 ? QStringLiteral("[Employee].[LocCode]") : QStringLiteral("[Employee].[DeptCode]");
    QStringList codes;
    bool blank = false;
    for (const ListEntry& entry : ListEntries(m_nGrouping == 1 ? IDC_LOCATIONS : IDC_DEPARTMENTS)) {
        if (!entry.ticked)
            continue;
        // The blank entry is not a code to search for; it becomes a flag of its own, so that the
        // condition can take in employees without a code.
        if (entry.text == kReportBlankCode)
            blank = true;
        else
            codes << entry.text;
    }
    // Leavers are listed: the list is of the numbers people can be reached on.
    QString sql = QStringLiteral("SELECT [empid], [Surname], [Firstname], [intextno], [portno], [DeptCode], "
                                 "[LocCode] FROM [Employee] WHERE 1 = 1");
    sql += ReportCodeListCondition(column, codes, blank) + ReportAccessCondition();
    if (m_nWithoutExtension == 0)
        sql += QStringLiteral(" AND NOT ([Employee].[intextno] = '' OR [Employee].[intextno] IS NULL)");
    // The id settles the order of equal names, so the list is the same on every engine.
    sql +=
        QStringLiteral(" ORDER BY ") + column +
        (m_nSort == 1 ? QStringLiteral(", [Employee].[Surname], [Employee].[Firstname], [Employee].[empid]")
                      : QStringLiteral(", [Employee].[empid]"));
    return sql;
}

void CRepPhoneDeptLoc::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    WritePhoneList(pDC, pInfo);
    CBaseView::OnPrint(pDC, pInfo);
}

void CRepPhoneDeptLoc::WritePhoneList(CDC* pDC, CPrintInfo* pInfo)
{
    if (!BeginWriting(pDC, pInfo))
        return;
    const bool byLocations = m_nGrouping == 1;
    const bool byName = m_nSort == 1;
    const QString group = byLocations ? QStringLiteral("Location                                ")
                                      : QStringLiteral("Department                              ");
    const QString heading = QStringLiteral("#C#") + group +
                            (byName ? QStringLiteral(",Employee Name                    ,Employee ID ,")
                                    : QStringLiteral(",Employee ID ,Employee Name                    ,")) +
                            QStringLiteral("Extension    ,Mobile                     ,\n");
    const QString titles = ReportTitle();
    const QString extension =
        m_nWithoutExtension != 0
            ? QStringLiteral("#E#Including Employees without Internal Extension Numbers\n")
            : QString();
    WriteFirstPage(titles + QStringLiteral("\n") + extension + QStringLiteral("\n") + heading,
                   titles + QStringLiteral("\n\n") + heading);

    CPhoneListSet set;
    if (OpenSet(EmployeesSql(), &set, CRecordset::forwardOnly, CRecordset::readOnly)) {
        // Needed because current starts empty: if the first employees have no code, the comparison
        // alone would find no change and their group would get no label.
        bool first = true;
        QString current;
        QString label;
        for (; !set.IsEOF(); set.MoveNext()) {
            const QString code = byLocations ? set.m_LocCode : set.m_DeptCode;
            QString cell;
            // Case is ignored, so codes FIN, fin, HR make two groups: rows 1 and 3 show a label,
            // and the chosen break comes once, before row 3. No break is written ahead of the
            // first group.
            if (first || code.compare(current, Qt::CaseInsensitive) != 0) {
                if (!first && m_nBreaks == 1)
                    WriteLine(QStringLiteral("\n"), m_nBodyHeight);
                else if (!first && m_nBreaks == 2)
                    GetReportFile().NewPage();
                label = LevelGroupLabel(byLocations ? 2 : 1, code);
                cell = CReportFile::Text(label);
                current = code;
                first = false;
            } else {
                // The mark goes in front of the finished text and the label stays in the cell, so
                // the row still says which group it belongs to.
                cell = kPhoneGroupHidden + CReportFile::Text(label);
            }
            const QString id = QStringLiteral("~") + QString::number(set.m_empid);
            const QString name = CReportFile::Text(set.m_Surname + QLatin1Char(',') + set.m_Firstname);
            QStringList cells{cell};
            cells << (byName ? QStringList{name, id} : QStringList{id, name});
            cells << CReportFile::Text(set.m_intextno) << CReportFile::Text(set.m_portno);
            WriteLine(CReportFile::Row(u"#L#", cells), m_nBodyHeight);
        }
    }
    EndWriting(pInfo);
}
