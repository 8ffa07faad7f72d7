#include "CompletedCoursesDlg.h"

#include "BaseSet.h"
#include "CourseHold.h"
#include "DialogBuilder.h"
#include "DBException.h"
#include "Database.h"
#include "EmployeeHold.h"
#include "EmployeeTables.h"
#include "KybApp.h"
#include "MessageBox.h"
#include "OdbcStatement.h"
#include "Resources.h"
#include "TableGuards.h"

#include <QDate>
#include <QListWidget>
#include <QStringList>
#include <algorithm>
#include <vector>

namespace {

const int IDC_COURSES = 1468;
const int IDS_COURSES_NOT_COMPLETED = 69000;

// The columns of a diaried course that the reminder shows.
class CDueCourseSet : public CBaseSet
{
public:
    CDueCourseSet() { m_nFields = 3; }
    long m_DiariedCourseID = 0;
    QString m_Description;
    QString m_StartDate;
    QString GetDefaultSQL() override { return QStringLiteral("[DiariedCourse]"); }
    void DoFieldExchange(CFieldExchange* pFX) override
    {
        RFX_Long(pFX, "[DiariedCourseID]", m_DiariedCourseID);
        RFX_Text(pFX, "[Description]", m_Description);
        RFX_Text(pFX, "[StartDate]", m_StartDate);
    }
};

} // namespace

CCompletedCoursesDlg::CCompletedCoursesDlg(QWidget* parent) : CDialog(390, parent) {}

CCompletedCoursesDlg::~CCompletedCoursesDlg() = default;

bool CCompletedCoursesDlg::LoadDueCourses()
{
    m_courses.clear();
    CDueCourseSet set;
    // A course that ends today is not finished yet.
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    if (!OpenSet(QStringLiteral("SELECT [DiariedCourseID], [Description], [StartDate] FROM DiariedCourse "
                                "WHERE Status = 'Scheduled' AND EndDate < #%1#")
                     .arg(today),
                 &set, CRecordset::snapshot, CRecordset::readOnly))
        return false;
    for (; !set.IsEOF(); set.MoveNext()) {
        const QDate start = QDate::fromString(set.m_StartDate.left(10), QStringLiteral("yyyy-MM-dd"));
        m_courses.append(
            {set.m_DiariedCourseID,
             QStringLiteral("%1,  %2").arg(start.toString(QStringLiteral("dd/MM/yyyy")), set.m_Description)});
    }
    return !m_courses.isEmpty();
}

void CCompletedCoursesDlg::ShowIfDue()
{
    if (LoadDueCourses())
        DoModal();
}

bool CCompletedCoursesDlg::OnInitDialog()
{
    auto* list = GetDlgItem<QListWidget>(IDC_COURSES);
    // The list keeps its lines in the order of their text, day first.
    for (const Course& course : m_courses) {
        QListWidgetItem* item = list->item(ListAddString(list, course.line));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
        item->setData(Qt::UserRole, qlonglong(course.id));
    }
    return CDialog::OnInitDialog();
}

void CCompletedCoursesDlg::OnOK()
{
    QList<long> ticked;
    auto* list = GetDlgItem<QListWidget>(IDC_COURSES);
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->checkState() == Qt::Checked)
            ticked.append(long(list->item(row)->data(Qt::UserRole).toLongLong()));
    if (MarkCompleted(ticked))
        EndDialog(IDOK);
}

bool CCompletedCoursesDlg::MarkCompleted(const QList<long>& ids)
{
    if (ids.isEmpty())
        return true;
    const QString scheduled = LoadResString(282);
    const QString completed = LoadResString(283);
    QStringList idTexts;
    for (long id : ids)
        idTexts << QString::number(id);
    const QString in = idTexts.join(QStringLiteral(", "));
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    CDatabase* db = CKybApp::instance()->GetDatabase(false);
    size_t changedMeanwhile = 0;
    // All of it or nothing: a course marked completed without its places or its delegates'
    // training needs would disagree with the employees' records.
    try {
        if (!db->BeginTrans())
            throw CDBException(db->BeginRefusal());
        // The courses, then their delegates, each in id order, as a booking holds them. A
        // course another user deleted meanwhile has nothing left to mark.
        std::vector<long> held(ids.begin(), ids.end());
        std::sort(held.begin(), held.end());
        for (long id : held)
            (void)HoldCourse(*db, id);
        // Under the hold, the courses still as the list read them: scheduled and ended. One
        // another user cancelled or moved on since is left as he saved it, with its places.
        const QString due = QStringLiteral("DiariedCourseID IN (%1) AND Status = '%2' AND EndDate < #%3#")
                                .arg(in, scheduled, today);
        QStringList stillDue;
        {
            OdbcStatement st(*db);
            st.execDirect(db->rewrite(QStringLiteral("SELECT DiariedCourseID FROM DiariedCourse WHERE ") + due));
            while (st.fetch())
                stillDue << QString::number(st.getText(1).toLong());
        }
        changedMeanwhile = size_t(ids.size() - stillDue.size());
        if (!stillDue.isEmpty()) {
            const QString dueIn = stillDue.join(QStringLiteral(", "));
            HoldEmployees(*db, QStringLiteral("[Employee].[empid] IN (SELECT [EmployeeID] FROM [DelegatePlace] "
                                              "WHERE [DiariedCourseID] IN (%1))")
                                   .arg(dueIn));
            {
                const GuardKeptAnotherWay asRead("the condition names the course's status and end as the list read "
                                                 "them, found again under the hold");
                db->ExecuteSQL(QStringLiteral("UPDATE DiariedCourse SET Status = '%1' WHERE ").arg(completed) + due);
            }
            // The places' and needs' employees are those held above, by the same places.
            const EmployeeWriteNeedsNoHold delegates("its delegates, held above by HoldEmployees over the same places");
            db->ExecuteSQL(QStringLiteral("UPDATE DelegatePlace SET Status = '%1' WHERE DiariedCourseID IN (%2) "
                                          "AND Status = '%3'")
                               .arg(completed, dueIn, scheduled));
            // The needs of the delegates who completed the course, for the course's code.
            for (const QString& id : std::as_const(stillDue))
                db->ExecuteSQL(QStringLiteral("UPDATE Employee_TrainingNeed SET Status = '%1' WHERE EmployeeID IN "
                                              "(SELECT EmployeeID FROM DelegatePlace WHERE DiariedCourseID = %2 AND "
                                              "Status = '%1') AND CourseCode IN (SELECT CourseCode FROM DiariedCourse "
                                              "WHERE DiariedCourseID = %2)")
                                   .arg(completed, id));
        }
        if (db->CommitTrans()) {
            if (changedMeanwhile > 0)
                AfxMessageBox(QStringLiteral("A course has been changed by another user since the list was read: it "
                                             "was not marked completed."),
                              MB_OK | MB_ICONEXCLAMATION);
            return true;
        }
        AfxMessageBox(LoadResString(IDS_COURSES_NOT_COMPLETED), MB_OK | MB_ICONEXCLAMATION);
    } catch (const CDBException& e) {
        db->Rollback();
        const QString why = e.m_strError.isEmpty() ? QString() : QLatin1Char('\n') + e.m_strError;
        AfxMessageBox(LoadResString(IDS_COURSES_NOT_COMPLETED) + why, MB_OK | MB_ICONEXCLAMATION);
    }
    return false;
}
