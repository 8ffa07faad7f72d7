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
#include "Resources.h"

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
    CDatabase* db = CKybApp::instance()->GetDatabase(false);
    // All of it or nothing: a course marked completed without its places or its delegates'
    // training needs would disagree with the employees' records.
    try {
        if (!db->BeginTrans())
            throw CDBException(LoadResString(IDS_COURSES_NOT_COMPLETED));
        // The courses, then their delegates, each in id order, as a booking holds them. A
        // course another user deleted meanwhile has nothing left to mark.
        std::vector<long> held(ids.begin(), ids.end());
        std::sort(held.begin(), held.end());
        for (long id : held)
            (void)HoldCourse(*db, id);
        HoldEmployees(*db, QStringLiteral("[Employee].[empid] IN (SELECT [EmployeeID] FROM [DelegatePlace] WHERE "
                                          "[DiariedCourseID] IN (%1))")
                               .arg(in));
        db->ExecuteSQL(QStringLiteral("UPDATE DiariedCourse SET Status = '%1' WHERE DiariedCourseID IN (%2) "
                                      "AND Status = '%3'")
                           .arg(completed, in, scheduled));
        // The places' and needs' employees are those held above, by the same places.
        const EmployeeWriteNeedsNoHold delegates("its delegates, held above by HoldEmployees over the same places");
        db->ExecuteSQL(QStringLiteral("UPDATE DelegatePlace SET Status = '%1' WHERE DiariedCourseID IN (%2) "
                                      "AND Status = '%3'")
                           .arg(completed, in, scheduled));
        // The needs of the delegates who completed the course, for the course's code.
        for (long id : ids)
            db->ExecuteSQL(QStringLiteral("UPDATE Employee_TrainingNeed SET Status = '%1' WHERE EmployeeID IN "
                                          "(SELECT EmployeeID FROM DelegatePlace WHERE DiariedCourseID = %2 AND "
                                          "Status = '%1') AND CourseCode IN (SELECT CourseCode FROM DiariedCourse "
                                          "WHERE DiariedCourseID = %2)")
                               .arg(completed)
                               .arg(id));
        if (db->CommitTrans())
            return true;
        AfxMessageBox(LoadResString(IDS_COURSES_NOT_COMPLETED), MB_OK | MB_ICONEXCLAMATION);
    } catch (const CDBException& e) {
        db->Rollback();
        AfxMessageBox(LoadResString(IDS_COURSES_NOT_COMPLETED) + QLatin1Char('\n') + e.m_strError,
                      MB_OK | MB_ICONEXCLAMATION);
    }
    return false;
}
