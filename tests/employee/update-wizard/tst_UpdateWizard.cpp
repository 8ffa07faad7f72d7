#include "CmdUI.h"
#include "Database.h"
#include "MessageBox.h"
#include "CommonDialogs.h"
#include "DocTemplate.h"
#include "Document.h"
#include "EmpSelectSheet.h"
#include "FrameworkControls.h"
#include "KybApp.h"
#include "MDIChildWnd.h"
#include "MDIFrameWnd.h"
#include "ChildFrame4.h"
#include "MessageBoxRecorder.h"
#include "ProfileSet.h"
#include "ReportFonts.h"
#include "ReportLines.h"
#include "ReportPageCheck.h"
#include "ReportPages.h"
#include "PropertyPage.h"
#include "SearchEmployee.h"
#include "SearchSheetEmployee.h"
#include "TestApp.h"
#include "TestMain.h"
#include "TypedListCtrl.h"
#include "UpdateWizardEmpListPage.h"
#include "UpdateWizardView.h"

#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A wizard's own last page, as each update wizard adds its pages after the common three.
class OwnWizardPage : public CPropertyPage
{
public:
    explicit OwnWizardPage(CEmpSelectSheet* sheet) : CPropertyPage(528), m_sheet(sheet) {}
    bool OnSetActive() override
    {
        m_sheet->m_nReportMode = CUpdateWizardView::kReportAudit;
        UpdateSheetTitleAndButtons(m_sheet);
        return CPropertyPage::OnSetActive();
    }

private:
    CEmpSelectSheet* m_sheet;
};

// An update wizard built on the base as the real ones are: wizard style and update flag,
// the base's start, its own page, its title.
class TestWizardView : public CUpdateWizardView
{
public:
    TestWizardView() : CUpdateWizardView(520) {}
    void OnInitialUpdate() override
    {
        GetSheet()->SetWizardMode();
        GetSheet()->m_bUpdateWizard = true;
        CUpdateWizardView::OnInitialUpdate();
        m_own = std::make_unique<OwnWizardPage>(GetSheet());
        GetSheet()->AddPage(m_own.get());
        GetDocument()->SetTitle(QStringLiteral("Test Wizard"));
        UpdateSheetTitleAndButtons(GetSheet());
    }
    void WriteAuditReport(CDC*, CPrintInfo*) override { ++m_audits; }
    int m_audits = 0;

private:
    std::unique_ptr<OwnWizardPage> m_own;
};

