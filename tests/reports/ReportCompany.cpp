/*
 * Fills a test database with a small company and turns the reports drawn from it into page counts,
 * text and PDFs. The constructor inserts lookup, employee, absence, cost and user rows through
 * exec; restrict and unrestrict then swap the user the application runs as. ReportText puts a view
 * through PrintedPages, writes the report again and returns that second text, which
 * MatchesExpected compares line by line with a stored file. The functions share the application's
 * printer, whose orientation the callers of turnToPageOf put back, and g_company, whose recorded
 * message boxes PrintedPages restores.
 */
#include "ReportCompany.h"

#include "ApplicationPrinter.h"
#include "BaseView.h"
#include "CommonDialogs.h"
#include "Database.h"
#include "FrameworkControls.h"
#include "MessageBox.h"
#include "ProfileSet.h"
#include "ReportFile.h"
#include "ReportPageCheck.h"
#include "ReportView.h"
#include "Resources.h"
#include "TestApp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>

namespace {

// Plain literals, so the table below needs no construction; the pointers become SQL through
// sqlText and sqlDate, where nullptr and an empty text give different values.
struct FixtureEmployee
{
    long id;
    const char* surname;
    const char* firstname;
    const char* dept; // nullptr: NULL
    const char* loc;
    bool left;
    // Year-month-day, or nullptr for NULL; the rows give a date exactly where left is true.
    const char* dateLeft;
    int level;
    const char* extension;
    const char* mobile;
    const char* dob;
};

// Blank has empty department and location codes where Null has NULL ones, and Smith and smith
// differ only in case, so a change to a row can remove a case that a stored report depends on.
const FixtureEmployee kFixtureEmployees[] = {
    {1, "Smith", "John", "ADM", "LDN", false, nullptr, 5, "201", "07700 900001", "1970-05-01"},
    {2, "O'Brien", "Siobhan", "Q'A", "MCR", false, nullptr, 5, "202", "", "1982-11-30"},
    {3, "Blank", "Betty", "", "", false, nullptr, 5, "203", "07700 900003", "1990-01-15"},
    {4, "Leaver", "Larry", "PRD", "LDN", true, "2025-06-30", 5, "204", "", "1965-07-04"},
    {5, "Secret", "Sam", "PRD", "LDN", false, nullptr, 1, "205", "", "1975-03-03"},
    {6, "Leap", "Lily", "ADM", "MCR", false, nullptr, 5, nullptr, "07700 900006", "2000-02-29"},
    {7, "Hundred%", "Pat", "PRD", "MCR", false, nullptr, 5, "207", "", "1988-08-08"},
    {8, "Null", "Ned", nullptr, nullptr, false, nullptr, 5, "208", "", "1979-12-31"},
    {9, "smith", "Anne", "ADM", "LDN", true, "2026-01-31", 5, "209", "", "1960-06-06"},
};

// Keeps a missing text apart from an empty one: nullptr gives the keyword NULL, "" gives '' and
// "Q'A" gives 'Q''A'.
QString sqlText(const char* text)
{
    return text ? ReportCompany::quoted(QString::fromUtf8(text)) : QStringLiteral("NULL");
}

// Midnight of the day as a date literal between hash signs: "2025-06-30" becomes #2025-06-30
// 00:00:00#. The date goes in unchecked, so it must already be in that form.
QString sqlDate(const char* date)
{
    return date ? QStringLiteral("#%1 00:00:00#").arg(QLatin1String(date)) : QStringLiteral("NULL");
}

} // namespace

namespace {

// The company of the running test, whose message boxes the page check's own writing of a
// report must leave as they were.
ReportCompany* g_company = nullptr;

} // namespace

ReportCompany::~ReportCompany()
{
    // PrintedPages tests this pointer for null, so it can still be called once the company is
    // gone.
    g_company = nullptr;
}

