#include "AgeProfileDlg.h"
#include "ChartAgeView.h"
#include "ChartDescription.h"
#include "ChartEthnicMixView.h"
#include "ChartParameters.h"
#include "CommonDialogs.h"
#include "EmpSelectSheet.h"
#include "EmpSet.h"
#include "EmployeeListsCompany.h"
#include "EthnicDlg.h"
#include "JobsCompany.h"
#include "ManagementCompany.h"
#include "MaskedEdit.h"
#include "PersonnelFixture.h"
#include "PrintPapers.h"
#include "ProfileSet.h"
#include "RepOrgPlus.h"
#include "RepPostOrg.h"
#include "RepSkillsMatching.h"
#include "ReportCompany.h"
#include "ReportCriteria.h"
#include "ReportViews.h"
#include "RepresentationCharts.h"
#include "TestMain.h"
#include "TestWait.h"
#include "TrainingReportCourses.h"
#include "UnmistakablePay.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Every report view that reads employees or their records. The course reports that only
// count a course's places or add up its costs (course diary and booking, course action
// diary, training budget, cost analysis summary) report on courses, not on people, and
// stay the same for every user.
const char* const kReportViews[] = {
    "CRepAbs", "CRepManagement", "CRepAge", "CRepAbsenceSummary", "CRepAbsenceSummaryReason", "CRepAttendance",
    "CRepBen", "CRepCar", "CRepDisciplinary", "CRepDisciplinarySummary", "CRepDisabled", "CRepEthnic",
    "CRepGenderMix", "CRepGrievance", "CRepGrievanceSummary", "CRepHolidayListDate", "CRepHolidayListEmployee",
    "CRepLeaver", "CRepLeaverSummary", "CRepLOS", "CRepPhone", "CRepPhoneDeptLoc", "CRepEmployment", "CRepJobs",
    "CRepPay", "CRepNotes", "CRepQualifications", "CRepSkillsMatching", "CRepPost", "CRepPostSummary",
    "CRepEmployee", "CRepEmr", "CRepOpenEndedAbsences", "CRepTurnover", "CRepCourseDelegates",
    "CRepDelegateActionDiary", "CRepTrain", "CRepTrainingCostDetail", "CRepTrainingDetails", "CRepTrainingNeeds",
};

// The tables that hold an employee's own rows, with the column naming him.
const char* const kEmployeeRows[][2] = {
    {"Employee2", "empid"}, {"e-jobs", "empid"}, {"e-payhist", "empid"}, {"e-notes", "empid"},
    {"e-benefit", "empid"}, {"e-carhistory", "empid"}, {"e-appraisal", "empid"}, {"e-qualifications", "empid"},
    {"e-discipline", "empid"}, {"e-griev", "empid"}, {"EmployeeDocuments", "empid"},
    {"Action_Diary_Personnel", "empid"}, {"e-training", "empid"}, {"e-absence", "empid"}, {"e-hols", "empid"},
    {"e-holyear", "empid"}, {"DelegatePlace", "EmployeeID"}, {"DelegatePlace_Cost", "EmployeeID"},
    {"DelegatePlace_DelegateAction", "EmployeeID"}, {"Employee_TrainingNeed", "EmployeeID"},
    {"Employee_TNAProfile", "EmployeeID"}, {"Employee", "empid"},
};

struct User
{
    const char* initials;
    int level;
};

// Everything (the administrator: every department and location); one department in every
// location and another in one location, above level 5; no access rows at all.
const User kEverything{"ADMIN", 0};
const User kRestricted{"RES", 5};
const User kNoRows{"NOROWS", 0};

using Outputs = QMap<QString, QString>;

// The post holders are counted for the whole company, whoever reads the count: these
// outputs, or their part from the given line on, are the company's; where the holders are
// named, the name of one the user may not see is withheld and his place stays held.
const struct
{
    const char* output;
    const char* from;
} kCompanyWide[] = {
    {"CRepPostSummary", ""},
    {"CRepManagement", "#S#Post Summary"},
    {"post organisation chart", ""},
};

} // namespace

