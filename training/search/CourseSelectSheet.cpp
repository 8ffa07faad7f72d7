/*
 * Gathers the course criteria on three pages, turns them into one SQL statement and lists the
 * matching courses in controls that belong to the host window. CreateInHost must run first, as it
 * sets up the columns and creates the sheet. SearchCourses then validates the active page, has
 * BuildStatement write the query and fills the list, storing each course's id with its row.
 * SelectedCourseId reads that id back for the caller.
 */
#include "CourseSelectSheet.h"

#include "BaseSet.h"
#include "Control.h"
#include "DateFunctions.h"
#include "DiariedCourseSet.h"
#include "MessageBox.h"
#include "Resources.h"
#include "TrainingIds.h"
#include "TypedListCtrl.h"
#include "WaitCursor.h"

#include <QStringList>

namespace {

// The statement's conditions: the first is introduced by WHERE, every later one by AND.
class Conditions
{
public:
    // Keeps a reference to the caller's string and appends to it directly, so the string must
    // outlive this object.
    explicit Conditions(QString& sql) : m_sql(sql) {}
    void Add(const QString& condition)
    {
        // Adding A and then B to "SELECT * FROM T" gives "SELECT * FROM T WHERE A AND B"; with no
        // call the statement stays unconditional.
        m_sql += (m_used ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ")) + condition;
        m_used = true;
    }

private:
    QString& m_sql;
    bool m_used = false;
};

// " IN ('a', 'b')" of the ticked words in the order given; empty when none is ticked. All
// ticked need no condition: the caller tells by the count.
QString InList(const QList<std::pair<bool, int>>& words, int* ticked)
{
    QStringList quoted;
    for (const auto& [wanted, id] : words)
        if (wanted)
            quoted << QStringLiteral("'%1'").arg(LoadResString(id));
    *ticked = int(quoted.size());
    // With nothing ticked this gives " IN ()", which is not a usable condition, so callers must
    // test the count before using the text.
    return QStringLiteral(" IN (%1)").arg(quoted.join(QStringLiteral(", ")));
}

} // namespace

CCourseSelectSheet::CCourseSelectSheet(QWidget* host) : CPropertySheetEX(QString(), host), m_pHost(host)
{
    // The pages are members of the sheet and are added by address, so they live exactly as long as
    // it does.
    AddPage(&m_mainPage);
    AddPage(&m_datePage);
    AddPage(&m_advancedPage);
}

QWidget* CCourseSelectSheet::HostControl(int id) const
{
    return FindControl(m_pHost, id);
}

CTypedListCtrl* CCourseSelectSheet::Results() const
{
    // Null when the host has no such control or it is of another type; callers check for it.
    return qobject_cast<CTypedListCtrl*>(HostControl(IDC_RESULTS));
}

void CCourseSelectSheet::CreateInHost()
{
    if (CTypedListCtrl* results = Results())
        results->SetColumns(QStringLiteral("Date    ,Course Code ,Description              ,#70#Status,"));
    Create(m_pHost);
    move(1, 1);
    adjustSize();
}

QString CCourseSelectSheet::BuildStatement(std::vector<QVariant>& values) const
{
    // The typed texts are bound as parameters, and values must be filled in the order of the
    // question marks: code first, then description. An empty result means the criteria can match
    // nothing.
    QString sql = QStringLiteral("SELECT * FROM DiariedCourse");
    Conditions where(sql);
    if (!m_mainPage.m_strCourseCode.isEmpty()) {
        where.Add(QStringLiteral("CourseCode LIKE ?"));
        // The trailing % makes it a prefix search: FA finds FA1 and FA20 but not BFA.
        values.emplace_back(m_mainPage.m_strCourseCode + QLatin1Char('%'));
    }
    if (!m_mainPage.m_strDescription.isEmpty()) {
        where.Add(QStringLiteral("Description LIKE ?"));
        values.emplace_back(m_mainPage.m_strDescription + QLatin1Char('%'));
    }
    // Every course is either internal or external, so with neither wanted there is nothing to
    // search for. With both wanted the next test adds no condition.
    if (!m_mainPage.m_bInternal && !m_mainPage.m_bExternal)
        return QString();
    if (m_mainPage.m_bInternal != m_mainPage.m_bExternal)
        where.Add(m_mainPage.m_bInternal ? QStringLiteral("Internal = TRUE") : QStringLiteral("Internal = FALSE"));
    if (m_datePage.m_nDateChoice == 1) {
        // The dates went through the page's date check; one that did not (a report setting
        // the member) becomes NULL and matches nothing.
        if (!m_datePage.m_strFromDate.isEmpty())
            where.Add(QStringLiteral("StartDate >= ") + StoredDateToSql(m_datePage.m_strFromDate));
        // Both ends are inclusive, and an empty date leaves its side of the range open.
        if (!m_datePage.m_strToDate.isEmpty())
            where.Add(QStringLiteral("StartDate <= ") + StoredDateToSql(m_datePage.m_strToDate));
    }
    const CCourseSelectAdvancedPage& advanced = m_advancedPage;
    int ticked = 0;
    const QString statuses = InList({{advanced.m_bCancelled, IDS_CANCELLED},
                                     {advanced.m_bCompleted, IDS_COMPLETED},
                                     {advanced.m_bScheduled, IDS_SCHEDULED}},
                                    &ticked);
    if (ticked == 0)
        return QString();
    // All three ticked needs no condition; one or two ticked gives an IN list of just those
    // statuses.
    if (ticked < 3)
        where.Add(QStringLiteral("Status") + statuses);
    // InList overwrites the count, so the tests on the statuses had to be finished before this
    // call.
    const QString types = InList({{advanced.m_bStandard, IDS_STANDARD},
                                  {advanced.m_bAdHoc, IDS_AD_HOC},
                                  {advanced.m_bConference, IDS_CONFERENCE}},
                                 &ticked);
    if (ticked == 0)
        return QString();
    if (ticked < 3)
        where.Add(QStringLiteral("Type") + types);
    return sql + QStringLiteral(" ORDER BY StartDate");
}

void CCourseSelectSheet::SearchCourses()
{
    CWaitCursor wait;
    QWidget* search = HostControl(IDC_SEARCH);
    QWidget* select = HostControl(IDC_SELECT);
    QWidget* animation = HostControl(IDC_ANIMATION);
    CTypedListCtrl* results = Results();
    // The animation is optional, but without the list or either button the search does nothing.
    if (!search || !select || !results)
        return;
    // Both buttons are off while the search runs. Each return from here on must enable Search
    // again, while Select comes back only when there are rows.
    search->setEnabled(false);
    select->setEnabled(false);
    CPropertyPage* page = GetActivePage();
    if (page && page->IsCreated() && !page->UpdateData(true)) {
        search->setEnabled(true);
        return;
    }
    results->DeleteAllRows();
    CDiariedCourseSet courses;
    // The parameter values go straight into the set that is about to be opened, so this has to
    // come before OpenSet.
    const QString sql = BuildStatement(courses.m_params);
    if (sql.isEmpty() || !OpenSet(sql, &courses, CRecordset::snapshot, CRecordset::readOnly)) {
        search->setEnabled(true);
        return;
    }
    int rows = 0;
    {
        // The inner block ends the fill scope before the first row is selected below.
        CTypedListCtrl::FillScope fill(results);
        // Rows beyond kMostRows are dropped without a message; as the statement sorts by start
        // date, those are the latest courses.
        for (; !courses.IsEOF() && rows < kMostRows; courses.MoveNext(), ++rows) {
            // Only a longer search shows that it is working.
            if (rows == 3 && animation)
                animation->show();
            results->SetTextCell(rows, 0, courses.m_StartDate, CTypedListCtrl::kDate);
            results->SetTextCell(rows, 1, courses.m_CourseCode);
            results->SetTextCell(rows, 2, courses.m_Description);
            results->SetTextCell(rows, 3, courses.m_Status);
            // The course id travels with the row and is what SelectedCourseId returns, so it needs
            // no visible column.
            results->SetRowData(rows, quint32(courses.m_DiariedCourseID));
        }
    }
    if (rows > 0) {
        results->SelectRow(0);
        select->setEnabled(true);
    }
    search->setEnabled(true);
    if (animation)
        animation->hide();
}

long CCourseSelectSheet::SelectedCourseId() const
{
    const CTypedListCtrl* results = Results();
    // A missing list and a list without a selection both give -1, and both lead to the message
    // asking for a line.
    const int row = results ? results->GetSelectedRow() : -1;
    if (row < 0) {
        AfxMessageBox(LoadResString(IDS_SELECT_A_LINE), MB_OK);
        return -1;
    }
    return long(results->GetRowData(row));
}