ReportCompany::ReportCompany() : MessageBoxRecorder(IDOK), app(TestApp::withSchema())
{
    // One pointer serves the whole program, so only one company may live at a time: a second would
    // take over the pointer, and the end of either would clear it.
    g_company = this;
    RegisterFrameworkControls();
    unrestrict();
    // TitleBlock repeats this name letter for letter; change both together.
    exec(QStringLiteral("UPDATE [Organisation] SET [OrganisationName] = 'Fixture & Sons 100% Ltd'"));
    exec(QStringLiteral("INSERT INTO [v-dept] ([DeptCode], [DeptDesc], [InUse]) VALUES ('ADM', 'Administration', TRUE)"));
    exec(QStringLiteral("INSERT INTO [v-dept] ([DeptCode], [DeptDesc], [InUse]) VALUES ('PRD', 'Production', TRUE)"));
    exec(QStringLiteral("INSERT INTO [v-dept] ([DeptCode], [DeptDesc], [InUse]) VALUES ('Q''A', 'Quality ''A''', TRUE)"));
    exec(QStringLiteral("INSERT INTO [v-loc] ([LocCode], [LocDesc], [InUse]) VALUES ('LDN', 'London', TRUE)"));
    exec(QStringLiteral("INSERT INTO [v-loc] ([LocCode], [LocDesc], [InUse]) VALUES ('MCR', 'Manchester', TRUE)"));
    for (const char* reason : {"SICK", "DENTIST", "O'TIME"})
        exec(QStringLiteral("INSERT INTO [v-absreas] ([keyfield]) VALUES (%1)").arg(sqlText(reason)));
    for (const FixtureEmployee& e : kFixtureEmployees) {
        // Each arg call fills the lowest placeholders left, so the groups must follow the column
        // order: id is %1, the six texts %2 to %7, the level %8 and the last three %9 to %11. A
        // later call also scans what an earlier one put in, so a name or code must not contain a
        // percent sign followed by a digit.
        exec(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname], [Firstname], [DeptCode], [LocCode], [left], "
                            "[dateleft], [SecLevel], [intextno], [portno], [dob]) VALUES (%1, %2, %3, %4, %5, %6, %7, "
                            "%8, %9, %10, %11)")
                 .arg(e.id)
                 .arg(sqlText(e.surname), sqlText(e.firstname), sqlText(e.dept), sqlText(e.loc),
                      e.left ? QStringLiteral("TRUE") : QStringLiteral("FALSE"), sqlDate(e.dateLeft))
                 .arg(e.level)
                 .arg(sqlText(e.extension), sqlText(e.mobile), sqlDate(e.dob)));
    }
    // One unbroken run of 250 letters, offering no space at which a line could be wrapped.
    const QString longComment = QString(250, QLatin1Char('x'));
    const struct
    {
        long empid;
        const char* from;
        const char* to;
        double days;
        const char* reason;
        // An empty comment is stored as NULL, unlike the empty codes of employees and costs, which
        // are stored as ''.
        QString comments;
        bool openEnded;
    } absences[] = {
        {1, "2025-03-16", "2025-03-18", 3, "SICK", QStringLiteral("Flu, 100% off"), false},
        {1, "2025-06-02", "2025-06-02", 0.5, "DENTIST", longComment, false},
        {2, "2025-04-10", "2025-04-10", 1, "O'TIME", QStringLiteral("Line one\r\nLine two"), false},
        {3, "2025-07-01", "2025-07-02", 2, "SICK", QString(), false},
        {4, "2025-02-01", "2025-02-01", 1, "SICK", QString(), false},
        {5, "2025-05-05", "2025-05-05", 1, "SICK", QString(), false},
        {6, "2025-01-10", "2025-01-12", 3, "SICK", QStringLiteral("Starts before the period"), false},
        {6, "2025-12-31", "2025-12-31", 1, "DENTIST", QString(), false},
        {7, "2025-08-08", "2025-08-08", 1, "SICK", QString(), false},
        {8, "2025-09-09", "2025-09-30", 16, nullptr, QStringLiteral("|pipe ~tilde"), true},
        {9, "2025-10-01", "2025-10-03", 3, "SICK", QString(), false},
    };
    // The numbers of days go in through arg, which writes a decimal point whatever the locale, so
    // half a day reads 0.5 in the SQL.
    for (const auto& a : absences)
        exec(QStringLiteral("INSERT INTO [e-absence] ([empid], [datefrom], [dateto], [noofdays], [absreason], "
                            "[comments], [OpenEnded]) VALUES (%1, %2, %3, %4, %5, %6, %7)")
                 .arg(a.empid)
                 .arg(sqlDate(a.from), sqlDate(a.to))
                 .arg(a.days)
                 .arg(sqlText(a.reason), a.comments.isEmpty() ? QStringLiteral("NULL") : quoted(a.comments),
                      a.openEnded ? QStringLiteral("TRUE") : QStringLiteral("FALSE")));

    // Training costs: on courses and on places, with NULL, empty and quoted codes, a
    // negative amount, and costs just outside 2025.
    const struct
    {
        // Also decides the key column and whether an EmployeeID is written.
        const char* table;
        int id;
        const char* date;
        // The costs dated in 2025 come to 229.75 on courses (100 + 50.25 + 70 + 30 - 20.5) and
        // 35.1 on places (25 + 10.1); the 999 and the 5 fall outside that year.
        double cost;
        const char* code1;
        const char* code2;
    } costs[] = {
        {"DiariedCourse_Cost", 1, "2025-03-01", 100, "A1", "X"},
        {"DiariedCourse_Cost", 2, "2025-03-01", 50.25, "A1", "Y"},
        {"DiariedCourse_Cost", 3, "2025-05-05", 70, nullptr, "X"},
        {"DiariedCourse_Cost", 4, "2025-12-31", 30, "", nullptr},
        {"DiariedCourse_Cost", 5, "2024-12-31", 999, "A1", "X"},
        {"DiariedCourse_Cost", 6, "2025-01-01", -20.5, "B'2", "X"},
        {"DelegatePlace_Cost", 1, "2025-04-01", 25, "A1", "X"},
        {"DelegatePlace_Cost", 2, "2025-06-01", 10.1, "B'2", "Z"},
        {"DelegatePlace_Cost", 3, "2026-01-01", 5, "A1", "X"},
    };
    for (const auto& c : costs) {
        const bool course = QLatin1String(c.table) == QLatin1String("DiariedCourse_Cost");
        // %3 and %5 are a column and its value and must be empty or filled together. For a course
        // both vanish; for place 2 the values begin 2, 1, 2, #2025-06-01 00:00:00#, the cost's id
        // serving as the employee's too.
        exec(QStringLiteral("INSERT INTO [%1] (%2, [DiariedCourseID], %3[Date], [Cost], [AnalysisCode1], "
                            "[AnalysisCode2]) VALUES (%4, 1, %5%6, %7, %8, %9)")
                 .arg(QLatin1String(c.table),
                      course ? QStringLiteral("[CourseCostID]") : QStringLiteral("[DelegateCostID]"),
                      course ? QString() : QStringLiteral("[EmployeeID], "))
                 .arg(c.id)
                 .arg(course ? QString() : QStringLiteral("%1, ").arg(c.id), sqlDate(c.date))
                 .arg(c.cost)
                 .arg(sqlText(c.code1), sqlText(c.code2)));
    }

    // restrict signs on with these initials and the same level, so the cover rows below apply to
    // the user it sets.
    exec(QStringLiteral("INSERT INTO [Users] ([Initials], [UserName], [Profile], [SecLevel]) VALUES ('RES', "
                        "'Restricted', 'CLERK', 5)"));
    exec(QStringLiteral("INSERT INTO [v-deptlocover] ([Initials], [DeptCode], [LocCode]) VALUES ('RES', 'ADM', "
                        "'<<ALL>>')"));
    exec(QStringLiteral("INSERT INTO [v-deptlocover] ([Initials], [DeptCode], [LocCode]) VALUES ('RES', 'PRD', 'LDN')"));
}