// Every report, chart and organisation-chart file, as three users of the shared company:
// what each shows is what the administrator sees when the company holds only the employees
// the employee picker lets that user open. The users' outputs are taken first; then the
// employees each may not see are taken out of the company, widest user first, and the
// administrator's outputs must come out the same, text for text.
class AccessEverywhereTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportCompany> f;
    QTemporaryDir dir;

    void logIn(const User& user)
    {
        auto profile = std::make_shared<CProfileSet>();
        profile->m_nSecLevel = user.level;
        f->app->SetUserInitials(QString::fromLatin1(user.initials));
        f->app->SetUserProfile(profile);
    }

    // The employees the picker lets the logged-in user open, by id.
    QSet<long> pickerShows()
    {
        QSet<long> ids;
        CEmpSet employees;
        if (!OpenSet(QStringLiteral("[Employee]"), &employees, CRecordset::snapshot, CRecordset::readOnly))
            return ids;
        for (; !employees.IsEOF(); employees.MoveNext())
            if (!CEmpSelectSheet::IsOutsideUser(employees))
                ids.insert(employees.m_empid);
        return ids;
    }

    // The widest criteria a form offers: a long period, leavers included.
    static void widen(CReportView& view)
    {
        if (auto* start = view.GetDlgItem<CMaskedEdit>(CReportView::IDC_START_DATE))
            start->SetData(QStringLiteral("01/01/1990"));
        if (auto* end = view.GetDlgItem<CMaskedEdit>(CReportView::IDC_END_DATE))
            end->SetData(QStringLiteral("31/12/2030"));
        for (QCheckBox* box : view.findChildren<QCheckBox*>())
            if (box->text().contains(QStringLiteral("Leavers")) && !box->isChecked())
                box->click();
    }

    // The report view of the class opened with the widest criteria; null when there is none.
    std::unique_ptr<CReportView> openedReport(const char* viewClass)
    {
        const ReportViewFactory make = FindReportView(viewClass);
        if (!make)
            return nullptr;
        std::unique_ptr<CView> made(make());
        if (!dynamic_cast<CReportView*>(made.get()))
            return nullptr;
        std::unique_ptr<CReportView> view(static_cast<CReportView*>(made.release()));
        f->openView(view.get(), QString::fromLatin1(viewClass));
        widen(*view);
        return view;
    }

    QString reportText(const char* viewClass)
    {
        const std::unique_ptr<CReportView> view = openedReport(viewClass);
        if (!view)
            return QStringLiteral("no report view");
        // Skills matching lists nobody until a skill is asked for.
        if (auto* skills = dynamic_cast<CRepSkillsMatching*>(view.get())) {
            ReportCriteria::choose(*skills, CRepSkillsMatching::IDC_QUALIFICATION, QStringLiteral("DEG"));
            skills->GetDlgItem<QAbstractButton>(CRepSkillsMatching::IDC_ADD)->click();
        }
        if (!view->UpdateData(true))
            return QStringLiteral("criteria refused");
        return ReportText(*view);
    }

    // Every pay figure of the company made unmistakable (of the set given), a grade and a band
    // given to prove theirs by.
    bool setUnmistakablePay(int figures = 0)
    {
        f->exec(QStringLiteral("DELETE FROM [v-salarygrade] WHERE [GradeCode] = 'UNMISTAKABLE'"));
        f->exec(QStringLiteral("DELETE FROM [v-salaryband] WHERE [SalaryBand] = 'UNMISTAKABLE'"));
        f->exec(QStringLiteral("INSERT INTO [v-salarygrade] ([GradeCode], [SalaryAmount]) VALUES ('UNMISTAKABLE', 1)"));
        f->exec(QStringLiteral("INSERT INTO [v-salaryband] ([SalaryBand], [lowersalarylimit], [uppersalarylimit]) "
                               "VALUES ('UNMISTAKABLE', 1, 2)"));
        QString empty;
        if (!UnmistakablePay::Set(*f->app->GetDatabase(false), empty, figures))
            qWarning("no row proves %s", qPrintable(empty));
        return empty.isEmpty();
    }

    // The words of the report as printed through File/Print on the paper, upright or turned.
    QString printedText(const char* viewClass, const QPageSize& paper, bool turned)
    {
        const std::unique_ptr<CReportView> view = openedReport(viewClass);
        if (!view || !view->UpdateData(true))
            return QString();
        const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
        QFile::remove(pdf);
        return PrintedOnPaper(paper, turned, [&] {
            PrintToPdf(*view, pdf);
            QProcess words;
            words.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
            words.waitForFinished(TestWait::kBoundMs);
            return QString::fromUtf8(words.readAllStandardOutput());
        });
    }

    template <class View> QString chart(int dialog, CChartParameters values)
    {
        ChartParameters(dialog) = values;
        View view;
        view.OnInitialUpdate();
        return DescribeChart(*view.m_Graph.GetHandle());
    }

    template <class View> QString orgChart(const std::function<void(View&)>& choose)
    {
        const QString path = dir.filePath(QStringLiteral("orgchart.txt"));
        QFile::remove(path);
        SetFileDialogHook([path](const FileDialogRequest&) { return path; });
        View view;
        view.OnInitialUpdate();
        choose(view);
        view.OnExport();
        SetFileDialogHook({});
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("no file");
    }

    Outputs outputs()
    {
        Outputs out;
        for (const char* viewClass : kReportViews)
            out.insert(QString::fromLatin1(viewClass), reportText(viewClass));

        CChartParameters values;
        values.reportDate = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
        values.deptCode = values.locCode = QStringLiteral("<<ALL>>");
        out.insert(QStringLiteral("gender mix chart"), chart<CChartGenderMixView>(305, values));
        out.insert(QStringLiteral("disabled chart"), chart<CChartDisabledView>(309, values));
        out.insert(QStringLiteral("ethnic mix chart"), chart<CChartEthnicMixView>(313, values));
        const QString ethnic = EthnicCondition({{QStringLiteral("<<BLANK>>"), true}});
        CChartParameters ethnicValues = values;
        ethnicValues.chartStatement =
            EthnicChartStatement(ethnic, values.reportDate, values.deptCode, values.locCode);
        out.insert(QStringLiteral("ethnic chart"), chart<CChartEthnicView>(312, ethnicValues));
        CChartParameters ages = values;
        const AgeBands bands =
            BuildAgeBands({25, 35, 45, 55, 65}, QDate::currentDate(), values.reportDate, values.deptCode, values.locCode);
        ages.bandStatements = bands.statements;
        ages.bandLabels = bands.labels;
        out.insert(QStringLiteral("age profile chart"), chart<CChartAgeView>(314, ages));
        for (int level : {1, 2}) {
            CChartParameters byLevel = values;
            byLevel.level = level;
            const QString suffix = level == 1 ? QStringLiteral(" by department") : QStringLiteral(" by location");
            out.insert(QStringLiteral("gender mix chart") + suffix, chart<CChartGenderMixDeptLocView>(308, byLevel));
            out.insert(QStringLiteral("disabled chart") + suffix, chart<CChartDisabledDeptLocView>(310, byLevel));
            byLevel.companyStatement = EthnicCompanyStatement(ethnic, values.reportDate);
            byLevel.levelStatement = EthnicLevelStatement(ethnic, values.reportDate, level);
            out.insert(QStringLiteral("ethnic chart") + suffix, chart<CChartEthnicDeptLocView>(311, byLevel));
        }

        out.insert(QStringLiteral("employee organisation chart"), orgChart<CRepOrgPlus>([](CRepOrgPlus& view) {
                       view.CheckDlgButton(CRepOrgPlus::IDC_JOB_TITLES, true);
                       view.CheckDlgButton(CRepOrgPlus::IDC_REPORTS_TO, true);
                   }));
        out.insert(QStringLiteral("post organisation chart"), orgChart<CRepPostOrg>([](CRepPostOrg& view) {
                       view.CheckDlgButton(CRepPostOrg::IDC_EMPLOYEE_NAMES, true);
                   }));
        return out;
    }

    // The first line where the output differs from the one expected, as the two lines; empty
    // when they are the same.
    static QString firstDifference(const QString& output, const QString& expected)
    {
        if (output == expected)
            return {};
        const QStringList a = output.split(QLatin1Char('\n'));
        const QStringList b = expected.split(QLatin1Char('\n'));
        for (qsizetype n = 0; n < qMax(a.size(), b.size()); ++n)
            if (a.value(n) != b.value(n))
                return QStringLiteral("\n    shows:    %1\n    expected: %2").arg(a.value(n), b.value(n));
        return {};
    }

    // The names of the employees outside the set, as the post organisation chart writes them.
    QStringList namesOutside(const QSet<long>& ids)
    {
        QStringList names;
        CEmpSet employees;
        if (!OpenSet(QStringLiteral("[Employee]"), &employees, CRecordset::snapshot, CRecordset::readOnly))
            return names;
        for (; !employees.IsEOF(); employees.MoveNext())
            if (!ids.contains(employees.m_empid))
                names << QStringLiteral("\"%1 %2\"").arg(employees.m_Firstname, employees.m_Surname);
        return names;
    }

    // What a user should read: the administrator's output in the company of those the user
    // may see, but the company's post holders where they are counted.
    static Outputs expectedOf(Outputs alike, const Outputs& full, const QStringList& hidden)
    {
        for (const auto& wide : kCompanyWide) {
            const QString key = QString::fromLatin1(wide.output);
            QString company = full.value(key);
            for (const QString& name : hidden)
                company.replace(name, QStringLiteral("\"<<RESTRICTED>>\""));
            const QString from = QString::fromLatin1(wide.from);
            QString& own = alike[key];
            const qsizetype at = own.indexOf(from);
            const qsizetype companyAt = company.indexOf(from);
            if (at >= 0 && companyAt >= 0)
                own = own.left(at) + company.mid(companyAt);
        }
        return alike;
    }

    // Takes out of the company every employee outside the set, with his rows.
    void keepOnly(const QSet<long>& ids)
    {
        QStringList kept{QStringLiteral("-1")};
        for (long id : ids)
            kept << QString::number(id);
        for (const auto& table : kEmployeeRows)
            f->exec(QStringLiteral("DELETE FROM [%1] WHERE NOT ([%2] IN (%3))")
                        .arg(QLatin1String(table[0]), QLatin1String(table[1]), kept.join(QLatin1Char(','))));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        f = std::make_unique<ReportCompany>();
        AddEmploymentDetails(*f);
        AddBenefitRows(*f);
        AddCaseRows(*f);
        AddLeaverRows(*f);
        AddAgeRows(*f);
        AddEmployeeListRows(*f);
        AddHolidayListRows(*f);
        AddJobsCompanyHistory(*f);
        AddJobsCompanyNotes(*f);
        AddJobsCompanyQualifications(*f);
        AddJobsCompanyPosts(*f);
        AddTrainingReportCourses(*f);
        f->exec(QStringLiteral("INSERT INTO [Users] ([Initials], [UserName], [Profile], [SecLevel]) VALUES "
                               "('NOROWS', 'No rows', 'CLERK', 0)"));
    }
    void cleanupTestCase() { f.reset(); }

    // A user whose profile hides pay ("Hide Salary Amount") reads no pay figure in any report,
    // chart or organisation-chart file; one who may see pay reads it in the pay reports. What he
    // reads is the same, line for line, whatever the figures: the company's pay, grades' amounts
    // and bands' limits changed (in their order and how they stand to each other too), every
    // output comes out as before.
    void noOutputShowsHiddenPay()
    {
        QVERIFY(setUnmistakablePay());
        logIn(kEverything);
        QVERIFY(!UnmistakablePay::Shown(reportText("CRepPay")).isEmpty());
        QVERIFY(!UnmistakablePay::Shown(reportText("CRepJobs")).isEmpty());
        auto hidden = std::make_shared<CProfileSet>();
        hidden->m_Salary = true;
        f->app->SetUserProfile(hidden);
        const Outputs seen = outputs();
        QVERIFY(setUnmistakablePay(1));
        const Outputs seenAgain = outputs();
        logIn(kEverything);
        QStringList shown;
        for (const Outputs* outputs : {&seen, &seenAgain})
            for (auto it = outputs->cbegin(); it != outputs->cend(); ++it)
                for (const QString& figure : UnmistakablePay::Shown(it.value()))
                    shown << it.key() + QStringLiteral(": ") + figure;
        shown.removeDuplicates();
        for (auto it = seen.cbegin(); it != seen.cend(); ++it)
            if (const QString difference = firstDifference(it.value(), seenAgain.value(it.key())); !difference.isEmpty())
                shown << it.key() + QStringLiteral(" differs with the figures:") + difference;
        QVERIFY2(shown.isEmpty(), qPrintable(shown.join(QLatin1Char('\n'))));
    }

    // What a user whose profile hides pay prints of the reports that show pay holds no pay
    // figure on any page, on small paper upright or turned, a column cut or not; the same
    // print shows pay to one who may see it.
    void printedPayReportsShowNoHiddenPay_data() { AddPrintPaperRows(); }
    void printedPayReportsShowNoHiddenPay()
    {
        QFETCH(QPageSize, paper);
        QFETCH(bool, turned);
        QVERIFY(setUnmistakablePay());
        logIn(kEverything);
        QVERIFY(!UnmistakablePay::Shown(printedText("CRepPay", paper, turned)).isEmpty());
        auto hidden = std::make_shared<CProfileSet>();
        hidden->m_Salary = true;
        f->app->SetUserProfile(hidden);
        QStringList shown;
        for (const char* viewClass : {"CRepPay", "CRepJobs", "CRepEmployment", "CRepManagement", "CRepEmployee"}) {
            f->messages.clear();
            const QString text = printedText(viewClass, paper, turned);
            // A report too wide for the paper is refused in words, and prints nothing.
            if (text.trimmed().isEmpty() && f->messages.isEmpty())
                shown << QString::fromLatin1(viewClass) + QStringLiteral(": nothing printed, and nothing said");
            for (const QString& figure : UnmistakablePay::Shown(text))
                shown << QString::fromLatin1(viewClass) + QStringLiteral(": ") + figure;
        }
        logIn(kEverything);
        QVERIFY2(shown.isEmpty(), qPrintable(shown.join(QLatin1Char('\n'))));
    }

    void everyOutputHoldsWhomThePickerShows()
    {
        QMap<QString, Outputs> seen;
        QMap<QString, QSet<long>> shown;
        QMap<QString, QStringList> hidden;
        for (const User& user : {kEverything, kRestricted, kNoRows}) {
            logIn(user);
            shown[QLatin1String(user.initials)] = pickerShows();
            hidden[QLatin1String(user.initials)] = namesOutside(shown[QLatin1String(user.initials)]);
            seen[QLatin1String(user.initials)] = outputs();
        }
        QCOMPARE(shown[QLatin1String(kNoRows.initials)], QSet<long>());
        QVERIFY(shown[QLatin1String(kRestricted.initials)].size() > 1);
        QVERIFY(shown[QLatin1String(kRestricted.initials)] != shown[QLatin1String(kEverything.initials)]);

        QStringList differences;
        const Outputs& full = seen[QLatin1String(kEverything.initials)];
        for (const User& user : {kEverything, kRestricted, kNoRows}) {
            keepOnly(shown[QLatin1String(user.initials)]);
            logIn(kEverything);
            const Outputs reduced = outputs();
            const Outputs alike = expectedOf(reduced, full, hidden[QLatin1String(user.initials)]);
            const Outputs& own = seen[QLatin1String(user.initials)];
            for (auto it = own.cbegin(); it != own.cend(); ++it)
                if (it.value() != alike.value(it.key()))
                    differences << QStringLiteral("%1 as %2%3")
                                       .arg(it.key(), QLatin1String(user.initials),
                                            firstDifference(it.value(), alike.value(it.key())));
            // What nobody may see is what an empty company shows: every output must show
            // somebody to the administrator, or it proves nothing.
            if (user.initials == kNoRows.initials)
                for (auto it = full.cbegin(); it != full.cend(); ++it)
                    if (it.value() == reduced.value(it.key()))
                        differences << it.key() + QStringLiteral(" shows nobody of the company to the administrator");
        }
        for (const QString& difference : differences)
            qWarning().noquote() << difference;
        QVERIFY2(differences.isEmpty(), "outputs differ from what the picker shows (listed above)");
    }
};

PERSONNEL_TEST(AccessEverywhereTest)
#include "tst_AccessEverywhere.moc"