QString fixtureText(const QString& name)
{
    QFile file(QStringLiteral(":/test/") + name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The update wizards' common part: its pages' title and buttons, the list of employees to
// update and its hand-over, and the two reports of the common pages.
class UpdateWizardTest : public QObject
{
    Q_OBJECT

    inline static const QString kColumns =
        QStringLiteral("#C#Employee ID,Surname                            ,Other Names                              "
                       ",Department                              ,Location                                ,");

    std::unique_ptr<CKybApp> app;
    std::unique_ptr<CMDIFrameWnd> main;
    std::unique_ptr<MessageBoxRecorder> boxes;
    TestWizardView* view = nullptr;

    CEmpSelectSheet* sheet() const { return view->GetSheet(); }
    void exec(const QString& sql) { app->GetDatabase(false)->ExecuteSQL(sql); }
    void employee(long id, const char* surname, const char* forename, const char* dept, long reportsTo,
                  const char* employed)
    {
        exec(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname], [Firstname], [Middle Names], [left], "
                            "[SecLevel], [DeptCode], [LocCode], [ReportsTo], [dateemploy]) VALUES (%1, '%2', '%3', "
                            "'M', FALSE, 0, '%4', 'HQ', %5, #%6#)")
                 .arg(id)
                 .arg(QLatin1String(surname), QLatin1String(forename), QLatin1String(dept))
                 .arg(reportsTo)
                 .arg(QLatin1String(employed)));
    }
    QString title() const { return view->GetParentFrame()->windowTitle(); }
    // Back, Next, Finish: 'b', 'n', 'f' for each one shown and enabled.
    QString buttons() const
    {
        QCoreApplication::processEvents();
        QString shown;
        for (auto [id, letter] : {std::pair{ID_WIZBACK, 'b'}, std::pair{ID_WIZNEXT, 'n'}, std::pair{ID_WIZFINISH, 'f'}})
            if (QPushButton* button = sheet()->GetButton(id); button && button->isVisible() && button->isEnabled())
                shown += QLatin1Char(letter);
        return shown;
    }
    QStringList ids() const
    {
        QStringList listed;
        CTypedListCtrl* list = sheet()->m_empListPage.GetList();
        for (int row = 0; row < list->GetRowCount(); ++row)
            listed << list->GetCellText(row, 0);
        return listed;
    }
    QString printed()
    {
        QTemporaryDir dir;
        SetPrintDialogHook([pdf = dir.filePath(QStringLiteral("wizard.pdf"))](QPrinter& printer) {
            printer.setOutputFileName(pdf);
            return IDOK;
        });
        const bool done = view->OnCmdMsg(ID_FILE_PRINT, nullptr);
        SetPrintDialogHook({});
        QFile file(view->GetReportFile().GetPath());
        return done && file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private slots:
    void initTestCase() { RegisterFrameworkControls(); }
    void init()
    {
        app = TestApp::withSchema();
        app->SetUserInitials(QStringLiteral("TU"));
        app->SetUserProfile(std::make_shared<CProfileSet>());
        exec(QStringLiteral("INSERT INTO [v-deptlocover] ([Initials], [DeptCode], [LocCode]) "
                            "VALUES ('TU', '<<ALL>>', '<<ALL>>')"));
        employee(3, "Adams", "Ann", "SALES", 8, "2020-02-01");
        employee(5, "Baker", "Bob", "STORES", 0, "2015-06-01");
        employee(8, "Carver", "Di", "SALES", 0, "2010-01-04");
        employee(9, "Carter", "Cy", "SALES", 8, "2021-03-01");
        employee(10, "Cartwright", "Ed", "SALES", 8, "2022-09-12");
        boxes = std::make_unique<MessageBoxRecorder>(IDYES);
        main = std::make_unique<CMDIFrameWnd>();
        main->resize(1000, 700);
        main->show();
        auto* wizards =
            new CMultiDocTemplate(128, Factory<CDocument>(), Factory<CChildFrame4>(), Factory<TestWizardView>());
        app->AddDocTemplate(wizards);
        CDocument* doc = wizards->OpenDocumentFile();
        view = doc ? dynamic_cast<TestWizardView*>(doc->GetViews().front()) : nullptr;
        QVERIFY(view);
    }
    void cleanup()
    {
        app->CloseAllDocuments(true);
        QTest::qWait(1);
        main.reset();
        boxes.reset();
        app.reset();
    }

    // Each page puts its number in the frame's caption and offers the way on: Next first,
    // Back and Next between, Back and Finish last; Print greys where nothing is printed.
    void titleAndButtons()
    {
        QCOMPARE(sheet()->GetPageCount(), 4);
        const QStringList expectedButtons{"n", "bn", "bn", "bf"};
        const QList<int> reportModes{CUpdateWizardView::kReportNothing, CUpdateWizardView::kReportSearchResults,
                                     CUpdateWizardView::kReportEmployeeList, CUpdateWizardView::kReportAudit};
        sheet()->m_empIds = {5};
        for (int page = 0; page < 4; ++page) {
            QVERIFY(sheet()->SetActivePage(page));
            QCOMPARE(title(), QStringLiteral("Test Wizard - Page %1 of 4").arg(page + 1));
            QCOMPARE(buttons(), expectedButtons.at(page));
            QCOMPARE(sheet()->m_nReportMode, reportModes.at(page));
            CCmdUI print{ID_FILE_PRINT};
            print.DoUpdate(view, true);
            QCOMPARE(print.m_bEnabled, page != 0);
        }
        QVERIFY(boxes->messages.isEmpty());
    }

    // The list takes the ids handed to it in id order, once each and only of employees that
    // exist, and empties the hand-over; Next refuses an empty list, and hands on the rows
    // left after Remove from top to bottom.
    void employeeList()
    {
        CUpdateWizardEmpListPage& page = sheet()->m_empListPage;
        QVERIFY(sheet()->SetActivePage(&page));
        QCOMPARE(ids(), QStringList{});
        sheet()->GetButton(ID_WIZNEXT)->click();
        QCOMPARE(boxes->messages,
                 QStringList{"You must select at least one employee to be updated before continuing."});
        QVERIFY(sheet()->GetActivePage() == &page);

        sheet()->m_empIds = {9, 3, 77, 10, 3, 5};
        QVERIFY(sheet()->SetActivePage(1));
        QVERIFY(sheet()->SetActivePage(&page));
        QCOMPARE(ids(), (QStringList{"3", "5", "9", "10"}));
        QVERIFY(sheet()->m_empIds.isEmpty());
        CTypedListCtrl* list = page.GetList();
        QCOMPARE(list->GetCellText(0, 1), QStringLiteral("Adams"));
        QCOMPARE(list->GetCellText(0, 2), QStringLiteral("Ann M"));
        QCOMPARE(list->GetCellText(0, 3), QStringLiteral("SALES"));
        QCOMPARE(list->GetCellText(0, 4), QStringLiteral("HQ"));

        boxes->messages.clear();
        list->clearSelection();
        page.OnRemove();
        QCOMPARE(boxes->messages, QStringList{"Please select a line."});
        list->topLevelItem(1)->setSelected(true);
        list->topLevelItem(3)->setSelected(true);
        page.OnRemove();
        QCOMPARE(ids(), (QStringList{"3", "9"}));
        sheet()->GetButton(ID_WIZNEXT)->click();
        QCOMPARE(sheet()->GetActiveIndex(), 3);
        QCOMPARE(sheet()->m_empIds, (QList<qint32>{3, 9}));

        QVERIFY(sheet()->SetActivePage(&page));
        page.OnRemoveAll();
        QCOMPARE(ids(), QStringList{});
        sheet()->GetButton(ID_WIZNEXT)->click();
        QVERIFY(sheet()->GetActivePage() == &page);
    }

    // Print on the list page writes the employees to be updated; on the search page the
    // search's criteria and results; on the wizard's own page its own report.
    void reports()
    {
        sheet()->m_empIds = {10, 3, 9};
        QVERIFY(sheet()->SetActivePage(&sheet()->m_empListPage));
        const QString list = printed();
        QCOMPARE(list, fixtureText(QStringLiteral("employees-to-be-updated.rpt")));
        VERIFY_REPORT_PAGES(view->GetReportFile().GetPath());
        VERIFY_REPORT_LINES(list, {"#T#Test Organisation Ltd", "#T#Employees To Be Updated", "", "", kColumns,
                                   "#L#~3|Adams|Ann M|SALES|HQ|", "...", "", "#Z#Number of Employees:|3|||"});

        QVERIFY(sheet()->SetActivePage(&sheet()->m_searchPage));
        CSearchEmployee& search = sheet()->m_searchPage;
        CSearchSheetEmployee* criteria = search.GetCriteriaSheet();
        criteria->m_mainPage.SetDlgItemText(1010, QStringLiteral("Car"));
        criteria->m_datePage.m_nDateMode = 1;
        criteria->m_datePage.m_strStartDate = QStringLiteral("2019-01-01 00:00:00");
        criteria->m_deptLocPage.m_strDepartment = QStringLiteral("SALES");
        criteria->m_workPage.m_strReportsTo = QStringLiteral("8");
        search.OnSearch();
        QCOMPARE(search.GetResults()->GetRowCount(), 2);
        const QString results = printed();
        QCOMPARE(results, fixtureText(QStringLiteral("employee-search-results.rpt")));
        VERIFY_REPORT_PAGES(view->GetReportFile().GetPath());
        VERIFY_REPORT_LINES(results, {"#T#Test Organisation Ltd", "#T#Employee Search Results", "",
                                      "#E#Employee Surname: Car", "#E#Employees Starting after 01/01/2019",
                                      "#E#Department: SALES", "#E#Reports To: 8 - Di Carver", "", kColumns,
                                      "#L#~9|Carter|Cy M|SALES|HQ|", "#L#~10|Cartwright|Ed M|SALES|HQ|", "",
                                      "#Z#Number of Employees:|2|||"});

        QVERIFY(sheet()->SetActivePage(3));
        printed();
        QCOMPARE(view->m_audits, 1);
        QVERIFY2(boxes->messages.isEmpty(), qPrintable(boxes->messages.join(QLatin1Char('|'))));
    }

    // The list of employees to be updated on paper of every length, in steps of about one
    // unit of the report, over a span taller than a row and the footer: a break falls exactly
    // at the end of a row and one unit past it, later pages repeat the titles and the column
    // line, and every page reads cleanly.
    void listPageBreaks()
    {
        QList<qint32> ids;
        for (long id = 20; id < 32; ++id) {
            employee(id, qPrintable(QStringLiteral("Staff%1").arg(id)), "Ann", "SALES", 0, "2020-01-01");
            ids << qint32(id);
        }
        sheet()->m_empIds = ids;
        QVERIFY(sheet()->SetActivePage(&sheet()->m_empListPage));
        CReportFonts fonts;
        ReportPages::measure(fonts);
        // Paper for the titles, the column line and three rows above the reserve of four
        // footers, and the margins: thousandths of an inch to millimetres.
        const double first = (2 * fonts.m_nTitleHeight + 5 * fonts.m_nBodyHeight + fonts.m_nHeadingHeight +
                              4 * fonts.m_nFooterHeight) * 0.0254 + 12.7;
        const double span = (fonts.m_nBodyHeight + fonts.m_nBoldHeight) * 0.0254;
        int most = 0;
        VERIFY_REPORT_LENGTHS(*view, first, first + span, most);
        QVERIFY2(most >= 3, qPrintable(QString::number(most)));
        const QStringList page = QString::fromUtf8(ReportPages::contents(view->GetReportFile().GetPath()))
                                     .split(QLatin1Char('\f'))
                                     .value(1)
                                     .split(QLatin1Char('\n'));
        QCOMPARE(page.mid(1, 5), (QStringList{"#T#Test Organisation Ltd", "#T#Employees To Be Updated", "", "", kColumns}));
        QVERIFY2(boxes->messages.isEmpty(), qPrintable(boxes->messages.join(QLatin1Char('|'))));
    }
};

} // namespace

PERSONNEL_TEST(UpdateWizardTest)
#include "tst_UpdateWizard.moc"