void ReportCompany::exec(const QString& sql)
{
    app->GetDatabase(false)->ExecuteSQL(sql);
}

QString ReportCompany::quoted(const QString& text)
{
    // Doubles each quote inside the text before adding the outer pair: O'Brien becomes 'O''Brien'.
    // The replacement works on a copy because replace changes its string in place.
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// Installs a fresh profile rather than altering the current one, so nothing set by an earlier
// restrict carries over.
void ReportCompany::unrestrict()
{
    auto profile = std::make_shared<CProfileSet>();
    profile->m_nSecLevel = 0;
    app->SetUserInitials(QStringLiteral("ADMIN"));
    app->SetUserProfile(profile);
}

void ReportCompany::restrict()
{
    auto profile = std::make_shared<CProfileSet>();
    profile->m_nSecLevel = 5;
    app->SetUserInitials(QStringLiteral("RES"));
    app->SetUserProfile(profile);
}

void ReportCompany::openView(CReportView* view, const QString& caption)
{
    view->OnInitialUpdate();
    // The command's caption, as the main frame leaves it pending (the shell is not linked).
    view->setWindowTitle(caption);
}

namespace {

// Turns the application's printer to the page the view prints on (a landscape report on a
// landscape page) and answers the orientation it had.
QPageLayout::Orientation turnToPageOf(const CBaseView& view)
{
    // This is the application's shared printer, so the caller must set the returned orientation
    // again when done. A view that is no CReportView, or whose orientation is Standard, leaves the
    // printer as it is.
    QPrinter& printer = ApplicationPrinter();
    const QPageLayout::Orientation saved = printer.pageLayout().orientation();
    const auto* report = dynamic_cast<const CReportView*>(&view);
    if (report && report->GetOrientation() != CReportView::Orientation::Standard)
        printer.setPageOrientation(report->GetOrientation() == CReportView::Orientation::Landscape
                                       ? QPageLayout::Landscape
                                       : QPageLayout::Portrait);
    return saved;
}

} // namespace

// Writes the report, checks its pages and returns their number, or 0 when the report was not
// written.
int PrintedPages(CBaseView& view)
{
    const QPageLayout::Orientation saved = turnToPageOf(view);
    // That writing's message boxes are the export's own again: they are kept out.
    const ReportCompany* company = g_company;
    // These are copies, not references, so they keep the lists as they stood before the report is
    // written.
    const QStringList messages = company ? company->messages : QStringList();
    const QList<unsigned> flags = company ? company->flags : QList<unsigned>();
    const QStringList titles = company ? company->titles : QStringList();
    const QList<int> answers = company ? company->answers : QList<int>();
    const bool printed = view.RegenerateReportFile(false);
    if (g_company) {
        g_company->messages = messages;
        g_company->flags = flags;
        g_company->titles = titles;
        g_company->answers = answers;
    }
    if (printed)
        VERIFY_VIEW_PAGES(view);
    // Put back only after the page check, so that the check runs with the printer turned as it was
    // for the writing.
    ApplicationPrinter().setPageOrientation(saved);
    return printed ? view.GetReportFile().GetPageCount() : 0;
}

void PrintToPdf(CBaseView& view, const QString& pdf)
{
    // The hook answers in place of the print dialog: it directs the output to the file and returns
    // IDOK, so printing goes ahead without a user. It must be set before OnFilePrint.
    SetPrintDialogHook([pdf](QPrinter& printer) {
        printer.setOutputFileName(pdf);
        return IDOK;
    });
    view.OnFilePrint();
    // Hook and file name outlast the call unless cleared; left in place, a later print would go to
    // this PDF as well.
    SetPrintDialogHook(nullptr);
    ApplicationPrinter().setOutputFileName(QString());
}

QString ReportText(CBaseView& view)
{
    // Every report a test writes is also drawn as printed, and must read cleanly on every
    // page.
    PrintedPages(view);
    // PrintedPages has already turned the printer back, so it is turned again for this second
    // writing, whose message boxes stay recorded. An empty string means that the report was not
    // written or its file could not be opened.
    const QPageLayout::Orientation saved = turnToPageOf(view);
    const bool written = view.RegenerateReportFile();
    ApplicationPrinter().setPageOrientation(saved);
    if (!written)
        return QString();
    QFile file(view.GetReportFile().GetPath());
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

int PrintedPagesOnPaper(CReportView& view, double millimetres)
{
    // Never read, but it must be a named variable: it then lives until PrintedPages returns, where
    // a temporary would be destroyed at the end of its own statement.
    const ReportPages::PaperLength paper(millimetres, view.GetOrientation() == CReportView::Orientation::Landscape);
    return PrintedPages(view);
}

QStringList TitleBlock(const QString& caption)
{
    return {QStringLiteral("#T#Fixture & Sons 100% Ltd"), QStringLiteral("#T#") + caption, QString()};
}

bool MatchesExpected(const QString& actual, const QString& expectedFile, QString& difference)
{
    const QString path = qEnvironmentVariable("PERSONNEL_SOURCE_DIR") + QStringLiteral("/tests/reports/") + expectedFile;
    // In this mode the actual text replaces the expected file first and the comparison then reads
    // it back, so a successful write makes the test pass whatever the report holds.
    if (qEnvironmentVariableIsSet("PERSONNEL_WRITE_EXPECTED")) {
        QDir().mkpath(QFileInfo(path).path());
        QFile out(path);
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            out.write(actual.toUtf8());
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        difference = QStringLiteral("cannot read the expected file ") + path;
        return false;
    }
    const QStringList expected = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    const QStringList got = actual.split(QLatin1Char('\n'));
    for (qsizetype n = 0; n < qMax(expected.size(), got.size()); ++n) {
        const QString want = n < expected.size() ? expected[n] : QStringLiteral("<end of file>");
        const QString have = n < got.size() ? got[n] : QStringLiteral("<end of file>");
        if (want == have)
            continue;
        // want and have go in through one arg call, so a percent sign and digit in the expected
        // line are not taken for the next placeholder.
        difference = QStringLiteral("%1, line %2 differs:\n  expected: %3\n  actual:   %4\n  before it:")
                         .arg(expectedFile)
                         .arg(n + 1)
                         .arg(want, have);
        for (qsizetype k = qMax<qsizetype>(0, n - 3); k < n; ++k)
            difference += QStringLiteral("\n    ") + got[k];
        return false;
    }
    return true;
}
