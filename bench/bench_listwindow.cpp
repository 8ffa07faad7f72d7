// Opening a list window (a CBaseList in a child frame of the MDI main frame, filled by
// FillList) over 10,000 rows, against reading the same rows with the recordset alone. Each
// figure is the best of several alternated runs; the ratio is to the plain read.

#include "BaseList.h"
#include "BaseSet.h"
#include "ChildFrame.h"
#include "DeptBench.h"
#include "DocTemplate.h"
#include "Document.h"
#include "FrameworkControls.h"
#include "KybApp.h"
#include "MDIFrameWnd.h"
#include "StandardExchange.h"

#include <QApplication>
#include <cstdio>

namespace bench_listwindow {
namespace {

using DeptSet = DeptBench::Set<CBaseSet>;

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
        DeptBench::WriteRow(*m_list, index, *static_cast<DeptSet*>(s), mode == QLatin1String("ADD"));
    }
};

long long readOnly()
{
    DeptSet set;
    OpenSet(QString(), &set, CRecordset::snapshot, CRecordset::readOnly);
    long long chars = 0;
    for (; !set.IsEOF(); set.MoveNext())
        chars += set.Chars();
    return chars;
}

} // namespace

int run(int argc, char** argv)
{
    DeptBench::DrawOffScreen();
    QApplication qapp(argc, argv);
    QTemporaryDir dir;
    const QString connect = DeptBench::ConnectString(dir);
    RegisterFrameworkControls();
    try {
        CKybApp app;
        app.SetDataSourceName(connect);
        DeptBench::CreateTable(*app.GetDatabase(false));

        CMDIFrameWnd main;
        main.resize(1000, 700);
        main.show();
        auto* lists =
            new CMultiDocTemplate(128, Factory<CDocument>(), Factory<CChildFrame>(), Factory<DeptList>());
        app.AddDocTemplate(lists);
        QApplication::processEvents();

        long long a = 0;
        int shown = 0;
        double read = 1e300;
        double open = 1e300;
        for (int i = 0; i < BenchRun::Runs(5); ++i) {
            DeptBench::TimeBest(read, [&] { a = readOnly(); });
            DeptBench::TimeBest(open, [&] {
                lists->OpenDocumentFile();
                QApplication::processEvents(); // the window lays out and paints once
            });
            auto* view = static_cast<DeptList*>(main.MDIGetActive()->GetActiveView());
            shown = view->m_list->GetRowCount();
            lists->CloseAllDocuments(false);
            QApplication::processEvents();
        }
        BenchRun::RequireSame(shown == DeptBench::kRows && a > 0, "the window does not show every row read");
        std::printf(
            "SQLite     list window over %d rows: recordset read %8.1f ms, window opened and filled "
            "%8.1f ms, ratio %.2f (goal: well under 1 s)\n",
            DeptBench::kRows, read, open, open / read);
        return BenchRun::Exit(open < 1000);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "benchmark failed: %s\n", e.what());
        return 2;
    }
}

} // namespace bench_listwindow
