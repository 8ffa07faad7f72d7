// Opening a list window (a CBaseList in a child frame of the MDI main frame, filled by
// FillList) over 10,000 rows, against reading the same rows with the recordset alone. Each
// figure is the best of several alternated runs; the ratio is to the plain read.

#include "BaseList.h"
#include "BaseSet.h"
#include "ChildFrame.h"
#include "DataSource.h"
#include "Database.h"
#include "DocTemplate.h"
#include "Document.h"
#include "FrameworkControls.h"
#include "KybApp.h"
#include "MDIFrameWnd.h"
#include "Schema.h"
#include "StandardExchange.h"
#include "TypedListCtrl.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

constexpr int kRows = 10000;

class DeptSet : public CBaseSet
{
public:
    QString m_DeptCode;
    QString m_DeptDesc;
    bool m_InUse = false;
    QString GetDefaultSQL() override { return QStringLiteral("[v-dept] ORDER BY [DeptCode]"); }
    void DoFieldExchange(CFieldExchange* pFX) override
    {
        RFX_Text(pFX, "[DeptCode]", m_DeptCode);
        RFX_Text(pFX, "[DeptDesc]", m_DeptDesc);
        RFX_Bool(pFX, "[InUse]", m_InUse);
    }
};

// The departments list as the lookup lists are written.
class DeptList : public CBaseList
{
public:
    CTypedListCtrl* m_list = nullptr;
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, IDC_LIST, m_list); }
    void OnInitialUpdate() override
    {
        CBaseList::OnInitialUpdate();
        m_list->SetColumns(QStringLiteral("Department     ,Description      ,In Use,"));
        DeptSet set;
        FillList(QString(), &set, m_list);
        m_list->SelectRow(0);
    }
    void AddRow(int index, CRecordset* s, const QString& mode) override
    {
        auto* set = static_cast<DeptSet*>(s);
        if (mode == QLatin1String("ADD"))
            m_list->SetTextCell(index, 0, set->m_DeptCode);
        m_list->SetTextCell(index, 1, set->m_DeptDesc);
        m_list->SetNumericCell(index, 2, set->m_InUse ? 1 : 0, CTypedListCtrl::kBool, QStringLiteral("Yes"),
                               QStringLiteral("No"));
    }
};

long long readOnly()
{
    DeptSet set;
    OpenSet(QString(), &set, CRecordset::snapshot, CRecordset::readOnly);
    long long chars = 0;
    for (; !set.IsEOF(); set.MoveNext())
        chars += set.m_DeptCode.size() + set.m_DeptDesc.size() + (set.m_InUse ? 1 : 0);
    return chars;
}

double timed(const std::function<void()>& work)
{
    QElapsedTimer t;
    t.start();
    work();
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    QTemporaryDir dir;
    qputenv("ODBCINI", QFile::encodeName(dir.filePath(QStringLiteral("odbc.ini"))));
    DataSource::useQuietDriverConfig(dir.path());
    RegisterFrameworkControls();
    try {
        CKybApp app;
        app.SetDataSourceName(
            DataSource::connectString(DataSource::sqliteOptions(dir.filePath(QStringLiteral("bench.sqlite")))));
        CDatabase& db = *app.GetDatabase(false);
        Schema::prepareEngine(db);
        db.ExecuteSQL(QStringLiteral("CREATE TABLE [v-dept] ([DeptCode] TEXT(50) NOT NULL, [DeptDesc] TEXT(50), "
                                     "[InUse] YESNO DEFAULT TRUE, PRIMARY KEY ([DeptCode]))"));
        db.refreshIdentifiers();
        db.BeginTrans();
        for (int i = 0; i < kRows; ++i)
            db.ExecuteSQL(
                QStringLiteral("INSERT INTO [v-dept] VALUES ('D%1', 'Department number %1 of the company', %2)")
                    .arg(i, 5, 10, QLatin1Char('0'))
                    .arg(i % 7 == 0 ? QStringLiteral("FALSE") : QStringLiteral("TRUE")));
        db.CommitTrans();

        CMDIFrameWnd main;
        main.resize(1000, 700);
        main.show();
        auto* lists = new CMultiDocTemplate(128, Factory<CDocument>(), Factory<CChildFrame>(), Factory<DeptList>());
        app.AddDocTemplate(lists);
        QApplication::processEvents();

        long long a = 0;
        int shown = 0;
        double read = 1e300;
        double open = 1e300;
        for (int i = 0; i < 5; ++i) {
            read = std::min(read, timed([&] { a = readOnly(); }));
            open = std::min(open, timed([&] {
                                lists->OpenDocumentFile();
                                QApplication::processEvents(); // the window lays out and paints once
                            }));
            auto* view = static_cast<DeptList*>(main.MDIGetActive()->GetActiveView());
            shown = view->m_list->GetRowCount();
            lists->CloseAllDocuments(false);
            QApplication::processEvents();
        }
        if (shown != kRows || a == 0)
            std::printf("  MISMATCH: the window shows %d rows\n", shown);
        std::printf("SQLite     list window over 10,000 rows: recordset read %8.1f ms, window opened and filled "
                    "%8.1f ms, ratio %.2f (goal: well under 1 s)\n",
                    read, open, open / read);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "benchmark failed: %s\n", e.what());
        return 1;
    }
    return 0;
}
