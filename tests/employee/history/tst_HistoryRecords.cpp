#include "ActiveEmpDoc.h"
#include "BenefitDlg.h"
#include "BenefitSet.h"
#include "ChangeAtThePause.h"
#include "CurrencyEdit.h"
#include "DatedRowSteps.h"
#include "DesignedEdit.h"
#include "DesignerEvents.h"
#include "DesignerState.h"
#include "DateFunctions.h"
#include "DocTemplates.h"
#include "DocumentsServices.h"
#include "EmpDoc.h"
#include "EmpRecordWindows.h"
#include "DiaryActionHook.h"
#include "DynControl.h"
#include "DynControlRecord.h"
#include "DynUserDef.h"
#include "EmpPage10.h"
#include "EmpPage11.h"
#include "EmpPage12.h"
#include "EmpPage13.h"
#include "EmpPage22.h"
#include "EmpPage23.h"
#include "EmpPage6.h"
#include "EmpPage7.h"
#include "EmpPage9.h"
#include "EmployeeFixture.h"
#include "EmployeeHold.h"
#include "FrameworkControls.h"
#include "HeldWriteLock.h"
#include "HistoryDates.h"
#include "HistoryRecordDlg.h"
#include "JobDlg.h"
#include "JobSet.h"
#include "ListRows.h"
#include "LookupCombo.h"
#include "MainFrame.h"
#include "OdbcStatement.h"
#include "OtherUserProcess.h"
#include "PayChangeRun.h"
#include "SavePause.h"
#include "PayHistoryDlg.h"
#include "ProfileSet.h"
#include "ReplacedEmployee.h"
#include "PropertySheet.h"
#include "QualificationDlg.h"
#include "Resources.h"
#include "SalaryGradeList.h"
#include "ShiftList.h"
#include "SalaryGradeSet.h"
#include "SalarySet.h"
#include "ShownText.h"
#include "TabView.h"
#include "TestDatabase.h"
#include "TestWait.h"
#include "UserEvent.h"
#include "TestMain.h"
#include "TypedListCtrl.h"
#include "UsersLocale.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QDate>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QTemporaryDir>
#include <thread>
#include <utility>

namespace {

constexpr long kEmp = 7;

// What a user whose profile hides pay is told instead of a check of a pay hidden from him
// against a salary band.
const QString kBandNotChecked = QStringLiteral(
    "Your profile hides pay, so this pay cannot be checked against the salary band. Ask a user who may see pay to "
    "enter it.");

// The record dialog the page has just opened.
CHistoryRecordDlg* openDialog()
{
    return qobject_cast<CHistoryRecordDlg*>(QApplication::activeModalWidget());
}

void click(CHistoryRecordDlg* dlg, int id)
{
    dlg->GetDlgItem<QPushButton>(id)->click();
}

// Runs the page's command, whose dialog the body fills and closes.
void withDialog(const std::function<void()>& command, const std::function<void(CHistoryRecordDlg*)>& body)
{
    QTimer::singleShot(0, [body] {
        CHistoryRecordDlg* dlg = openDialog();
        QVERIFY(dlg);
        body(dlg);
        if (dlg->isVisible())
            click(dlg, IDCANCEL);
    });
    command();
}

// Answers the next modal property sheet (the diary's action sheet) with body.
void onModalSheet(const std::function<void(CPropertySheet*)>& body)
{
    QTimer::singleShot(0, [body] {
        if (auto* sheet = qobject_cast<CPropertySheet*>(QApplication::activeModalWidget()))
            body(sheet);
    });
}

// One history record: its page, what a valid new record needs typed, a field the edit
// changes with the column that stores it, and a refused entry with its message.
struct Record
{
    const char* name;
    const char* table;
    std::function<CHistoryPage*()> page;
    std::function<void(CHistoryRecordDlg*)> fill;
    int editField;
    const char* editColumn;
    std::function<void(CHistoryRecordDlg*)> refuse;
    const char* refusal;
};

const std::vector<Record>& records()
{
    const auto nothing = [](CHistoryRecordDlg*) {};
    const auto set = [](int id, const char* text) {
        return [id, text](CHistoryRecordDlg* dlg) { dlg->SetDlgItemText(id, QString::fromLatin1(text)); };
    };
    static const std::vector<Record> all = {
        {"benefit", "[e-benefit]", [] { return new CEmpPage6; }, nothing, 1084, "[notes]",
         set(1088, "01/01/2000"), "Invalid date range."},
        {"job", "[e-jobs]", [] { return new CEmpPage12; }, nothing, 1108, "[changereason]",
         set(1103, "01/01/2000"), "Invalid date range."},
        {"pay", "[e-payhist]", [] { return new CEmpPage22; }, set(1106, "1000"), 1084, "[notes]",
         set(1106, "12.345"), "Invalid salary amount."},
        {"note", "[e-notes]", [] { return new CEmpPage13; }, set(1089, "Called in"), 1089, "[Details]",
         set(1089, "   "), "Details must be entered."},
        {"car", "[e-carhistory]", [] { return new CEmpPage9; }, set(1108, "Ford"), 1096, "[Model]",
         set(1108, "  "), "Make must be entered."},
        {"appraisal", "[e-appraisal]", [] { return new CEmpPage7; }, set(1097, "Ann"), 1084, "[Notes]",
         set(1097, " "), "Reviewed by must be entered."},
        {"qualification", "[e-qualifications]", [] { return new CEmpPage23; }, nothing, 1497,
         "[Establishment]", nothing, "Record already exists"},
        {"discipline", "[e-discipline]", [] { return new CEmpPage10; }, set(1090, "Late"), 1091,
         "[ActionTaken]", set(1090, " "), "Problem description must be entered."},
        {"grievance", "[e-griev]", [] { return new CEmpPage11; }, set(1089, "Pay"), 1094, "[ToBeActionedBy]",
         set(1089, ""), "Details must be entered."},
    };
    return all;
}

// The employee's history records through their list pages and record dialogs.
class HistoryRecordsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<EmployeeFixture> fx;
    std::unique_ptr<CPropertySheet> sheet;

    QString text(const QString& sql)
    {
        OdbcStatement st(*fx->db());
        st.execDirect(fx->db()->rewriter().rewrite(sql));
        return st.fetch() ? st.getText(1) : QString();
    }
    long count(const QString& table)
    {
        return text(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toLong();
    }
    template <class Page> Page* show(Page* page)
    {
        sheet = std::make_unique<CPropertySheet>();
        sheet->AddPage(page);
        sheet->Create();
        return page;
    }
    void band(const char* code, double lower, double upper)
    {
        fx->exec(QStringLiteral("INSERT INTO [v-salaryband] ([SalaryBand], [lowersalarylimit], [uppersalarylimit], "
                                "[InUse]) VALUES ('%1', %2, %3, TRUE)")
                     .arg(QLatin1String(code))
                     .arg(lower)
                     .arg(upper));
    }
    // The list page of a dated table: jobs or pay.
    CHistoryPage* datedPage(const QString& table)
    {
        return table == QLatin1String("[e-jobs]") ? static_cast<CHistoryPage*>(show(new CEmpPage12))
                                                 : show(new CEmpPage22);
    }
    // A job in the post from the day, added through the job page's dialog, what is given run
    // just before OK: the post still chosen in a dialog the save left open, else empty.
    QString addJobInPost(const QString& post, const QString& from, const std::function<void()>& beforeOk = {})
    {
        CEmpPage12* page = show(new CEmpPage12);
        QString kept;
        withDialog([page] { page->OnAdd(); },
                   [&](CHistoryRecordDlg* dlg) {
                       dlg->SetDlgItemText(1102, from);
                       auto* posts = dlg->GetDlgItem<QComboBox>(1117);
                       posts->setCurrentIndex(posts->findText(post));
                       if (beforeOk)
                           beforeOk();
                       click(dlg, IDOK);
                       if (dlg->isVisible())
                           kept = posts->currentText();
                   });
        return kept;
    }
    // Chooses the grade on a pay row's dialog as the user does, which fills the pay from it.
    static void chooseGrade(CHistoryRecordDlg* dlg, const QString& grade)
    {
        auto* grades = dlg->GetDlgItem<QComboBox>(CPayHistoryDlg::IDC_GRADE);
        const int index = grades->findText(grade, Qt::MatchStartsWith);
        grades->setCurrentIndex(index);
        emit grades->activated(index);
    }
    void setProfile(const QString& code, bool hidePay = false)
    {
        auto profile = std::make_shared<CProfileSet>();
        profile->m_Profile = code;
        profile->m_Salary = hidePay;
        fx->app->SetUserProfile(profile);
    }

    // The record's page with one row added through its dialog, for an employee whose record
    // window opens on both users' screens.
    CHistoryPage* showWithOneRow(const Record& r)
    {
        fx->exec(QStringLiteral("INSERT INTO [Employee2] ([empid]) VALUES (7)"));
        CHistoryPage* page = show(r.page());
        withDialog([page] { page->OnAdd(); },
                   [&](CHistoryRecordDlg* dlg) {
                       r.fill(dlg);
                       click(dlg, IDOK);
                   });
        return page;
    }
    // Another user deletes the employee through his own record window: what went wrong, if anything.
    QString anotherUserDeletesTheEmployee()
    {
        return OtherUserProcess::Run(QStringLiteral("EmpViewTest"), QStringLiteral("anotherUserDeletes"),
                                     {fx->app->GetDataSourceName(), QString::number(kEmp)});
    }

    // The designed field bound to [position] gives the job a post: the save finds it in the
    // list of posts, so the posts these tests type are listed.
    void listPostsTyped()
    {
        for (const QString& post : {QStringLiteral("Manager"), QStringLiteral("Accepted"), QStringLiteral("Refused"),
                                    QString(50, u'p')})
            fx->exec(QStringLiteral("INSERT INTO [v-position] ([keyfield]) VALUES ('%1')").arg(post));
    }

private slots:
    void initTestCase() { RegisterFrameworkControls(); }
    // The other user of twoUsersAddARowAtOnce, in a process of his own: his database, the
    // table and the day he adds a row from.
    static QStringList otherUser()
    {
        return qEnvironmentVariable("PERSONNEL_TEST_OTHER_USER").split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    void init()
    {
        SetActiveEmpIdGetter([] { return kEmp; });
        if (const QStringList other = otherUser(); !other.isEmpty()) {
            fx = std::make_unique<EmployeeFixture>(other.at(0));
            return;
        }
        fx = std::make_unique<EmployeeFixture>();
        fx->answer = IDYES;
        for (const char* sql :
             {"INSERT INTO [Employee] ([empid], [Surname]) VALUES (7, 'Seven')",
              "INSERT INTO [v-benefit] ([keyfield]) VALUES ('ZZGYM')",
              "INSERT INTO [v-disact] ([keyfield]) VALUES ('ZZWARN')",
              "INSERT INTO [v-qualificationlevel] ([Description], [QualCode]) VALUES ('Test level', 'ZZQ')",
              "INSERT INTO [v-qualsubjects] ([Description], [SubjectCode]) VALUES ('Test subject', 'ZZS')"})
            fx->exec(QString::fromLatin1(sql));
        setProfile(QString());
    }
    void cleanup()
    {
        sheet.reset();
        SetDiaryHooks({});
        SetActiveEmpIdGetter({});
        fx.reset();
    }

    // A qualification's grade (a long text column holding a code) that another user deletes
    // while this user has it chosen (nobody holds it, so his delete passes) refuses the save
    // in words, nothing stored, the dialog keeping the choice; still there, it is stored.
    void aGradeDeletedWhileTheDialogHasItChosen_data()
    {
        QTest::addColumn<bool>("deleted");
        QTest::newRow("grade there: stored") << false;
        QTest::newRow("grade deleted meanwhile: refused") << true;
    }
    void aGradeDeletedWhileTheDialogHasItChosen()
    {
        QFETCH(bool, deleted);
        fx->exec(QStringLiteral("INSERT INTO [v-Grades] ([keyfield]) VALUES ('Highest Honours')"));
        CHistoryPage* page = show(new CEmpPage23);
        QString theirs;
        QString kept;
        fx->messages.clear();
        withDialog([page] { page->OnAdd(); }, [&](CHistoryRecordDlg* dlg) {
            auto* grade = dlg->GetDlgItem<QComboBox>(CQualificationDlg::IDC_GRADE);
            grade->setCurrentIndex(grade->findText(QStringLiteral("Highest Honours")));
            if (deleted)
                theirs = OtherUserProcess::Run(QStringLiteral("HistoryRecordsTest"),
                                               QStringLiteral("anotherUserDeletesALookupValue"),
                                               {fx->app->GetDataSourceName(), QStringLiteral("[v-Grades]"),
                                                QStringLiteral("Highest Honours")});
            click(dlg, IDOK);
            if (dlg->isVisible())
                kept = grade->currentText();
        });
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        if (deleted) {
            QCOMPARE(fx->messages, QStringList{QStringLiteral("This grade has been deleted by another user.")});
            QCOMPARE(kept, QStringLiteral("Highest Honours"));
            QCOMPARE(count(QStringLiteral("[e-qualifications]")), 0L);
            QCOMPARE(count(QStringLiteral("[v-Grades] WHERE [keyfield] = 'Highest Honours'")), 0L);
        } else {
            QCOMPARE(fx->messages, QStringList{});
            QCOMPARE(text(QStringLiteral("SELECT [Grade] FROM [e-qualifications] WHERE [empid] = 7")),
                     QStringLiteral("Highest Honours"));
        }
    }
    // Another user's delete of a value from the table's editor, for the test above; nothing
    // to do in a run of its own.
    void anotherUserDeletesALookupValue()
    {
        const QStringList other = otherUser();
        if (other.size() != 3)
            QSKIP("The other user of a test whose code is deleted, run by it");
        fx->app->SetPendingTable(other.at(1));
        CTabView view;
        view.OnInitialUpdate();
        const QList<QListWidgetItem*> items = view.GetListBox()->findItems(other.at(2), Qt::MatchExactly);
        QCOMPARE(items.size(), 1);
        view.GetListBox()->setCurrentItem(items.first());
        fx->answer = IDYES;
        view.OnDelete();
        QCOMPARE(count(QStringLiteral("%1 WHERE [keyfield] = '%2'").arg(other.at(1), other.at(2))), 0L);
    }

    // Each record is added, edited, refused with what was typed kept, and deleted.
    void addEditRefuseDelete_data()
    {
        QTest::addColumn<int>("record");
        for (size_t i = 0; i < records().size(); ++i)
            QTest::newRow(records()[i].name) << int(i);
    }
    void addEditRefuseDelete()
    {
        QFETCH(int, record);
        const Record& r = records()[size_t(record)];
        const QString table = QString::fromLatin1(r.table);
        CHistoryPage* page = show(r.page());
        withDialog([page] { page->OnAdd(); },
                   [&](CHistoryRecordDlg* dlg) {
                       r.fill(dlg);
                       click(dlg, IDOK);
                       QVERIFY2(!dlg->isVisible(), qPrintable(fx->messages.join(QLatin1Char('|'))));
                   });
        QCOMPARE(count(table), 1L);
        QCOMPARE(page->List()->GetRowCount(), 1);

        page->List()->SelectRow(0);
        withDialog([page] { page->OnUpdate(); },
                   [&](CHistoryRecordDlg* dlg) {
                       dlg->SetDlgItemText(r.editField, QStringLiteral("Edited"));
                       click(dlg, IDOK);
                   });
        QCOMPARE(text(QStringLiteral("SELECT %1 FROM %2 WHERE [empid] = %3")
                          .arg(QLatin1String(r.editColumn), table)
                          .arg(kEmp)),
                 QStringLiteral("Edited"));

        fx->messages.clear();
        withDialog([page] { page->OnAdd(); },
                   [&](CHistoryRecordDlg* dlg) {
                       r.fill(dlg);
                       r.refuse(dlg);
                       const QString typed = dlg->GetDlgItemText(r.editField);
                       click(dlg, IDOK);
                       QVERIFY(dlg->isVisible());
                       QCOMPARE(dlg->GetDlgItemText(r.editField), typed);
                       QVERIFY(!fx->db()->InTransaction());
                   });
        QVERIFY2(!fx->messages.isEmpty() && fx->messages.first().startsWith(QLatin1String(r.refusal)),
                 qPrintable(fx->messages.join(QLatin1Char('|'))));
        QCOMPARE(count(table), 1L);

        page->List()->SelectRow(0);
        page->OnDelete();
        QCOMPARE(count(table), 0L);
        QCOMPARE(page->List()->GetRowCount(), 0);
    }

    // Another user deletes the employee while a record dialog of his is open: its save is
    // refused in words, stores nothing and keeps what was typed, for every record.
    void everyRecordOfADeletedEmployeeIsRefused_data() { addEditRefuseDelete_data(); }
    void everyRecordOfADeletedEmployeeIsRefused()
    {
        QFETCH(int, record);
        const Record& r = records()[size_t(record)];
        CHistoryPage* page = show(r.page());
        const std::unique_ptr<CDatabase> other = TestDb::open(fx->app->GetDataSourceName());
        QString typed;
        bool keptOpen = false;
        withDialog([page] { page->OnAdd(); },
                   [&](CHistoryRecordDlg* dlg) {
                       r.fill(dlg);
                       dlg->SetDlgItemText(r.editField, QStringLiteral("Typed"));
                       typed = dlg->GetDlgItemText(r.editField);
                       // The other user's delete, holding him first as the program's deletes do.
                       QVERIFY(other->BeginTrans());
                       QVERIFY(HoldEmployee(*other, kEmp));
                       other->ExecuteSQL(QStringLiteral("DELETE FROM [Employee] WHERE [empid] = 7"));
                       QVERIFY(other->CommitTrans());
                       click(dlg, IDOK);
                       keptOpen = dlg->isVisible();
                       QCOMPARE(dlg->GetDlgItemText(r.editField), typed);
                   });
        QVERIFY(keptOpen);
        QCOMPARE(fx->messages, QStringList{EmployeeDeletedMessage()});
        QCOMPARE(count(QString::fromLatin1(r.table)), 0L);
    }

    // A list page stays open on the employee with the highest id while another user, in a
    // process of his own, deletes him and makes a new employee through the record window:
    // the new employee is given an id never given before, and a record added from the page
    // is refused in words and stored for nobody.
    void aPageOnADeletedEmployeeNeverWritesToTheNextNewOne_data()
    {
        QTest::addColumn<int>("record");
        for (size_t i = 0; i < records().size(); ++i)
            if (QByteArray(records()[i].name) == "note" || QByteArray(records()[i].name) == "pay" ||
                QByteArray(records()[i].name) == "qualification")
                QTest::newRow(records()[i].name) << int(i);
    }
    void aPageOnADeletedEmployeeNeverWritesToTheNextNewOne()
    {
        QFETCH(int, record);
        const Record& r = records()[size_t(record)];
        fx->exec(QStringLiteral("INSERT INTO [Employee2] ([empid]) VALUES (7)"));
        fx->exec(QStringLiteral("INSERT INTO [v-deptlocover] ([Initials], [DeptCode], [LocCode]) "
                                "VALUES ('TU', '<<ALL>>', '<<ALL>>')"));
        CHistoryPage* page = show(r.page());
        const QString theirs = OtherUserProcess::Run(QStringLiteral("HistoryRecordsTest"),
                                                     QStringLiteral("anotherUserReplacesHim"),
                                                     {fx->app->GetDataSourceName(), QStringLiteral("replace")});
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        const long newcomer = text(QStringLiteral("SELECT [empid] FROM [Employee] WHERE [Surname] = 'Newcombe'")).toLong();
        bool keptOpen = false;
        withDialog([page] { page->OnAdd(); },
                   [&](CHistoryRecordDlg* dlg) {
                       r.fill(dlg);
                       click(dlg, IDOK);
                       keptOpen = dlg->isVisible();
                   });
        QCOMPARE(fx->messages, QStringList{EmployeeDeletedMessage()});
        QVERIFY(keptOpen);
        QCOMPARE(count(QString::fromLatin1(r.table)), 0L);
        QCOMPARE(newcomer, kEmp + 1);
    }
    // The other user of aPageOnADeletedEmployeeNeverWritesToTheNextNewOne; nothing to do in
    // a run of its own.
    void anotherUserReplacesHim()
    {
        if (otherUser().value(1) != QLatin1String("replace"))
            QSKIP("The other user of aPageOnADeletedEmployeeNeverWritesToTheNextNewOne, run by it");
        fx->answer = IDNO;
        QVERIFY2(DeleteThenAddAnEmployee(*fx->app, kEmp, QStringLiteral("Newcombe")),
                 qPrintable(fx->messages.join(QLatin1Char('|'))));
    }

    // Another user deletes the employee, his rows with him, while his record shows in the
    // page. Before the Update: it says so and opens nothing. While its dialog is open: the
    // save is refused in the delete's words and keeps what was typed. Either way nothing is
    // stored and the list is read again: the employee's rows went with him, for every record.
    void editOfARecordGoneWithItsEmployeeIsRefused_data()
    {
        QTest::addColumn<int>("record");
        QTest::addColumn<bool>("whileOpen");
        for (size_t i = 0; i < records().size(); ++i) {
            QTest::addRow("%s, deleted before the Update: said, nothing opens", records()[i].name) << int(i) << false;
            QTest::addRow("%s, deleted while its dialog is open: refused", records()[i].name) << int(i) << true;
        }
    }
    void editOfARecordGoneWithItsEmployeeIsRefused()
    {
        QFETCH(int, record);
        QFETCH(bool, whileOpen);
        const Record& r = records()[size_t(record)];
        CHistoryPage* page = showWithOneRow(r);
        QCOMPARE(count(QString::fromLatin1(r.table)), 1L);
        QCOMPARE(page->List()->GetRowCount(), 1);
        if (!whileOpen)
            QCOMPARE(anotherUserDeletesTheEmployee(), QString());
        fx->messages.clear();
        bool opened = false;
        bool keptOpen = false;
        page->List()->SelectRow(0);
        QTimer::singleShot(0, [&] {
            CHistoryRecordDlg* dlg = openDialog();
            if (!dlg)
                return;
            opened = true;
            if (whileOpen)
                QCOMPARE(anotherUserDeletesTheEmployee(), QString());
            dlg->SetDlgItemText(r.editField, QStringLiteral("Typed"));
            click(dlg, IDOK);
            keptOpen = dlg->isVisible();
            QCOMPARE(dlg->GetDlgItemText(r.editField), QStringLiteral("Typed"));
            if (dlg->isVisible())
                click(dlg, IDCANCEL);
        });
        page->OnUpdate();
        QCoreApplication::processEvents();
        QCOMPARE(opened, whileOpen);
        QCOMPARE(keptOpen, whileOpen);
        QCOMPARE(fx->messages, QStringList{EmployeeDeletedMessage()});
        QCOMPARE(count(QString::fromLatin1(r.table)), 0L);
        QCOMPARE(page->List()->GetRowCount(), 0);
    }

    // Another user deletes the employee while his page lists a record: its Delete is refused
    // in the delete's words before anything is asked, and the list is read again, for every
    // record.
    void deleteOfARecordGoneWithItsEmployeeIsRefused_data() { addEditRefuseDelete_data(); }
    void deleteOfARecordGoneWithItsEmployeeIsRefused()
    {
        QFETCH(int, record);
        const Record& r = records()[size_t(record)];
        CHistoryPage* page = showWithOneRow(r);
        QCOMPARE(page->List()->GetRowCount(), 1);
        QCOMPARE(anotherUserDeletesTheEmployee(), QString());
        fx->messages.clear();
        page->List()->SelectRow(0);
        page->OnDelete();
        QCOMPARE(fx->messages, QStringList{EmployeeDeletedMessage()});
        QCOMPARE(page->List()->GetRowCount(), 0);
        QVERIFY(!fx->db()->InTransaction());
    }

    // Adding a row from 1 March ends the open row on the last day of February, in any
    // year; a save the database refuses after that leaves it open.
    void addingClosesTheOpenRow_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("end");
        for (const char* table : {"[e-jobs]", "[e-payhist]"}) {
            QTest::addRow("%s 1969", table) << table << 1969 << "1969-02-28";
            QTest::addRow("%s 2037", table) << table << 2037 << "2037-02-28";
            QTest::addRow("%s 2096", table) << table << 2096 << "2096-02-29";
            QTest::addRow("%s 2100", table) << table << 2100 << "2100-02-28";
        }
    }
    void addingClosesTheOpenRow()
    {
        QFETCH(QString, table);
        QFETCH(int, year);
        QFETCH(QString, end);
        fx->exec(QStringLiteral("INSERT INTO %1 ([empid], [datefrom]) VALUES (%2, #%3-01-01#)")
                     .arg(table)
                     .arg(kEmp)
                     .arg(year));
        CHistoryPage* page = datedPage(table);
        const QString from = QStringLiteral("01/03/%1").arg(year);
        // The database refuses the new row after the open one was ended: that stays open.
        if (TestDb::isPostgres())
            fx->exec(QStringLiteral("REVOKE INSERT ON %1 FROM CURRENT_USER").arg(table));
        else
            fx->exec(QStringLiteral("CREATE TRIGGER [RefuseNewRow] BEFORE INSERT ON %1 "
                                    "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                         .arg(table));
        withDialog([page] { page->OnAdd(); },
                   [&](CHistoryRecordDlg* dlg) {
                       dlg->SetDlgItemText(1102, from);
                       click(dlg, IDOK);
                       QVERIFY(dlg->isVisible());
                   });
        QVERIFY(!fx->messages.isEmpty());
        QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE [dateto] IS NULL").arg(table)),
                 QStringLiteral("1"));
        QCOMPARE(count(table), 1L);
        if (TestDb::isPostgres())
            fx->exec(QStringLiteral("GRANT INSERT ON %1 TO CURRENT_USER").arg(table));
        else
            fx->exec(QStringLiteral("DROP TRIGGER [RefuseNewRow]"));
        withDialog([page] { page->OnAdd(); },
                   [&](CHistoryRecordDlg* dlg) {
                       dlg->SetDlgItemText(1102, from);
                       click(dlg, IDOK);
                   });
        QCOMPARE(
            text(QStringLiteral("SELECT [dateto] FROM %1 WHERE [datefrom] = #%2-01-01#").arg(table).arg(year))
                .left(10),
            end);
        QCOMPARE(count(table), 2L);
    }

    // Rows that overlap an existing row are refused.
    void overlapsAreRefused_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("message");
        QTest::newRow("job inside") << "[e-jobs]"
                                    << "01/03/2020"
                                    << "01/04/2020"
                                    << "Job record overlaps with an existing job record.";
        QTest::newRow("job open before") << "[e-jobs]"
                                         << "01/12/2019"
                                         << ""
                                         << "Job record overlaps with an existing job record.";
        QTest::newRow("pay inside") << "[e-payhist]"
                                    << "01/03/2020"
                                    << "01/04/2020"
                                    << "Salary record overlaps with an existing salary record.";
        QTest::newRow("pay across the start") << "[e-payhist]"
                                              << "01/12/2019"
                                              << "15/01/2020"
                                              << "Salary record overlaps with an existing salary record.";
    }
    void overlapsAreRefused()
    {
        QFETCH(QString, table);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, message);
        fx->exec(QStringLiteral(
                     "INSERT INTO %1 ([empid], [datefrom], [dateto]) VALUES (%2, #2020-01-01#, #2020-06-30#)")
                     .arg(table)
                     .arg(kEmp));
        CHistoryPage* page = datedPage(table);
        withDialog([page] { page->OnAdd(); },
                   [&](CHistoryRecordDlg* dlg) {
                       dlg->SetDlgItemText(1102, from);
                       dlg->SetDlgItemText(1103, to);
                       click(dlg, IDOK);
                       QVERIFY(dlg->isVisible());
                   });
        QCOMPARE(fx->messages.value(0), message);
        QCOMPARE(count(table), 1L);
    }

    // A code no longer offered (a post out of use, a note category gone) stays the record's
    // when it is edited.
    void retiredCodeIsKeptOnEdit_data()
    {
        QTest::addColumn<QString>("insert");
        QTest::addColumn<QString>("select");
        QTest::addColumn<QString>("kept");
        QTest::newRow("post")
            << "INSERT INTO [e-jobs] ([empid], [datefrom], [position], [Shift], [SalaryBand]) "
               "VALUES (7, #2020-01-01#, 'OLDPOST', 'NIGHTS', 'B9')"
            << "SELECT [position] & '|' & [Shift] & '|' & [SalaryBand] FROM [e-jobs]"
            << "OLDPOST|NIGHTS|B9";
        QTest::newRow("note category")
            << "INSERT INTO [e-notes] ([NoteID], [empid], [ndate], [NCat], [Details]) "
               "VALUES (1, 7, #2020-01-01#, 'Retired', 'Old')"
            << "SELECT [NCat] FROM [e-notes]"
            << "Retired";
    }
    void retiredCodeIsKeptOnEdit()
    {
        QFETCH(QString, insert);
        QFETCH(QString, select);
        QFETCH(QString, kept);
        fx->exec(QStringLiteral("INSERT INTO [v-position] ([keyfield], [inuse]) VALUES ('OLDPOST', FALSE)"));
        fx->exec(insert);
        CHistoryPage* page = insert.contains(QLatin1String("e-jobs"))
                                 ? static_cast<CHistoryPage*>(show(new CEmpPage12))
                                 : show(new CEmpPage13);
        page->List()->SelectRow(0);
        withDialog([page] { page->OnUpdate(); }, [&](CHistoryRecordDlg* dlg) { click(dlg, IDOK); });
        QCOMPARE(text(select), kept);
    }

    // Notes of a category withheld from the user's profile show as restricted and cannot be
    // opened; the administrator sees them.
    void restrictedNoteCategory_data()
    {
        QTest::addColumn<QString>("profile");
        QTest::addColumn<QString>("shown");
        QTest::newRow("restricted profile") << "CLERK"
                                            << "<<RESTRICTED>>";
        QTest::newRow("other profile") << "O'BRIEN"
                                       << "Medical";
        QTest::newRow("administrator") << ""
                                       << "Medical";
    }
    void restrictedNoteCategory()
    {
        QFETCH(QString, profile);
        QFETCH(QString, shown);
        fx->exec(QStringLiteral(
            "INSERT INTO [v-notesprofile] ([Profile], [NotesCat]) VALUES ('CLERK', 'Medical')"));
        fx->exec(QStringLiteral("INSERT INTO [e-notes] ([NoteID], [empid], [ndate], [NCat], [Details]) "
                                "VALUES (4, 7, #2020-01-01#, 'Medical', 'Private')"));
        setProfile(profile);
        CEmpPage13* page = show(new CEmpPage13);
        QCOMPARE(page->List()->GetCellText(0, 1), shown);
        page->List()->SelectRow(0);
        if (shown == QLatin1String("<<RESTRICTED>>")) {
            QCOMPARE(page->List()->GetCellText(0, 2), shown);
            page->OnUpdate();
            page->OnDelete();
            QCOMPARE(fx->messages,
                     QStringList(2, QStringLiteral("You are restricted from viewing, editing or "
                                                   "deleting this note.")));
            QCOMPARE(count(QStringLiteral("[e-notes]")), 1L);
        } else {
            QCOMPARE(page->List()->GetCellText(0, 2), QStringLiteral("Private"));
            withDialog([page] { page->OnUpdate(); },
                       [&](CHistoryRecordDlg* dlg) {
                           QCOMPARE(dlg->GetDlgItemText(1089), QStringLiteral("Private"));
                       });
        }
    }

    // Another user moves a note this user's list shows as General to a category withheld from
    // his profile, with new text: the list still shows it as it was, but Update and Delete
    // decide from the note read, refuse it in words and show none of it; nothing of it is
    // changed, and the list then shows it restricted.
    void aNoteMovedToAWithheldCategoryAfterTheListWasFilled_data()
    {
        QTest::addColumn<bool>("update");
        QTest::newRow("Update: refused, nothing shown") << true;
        QTest::newRow("Delete: refused, kept") << false;
    }
    void aNoteMovedToAWithheldCategoryAfterTheListWasFilled()
    {
        QFETCH(bool, update);
        fx->exec(QStringLiteral("INSERT INTO [v-notesprofile] ([Profile], [NotesCat]) VALUES ('CLERK', 'Medical')"));
        fx->exec(QStringLiteral("INSERT INTO [e-notes] ([NoteID], [empid], [ndate], [NCat], [Details]) "
                                "VALUES (4, 7, #2020-01-01#, 'General', 'Open')"));
        setProfile(QStringLiteral("CLERK"));
        CEmpPage13* page = show(new CEmpPage13);
        QCOMPARE(page->List()->GetCellText(0, 1), QStringLiteral("General"));
        const QString theirs = OtherUserProcess::Run(QStringLiteral("HistoryRecordsTest"),
                                                     QStringLiteral("anotherUserMovesANote"),
                                                     {fx->app->GetDataSourceName(), QStringLiteral("move")});
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        const auto note = [this] {
            return text(QStringLiteral("SELECT [NCat] FROM [e-notes] WHERE [NoteID] = 4")) + QLatin1Char('|') +
                   text(QStringLiteral("SELECT [Details] FROM [e-notes] WHERE [NoteID] = 4"));
        };
        const QString moved = QStringLiteral("Medical|Private now");
        QCOMPARE(note(), moved);
        page->List()->SelectRow(0);
        fx->messages.clear();
        QString shown;
        QTimer::singleShot(0, [&shown] {
            if (CHistoryRecordDlg* dlg = openDialog()) {
                shown = QStringLiteral("opened: ") + dlg->GetDlgItemText(CNotesDlg::IDC_DETAILS);
                dlg->SetDlgItemText(CNotesDlg::IDC_DETAILS, QStringLiteral("Mine"));
                click(dlg, IDOK);
                if (dlg->isVisible())
                    click(dlg, IDCANCEL);
            }
        });
        if (update)
            page->OnUpdate();
        else
            page->OnDelete();
        QCoreApplication::processEvents();
        QCOMPARE(shown, QString());
        QCOMPARE(fx->messages, QStringList{kNoteRestrictedMessage});
        QCOMPARE(note(), moved);
        QCOMPARE(page->List()->GetCellText(0, 2), QStringLiteral("<<RESTRICTED>>"));
    }
    // The other user of aNoteMovedToAWithheldCategoryAfterTheListWasFilled, whose profile
    // withholds nothing; nothing to do in a run of its own.
    void anotherUserMovesANote()
    {
        if (otherUser().value(1) != QLatin1String("move"))
            QSKIP("The other user of aNoteMovedToAWithheldCategoryAfterTheListWasFilled, run by it");
        CEmpPage13* page = show(new CEmpPage13);
        page->List()->SelectRow(0);
        withDialog([page] { page->OnUpdate(); }, [](CHistoryRecordDlg* dlg) {
            auto* category = dlg->GetDlgItem<QComboBox>(CNotesDlg::IDC_CATEGORY);
            category->setCurrentIndex(category->findText(QStringLiteral("Medical")));
            dlg->SetDlgItemText(CNotesDlg::IDC_DETAILS, QStringLiteral("Private now"));
            click(dlg, IDOK);
        });
        QCOMPARE(fx->messages, QStringList{});
    }

    // A designed-field row the database will not read is reported, and the record opens
    // without its designed fields, which it could then only write back empty.
    void unreadableDesignedRow_data()
    {
        QTest::addColumn<bool>("readable");
        QTest::newRow("read") << true;
        QTest::newRow("refused") << false;
    }
    void unreadableDesignedRow()
    {
        QFETCH(bool, readable);
        DynControlRecord bound;
        bound.type = DynControlRecord::kEdit;
        bound.left = 10;
        bound.top = 200;
        bound.right = 98;
        bound.bottom = 221;
        bound.boundColumn = 1; // [BenCode]
        bound.dataType = 'C';
        bound.changed = 1;
        QVERIFY(CDynUserDef::SaveLayout(CBenefitDlg::IDD, bound.ToBytes()));
        fx->exec(QStringLiteral("INSERT INTO [e-benefit] ([empid], [BenCode], [StartDate]) "
                                "VALUES (7, 'ZZGYM', #2020-01-01#)"));
        // The record as its page read it, before its table went.
        CBenefitSet set;
        set.m_empid = kEmp;
        set.m_BenCode = QStringLiteral("ZZGYM");
        set.m_StartDate = QStringLiteral("2020-01-01 00:00:00");
        if (!readable)
            fx->exec(QStringLiteral("ALTER TABLE [e-benefit] RENAME TO [e-benefit-away]"));
        CBenefitDlg dlg;
        dlg.m_strMode = QStringLiteral("UPDATE");
        dlg.m_pSet = &set;
        bool shown = false;
        withDialog([&] { dlg.DoModal(); },
                   [&](CHistoryRecordDlg* open) {
                       shown = true;
                       QLineEdit* designed = nullptr;
                       for (const auto& c : open->Designer().Controls())
                           if (!c->IsTemplateControl())
                               designed = qobject_cast<QLineEdit*>(c->Window(open));
                       QVERIFY(designed);
                       QCOMPARE(designed->isEnabled(), readable);
                       QCOMPARE(designed->text(), readable ? QStringLiteral("ZZGYM") : QString());
                   });
        QVERIFY(shown);
        if (readable) {
            QVERIFY2(fx->messages.isEmpty(), qPrintable(fx->messages.join(QLatin1Char('|'))));
        } else {
            QCOMPARE(fx->messages.size(), 1);
            QVERIFY(fx->messages.first().startsWith(
                QLatin1String("The record's designed fields could not be read; it opens without them.")));
        }
    }

    // A new job's designed field is saved with the job: one longer than its column, or one
    // the database refuses, stores no row and leaves the open job open, and the dialog keeps
    // what was typed; corrected, the job and its field are stored together.
    void designedFieldOfANewJob_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal"); // empty: the database's own words
        QTest::newRow("longer than its column")
            << QString(51, u'p') << QStringLiteral("position: Please enter no more than 50 characters.");
        QTest::newRow("refused by the database") << QStringLiteral("Refused") << QString();
    }
    void designedFieldOfANewJob()
    {
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        // Bound to [position], column 3 of "select * from [e-jobs]".
        QVERIFY(CDynUserDef::SaveLayout(CJobDlg::IDD, DesignedEditRecord(10, 260, 190, 3).ToBytes()));
        listPostsTyped();
        fx->exec(QStringLiteral("INSERT INTO [e-jobs] ([empid], [datefrom]) VALUES (7, #2020-01-01#)"));
        if (refusal.isEmpty() && TestDb::isPostgres())
            fx->exec(QStringLiteral("ALTER TABLE [e-jobs] ADD CONSTRAINT [NoRefused] "
                                    "CHECK ([position] IS NULL OR [position] <> 'Refused')"));
        else if (refusal.isEmpty())
            fx->exec(QStringLiteral("CREATE TRIGGER [NoRefused] BEFORE UPDATE ON [e-jobs] "
                                    "WHEN NEW.[position] = 'Refused' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        CHistoryPage* page = datedPage(QStringLiteral("[e-jobs]"));
        const QString stored = refusal.isEmpty() ? QStringLiteral("Accepted") : typed.left(50);
        withDialog([page] { page->OnAdd(); },
                   [&](CHistoryRecordDlg* dlg) {
                       QLineEdit* designed = FirstDesignedEdit(dlg);
                       QVERIFY(designed);
                       dlg->SetDlgItemText(1102, QStringLiteral("01/03/2026"));
                       designed->setFocus();
                       QTest::keyClicks(designed, typed);
                       click(dlg, IDOK);
                       QVERIFY(dlg->isVisible());
                       QVERIFY(!fx->db()->InTransaction());
                       QCOMPARE(designed->text(), typed);
                       QCOMPARE(fx->messages.size(), 1);
                       if (!refusal.isEmpty())
                           QCOMPARE(fx->messages.first(), refusal);
                       QCOMPARE(count(QStringLiteral("[e-jobs]")), 1L);
                       QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM [e-jobs] WHERE [dateto] IS NULL")),
                                QStringLiteral("1"));

                       designed->setText(stored);
                       fx->messages.clear();
                       click(dlg, IDOK);
                       QVERIFY2(!dlg->isVisible(), qPrintable(fx->messages.join(QLatin1Char('|'))));
                   });
        QCOMPARE(count(QStringLiteral("[e-jobs]")), 2L);
        QCOMPARE(text(QStringLiteral("SELECT [position] FROM [e-jobs] WHERE [datefrom] = #2026-03-01#")), stored);
        QCOMPARE(text(QStringLiteral("SELECT [dateto] FROM [e-jobs] WHERE [datefrom] = #2020-01-01#")).left(10),
                 QStringLiteral("2026-02-28"));
    }

    // A new job's designed field bound to a date column, left blank, is not written: the
    // job saves without a refusal, and the column stays empty.
    void aNewJobsBlankDesignedDateFieldIsNoRefusal()
    {
        // Bound to [dateto], column 2 of "select * from [e-jobs]".
        QVERIFY(CDynUserDef::SaveLayout(CJobDlg::IDD, DesignedEditRecord(10, 260, 190, 2).ToBytes()));
        listPostsTyped();
        CHistoryPage* page = datedPage(QStringLiteral("[e-jobs]"));
        withDialog([page] { page->OnAdd(); },
                   [&](CHistoryRecordDlg* dlg) {
                       QLineEdit* designed = FirstDesignedEdit(dlg);
                       QVERIFY(designed);
                       QCOMPARE(designed->text(), QString());
                       dlg->SetDlgItemText(1102, QStringLiteral("01/03/2026"));
                       click(dlg, IDOK);
                       QVERIFY2(!dlg->isVisible(), qPrintable(fx->messages.join(QLatin1Char('|'))));
                   });
        QCOMPARE(fx->messages, QStringList());
        QCOMPARE(count(QStringLiteral("[e-jobs]")), 1L);
        QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM [e-jobs] WHERE [dateto] IS NULL")), QStringLiteral("1"));
    }

    // A new record's designed fields left blank, bound to columns the dialog fills itself,
    // write nothing: the pay typed into a pay row, a job's shift and hours are stored as the
    // dialog took them, whatever kind the column is.
    void blankDesignedFieldsOfANewRecordKeepTheDialogsValues_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QList<int>>("bound"); // ordinals in "select * from" the table
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("pay row: pay") << "[e-payhist]" << QList<int>{5} << QStringList{"[pay]"}
                                      << QStringList{"100000"};
        QTest::newRow("job: shift and hours") << "[e-jobs]" << QList<int>{9, 8}
                                              << QStringList{"[Shift]", "[HoursPerWeek]"}
                                              << QStringList{"NIGHTS", "37.5"};
    }
    void blankDesignedFieldsOfANewRecordKeepTheDialogsValues()
    {
        QFETCH(QString, table);
        QFETCH(QList<int>, bound);
        QFETCH(QStringList, columns);
        QFETCH(QStringList, stored);
        const bool pay = table == QLatin1String("[e-payhist]");
        QByteArray layout;
        for (int i = 0; i < bound.size(); ++i)
            layout += DesignedEditRecord(10, 260 + 30 * i, 190, bound[i]).ToBytes();
        QVERIFY(CDynUserDef::SaveLayout(pay ? int(CPayHistoryDlg::IDD) : int(CJobDlg::IDD), layout));
        fx->exec(QStringLiteral("INSERT INTO [v-shift] ([ShiftCode], [InUse]) VALUES ('NIGHTS', TRUE)"));
        CHistoryPage* page = datedPage(table);
        withDialog([page] { page->OnAdd(); },
                   [&](CHistoryRecordDlg* dlg) {
                       QVERIFY(FirstDesignedEdit(dlg));
                       dlg->SetDlgItemText(1102, QStringLiteral("01/03/2026"));
                       if (pay) {
                           dlg->SetDlgItemText(CPayHistoryDlg::IDC_PAY, QStringLiteral("100,000.00"));
                       } else {
                           auto* shift = dlg->GetDlgItem<QComboBox>(CJobDlg::IDC_SHIFT);
                           shift->setCurrentIndex(shift->findText(QStringLiteral("NIGHTS")));
                           dlg->SetDlgItemText(CJobDlg::IDC_HOURS, QStringLiteral("37.5"));
                       }
                       click(dlg, IDOK);
                       QVERIFY2(!dlg->isVisible(), qPrintable(fx->messages.join(QLatin1Char('|'))));
                   });
        QCOMPARE(fx->messages, QStringList());
        for (int i = 0; i < columns.size(); ++i) {
            const QString got = text(QStringLiteral("SELECT %1 FROM %2").arg(columns[i], table));
            bool number = false;
            const double wanted = stored[i].toDouble(&number);
            if (number)
                QCOMPARE(got.toDouble(), wanted);
            else
                QCOMPARE(got, stored[i]);
        }
    }

    // A job's designed field the database refuses on an update leaves the job as it was and
    // the dialog as typed; corrected, the same dialog's save stores the job's own change with
    // it.
    void designedFieldOfAJobRefusedThenCorrected_data()
    {
        QTest::addColumn<int>("control");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("stored");
        QTest::newRow("notes") << int(CJobDlg::IDC_NOTES) << QStringLiteral("Promoted") << QStringLiteral("[notes]")
                               << QStringLiteral("Promoted");
        QTest::newRow("hours") << int(CJobDlg::IDC_HOURS) << QStringLiteral("37.5")
                               << QStringLiteral("[HoursPerWeek]") << QStringLiteral("37.5");
    }
    void designedFieldOfAJobRefusedThenCorrected()
    {
        QFETCH(int, control);
        QFETCH(QString, typed);
        QFETCH(QString, column);
        QFETCH(QString, stored);
        QVERIFY(CDynUserDef::SaveLayout(CJobDlg::IDD, DesignedEditRecord(10, 260, 190, 3).ToBytes()));
        listPostsTyped();
        fx->exec(QStringLiteral("INSERT INTO [e-jobs] ([empid], [datefrom], [position]) VALUES (7, #2020-01-01#, "
                                "'Clerk')"));
        if (TestDb::isPostgres())
            fx->exec(QStringLiteral("ALTER TABLE [e-jobs] ADD CONSTRAINT [NoRefused] "
                                    "CHECK ([position] IS NULL OR [position] <> 'Refused')"));
        else
            fx->exec(QStringLiteral("CREATE TRIGGER [NoRefused] BEFORE UPDATE ON [e-jobs] "
                                    "WHEN NEW.[position] = 'Refused' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        CHistoryPage* page = datedPage(QStringLiteral("[e-jobs]"));
        QCOMPARE(page->List()->GetRowCount(), 1);
        page->List()->SelectRow(0);
        withDialog([page] { page->OnUpdate(); },
                   [&](CHistoryRecordDlg* dlg) {
                       QLineEdit* designed = FirstDesignedEdit(dlg);
                       QVERIFY(designed);
                       dlg->SetDlgItemText(control, typed);
                       designed->setFocus();
                       designed->clear();
                       QTest::keyClicks(designed, QStringLiteral("Refused"));
                       click(dlg, IDOK);
                       QVERIFY(dlg->isVisible());
                       QVERIFY(!fx->db()->InTransaction());
                       QCOMPARE(fx->messages.size(), 1);
                       QCOMPARE(text(QStringLiteral("SELECT [position] FROM [e-jobs]")), QStringLiteral("Clerk"));

                       designed->clear();
                       QTest::keyClicks(designed, QStringLiteral("Manager"));
                       fx->messages.clear();
                       click(dlg, IDOK);
                       QVERIFY2(!dlg->isVisible(), qPrintable(fx->messages.join(QLatin1Char('|'))));
                   });
        QCOMPARE(text(QStringLiteral("SELECT [position] FROM [e-jobs]")), QStringLiteral("Manager"));
        QCOMPARE(text(QStringLiteral("SELECT %1 FROM [e-jobs]").arg(column)).left(stored.size()), stored);
    }

    // A designed value typed into a job stays the user's change when the dialog loads its
    // fields again over it (the designer switched on and off): the save stores it.
    void designedValueKeptThroughAReload()
    {
        QVERIFY(CDynUserDef::SaveLayout(CJobDlg::IDD, DesignedEditRecord(10, 260, 190, 3).ToBytes()));
        listPostsTyped();
        fx->exec(QStringLiteral("INSERT INTO [e-jobs] ([empid], [datefrom], [position]) VALUES (7, #2020-01-01#, "
                                "'Clerk')"));
        CHistoryPage* page = datedPage(QStringLiteral("[e-jobs]"));
        QCOMPARE(page->List()->GetRowCount(), 1);
        page->List()->SelectRow(0);
        withDialog([page] { page->OnUpdate(); },
                   [&](CHistoryRecordDlg* dlg) {
                       QLineEdit* designed = FirstDesignedEdit(dlg);
                       QVERIFY(designed);
                       QCOMPARE(designed->text(), QStringLiteral("Clerk"));
                       designed->setFocus();
                       designed->selectAll();
                       QTest::keyClicks(designed, QStringLiteral("Manager"));
                       for (bool on : {true, false}) {
                           DesignerState::SetDesignMode(on);
                           SendUserMessage(dlg, kDesignModeMessage);
                       }
                       QCOMPARE(designed->text(), QStringLiteral("Manager"));
                       click(dlg, IDOK);
                       QVERIFY2(!dlg->isVisible(), qPrintable(fx->messages.join(QLatin1Char('|'))));
                   });
        QCOMPARE(text(QStringLiteral("SELECT [position] FROM [e-jobs]")), QStringLiteral("Manager"));
    }

    // A designed field bound to a number column takes a number, whatever data type it was
    // designed with: anything else is refused in words naming the field, and the job keeps
    // the number it had; a number is stored.
    void designedNumberFieldOfAJob_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal"); // empty: stored
        const QString number = QStringLiteral("Bonus: Please enter a number.");
        QTest::newRow("grouped digits refused") << QStringLiteral("1,500.75") << number;
        QTest::newRow("digits then letters refused") << QStringLiteral("12abc") << number;
        QTest::newRow("words refused") << QStringLiteral("two thousand") << number;
        QTest::newRow("number stored") << QStringLiteral("1500.75") << QString();
    }
    void designedNumberFieldOfAJob()
    {
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        // Bound to [UserDefNumber1], column 21 of "select * from [e-jobs]", below its own label.
        DynControlRecord label;
        label.type = DynControlRecord::kLabel;
        label.left = 10;
        label.top = 242;
        label.right = 80;
        label.bottom = 257;
        label.caption = QStringLiteral("Bonus:");
        label.changed = 1;
        QVERIFY(CDynUserDef::SaveLayout(CJobDlg::IDD,
                                        DesignedEditRecord(10, 260, 190, 21).ToBytes() + label.ToBytes()));
        listPostsTyped();
        fx->exec(QStringLiteral("INSERT INTO [e-jobs] ([empid], [datefrom], [position], [UserDefNumber1]) "
                                "VALUES (7, #2020-01-01#, 'Clerk', 250)"));
        CHistoryPage* page = datedPage(QStringLiteral("[e-jobs]"));
        QCOMPARE(page->List()->GetRowCount(), 1);
        page->List()->SelectRow(0);
        withDialog([page] { page->OnUpdate(); },
                   [&](CHistoryRecordDlg* dlg) {
                       QLineEdit* designed = FirstDesignedEdit(dlg);
                       QVERIFY(designed);
                       QCOMPARE(designed->text(), QStringLiteral("250"));
                       designed->setFocus();
                       designed->selectAll();
                       QTest::keyClicks(designed, typed);
                       click(dlg, IDOK);
                       if (refusal.isEmpty()) {
                           QVERIFY2(!dlg->isVisible(), qPrintable(fx->messages.join(QLatin1Char('|'))));
                           return;
                       }
                       QVERIFY(dlg->isVisible());
                       QVERIFY(!fx->db()->InTransaction());
                       QCOMPARE(fx->messages, QStringList{refusal});
                       QCOMPARE(designed->text(), typed);
                   });
        QCOMPARE(text(QStringLiteral("SELECT [UserDefNumber1] FROM [e-jobs]")).toDouble(),
                 refusal.isEmpty() ? 1500.75 : 250.0);
    }

    // A new note takes the highest number there is plus one, whatever order the table reads in.
    void newNoteTakesTheHighestNumberPlusOne()
    {
        for (int id : {9, 3})
            fx->exec(QStringLiteral("INSERT INTO [e-notes] ([NoteID], [empid], [ndate], [NCat], [Details]) "
                                    "VALUES (%1, 2, #2020-01-01#, 'General', 'x')")
                         .arg(id));
        CEmpPage13* page = show(new CEmpPage13);
        withDialog([page] { page->OnAdd(); },
                   [&](CHistoryRecordDlg* dlg) {
                       dlg->SetDlgItemText(1089, QStringLiteral("New"));
                       click(dlg, IDOK);
                   });
        QCOMPARE(text(QStringLiteral("SELECT [NoteID] FROM [e-notes] WHERE [empid] = 7")),
                 QStringLiteral("10"));
    }

    // A note refused after its number was taken takes a fresh number on the next OK: another
    // user may have taken the first meanwhile.
    void refusedNoteTakesAFreshNumber()
    {
        if (TestDb::isPostgres())
            fx->exec(QStringLiteral("ALTER TABLE [e-notes] ADD CONSTRAINT [NoRefuse] CHECK ([Details] <> 'Refuse')"));
        else
            fx->exec(QStringLiteral("CREATE TRIGGER [NoRefuse] BEFORE INSERT ON [e-notes] WHEN NEW.[Details] = "
                                    "'Refuse' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        CEmpPage13* page = show(new CEmpPage13);
        withDialog([page] { page->OnAdd(); },
                   [&](CHistoryRecordDlg* dlg) {
                       dlg->SetDlgItemText(1089, QStringLiteral("Refuse"));
                       click(dlg, IDOK);
                       QVERIFY(dlg->isVisible());
                       fx->exec(QStringLiteral("INSERT INTO [e-notes] ([NoteID], [empid], [ndate], [NCat], "
                                               "[Details]) VALUES (1, 2, #2020-01-01#, 'General', 'Quicker')"));
                       fx->messages.clear();
                       dlg->SetDlgItemText(1089, QStringLiteral("Mine"));
                       click(dlg, IDOK);
                       QVERIFY2(!dlg->isVisible(), qPrintable(fx->messages.join(QLatin1Char('|'))));
                   });
        QCOMPARE(text(QStringLiteral("SELECT [NoteID] FROM [e-notes] WHERE [Details] = 'Mine'")), QStringLiteral("2"));
    }

    // Cancel of a new record removes the diary actions raised from it and no others, also
    // those of another record of the same day.
    void cancelRemovesOnlyItsOwnActions()
    {
        long next = 1;
        DiaryHooks hooks;
        hooks.addSystemAction = [&](const DiaryActionRequest& request) {
            QString lookup = request.lookupDate;
            NormaliseDateString(lookup);
            fx->exec(
                QStringLiteral("INSERT INTO [Action_Diary_Personnel] ([ActionID], [empid], [LookupDate], "
                               "[ActionType], [NoteID]) VALUES (%1, %2, %3, '%4', %5)")
                    .arg(next++)
                    .arg(GetActiveEmpId())
                    .arg(StoredDateToSql(lookup), LoadResString(request.category))
                    .arg(request.noteId));
            return next - 1;
        };
        hooks.removeActions = [&](const QList<long>& ids) {
            for (long id : ids)
                fx->exec(QStringLiteral("DELETE FROM [Action_Diary_Personnel] WHERE [ActionID] = %1").arg(id));
            return true;
        };
        hooks.hasActions = [](const QString&) { return false; };
        hooks.deleteActions = [](long, const QString&, const QString&, long) {};
        SetDiaryHooks(hooks);
        const QString today = QDateToStoredDate(QDate::currentDate());
        fx->exec(QStringLiteral(
                     "INSERT INTO [Action_Diary_Personnel] ([ActionID], [empid], [LookupDate], [ActionType]) "
                     "VALUES (100, 7, %1, 'Benefit')")
                     .arg(StoredDateToSql(today)));
        CEmpPage6* page = show(new CEmpPage6);
        withDialog([page] { page->OnAdd(); },
                   [&](CHistoryRecordDlg* dlg) {
                       click(dlg, CHistoryRecordDlg::IDC_DIARY);
                       click(dlg, CHistoryRecordDlg::IDC_DIARY);
                       QCOMPARE(dlg->RaisedActions(), (QList<long>{1, 2}));
                       QVERIFY(!dlg->GetDlgItem(1086)->isEnabled()); // the key is locked
                       click(dlg, IDCANCEL);
                   });
        QCOMPARE(fx->ids(QStringLiteral("[Action_Diary_Personnel]"), QStringLiteral("[ActionID]")),
                 QList<long>{100});
        QCOMPARE(count(QStringLiteral("[e-benefit]")), 0L);

        // Saved, the record keeps its actions.
        withDialog([page] { page->OnAdd(); },
                   [&](CHistoryRecordDlg* dlg) {
                       click(dlg, CHistoryRecordDlg::IDC_DIARY);
                       click(dlg, IDOK);
                   });
        QCOMPARE(fx->ids(QStringLiteral("[Action_Diary_Personnel]"), QStringLiteral("[ActionID]")),
                 (QList<long>{3, 100}));
    }

    // Pay is a currency amount; a grade sets it and the grade's period, also a period the
    // period list no longer offers, which is then saved as the grade's and not as none.
    void payFollowsTheGrade_data()
    {
        QTest::addColumn<QString>("gradePeriod");
        QTest::newRow("a listed period") << "Monthly";
        QTest::newRow("a period no longer listed") << "Quarterly";
    }
    void payFollowsTheGrade()
    {
        QFETCH(QString, gradePeriod);
        fx->exec(QStringLiteral("INSERT INTO [v-salarygrade] ([GradeCode], [InUse], [SalaryAmount], [PayPeriod]) "
                                "VALUES ('G1', TRUE, 21500.5, '%1')")
                     .arg(gradePeriod));
        CEmpPage22* page = show(new CEmpPage22);
        withDialog([page] { page->OnAdd(); },
                   [&](CHistoryRecordDlg* dlg) {
                       QVERIFY(qobject_cast<CCurrencyEdit*>(dlg->GetDlgItem(1106)));
                       auto* grade = dlg->GetDlgItem<QComboBox>(1493);
                       grade->setCurrentIndex(grade->findText(QStringLiteral("G1")));
                       emit grade->activated(grade->currentIndex());
                       QCOMPARE(dlg->GetDlgItemText(1106), CCurrencyEdit::FormatCurrency(21500.5));
                       QCOMPARE(dlg->GetDlgItem<QComboBox>(1105)->currentText(), gradePeriod);
                       QVERIFY(!dlg->GetDlgItem(1105)->isEnabled());
                       click(dlg, IDOK);
                       QVERIFY2(!dlg->isVisible(), qPrintable(fx->messages.join(QLatin1Char('|'))));
                   });
        QCOMPARE(text(QStringLiteral("SELECT [pay] FROM [e-payhist]")).toDouble(), 21500.5);
        QCOMPARE(text(QStringLiteral("SELECT [period] FROM [e-payhist]")), gradePeriod);
        QCOMPARE(text(QStringLiteral("SELECT [GradeCode] FROM [e-payhist]")), QStringLiteral("G1"));
        page->List()->SelectRow(0);
        withDialog([page] { page->OnUpdate(); },
                   [&](CHistoryRecordDlg* dlg) {
                       QCOMPARE(dlg->GetDlgItemText(1106), CCurrencyEdit::FormatCurrency(21500.5));
                       QCOMPARE(dlg->GetDlgItem<QComboBox>(1105)->currentText(), gradePeriod);
                       click(dlg, IDCANCEL);
                   });
    }

    // A period is stored exactly as its list holds it: one that differs from another only by
    // a space, or holds a backslash (stored before codes were refused one), is itself, and
    // shown chosen again when the row is opened.
    void periodStoredAsListed_data()
    {
        QTest::addColumn<QString>("period");
        QTest::newRow("a leading space, its plain twin beside it") << " Quarterly";
        QTest::newRow("the plain twin") << "Quarterly";
        QTest::newRow("a trailing space") << "Monthly ";
        QTest::newRow("a backslash") << "4-weekly\\Fri";
    }
    void periodStoredAsListed()
    {
        QFETCH(QString, period);
        for (const QString& listed : {QStringLiteral(" Quarterly"), QStringLiteral("Quarterly"),
                                      QStringLiteral("Monthly "), QStringLiteral("4-weekly\\Fri")})
            fx->exec(QStringLiteral("INSERT INTO [v-period] ([keyfield]) VALUES ('%1')").arg(listed));
        CEmpPage22* page = show(new CEmpPage22);
        withDialog([page] { page->OnAdd(); },
                   [&](CHistoryRecordDlg* dlg) {
                       dlg->SetDlgItemText(1102, QStringLiteral("01/03/2026"));
                       dlg->SetDlgItemText(CPayHistoryDlg::IDC_PAY, QStringLiteral("1000"));
                       auto* combo = dlg->GetDlgItem<QComboBox>(CPayHistoryDlg::IDC_PERIOD);
                       const int index = combo->findText(period, Qt::MatchExactly);
                       QVERIFY(index >= 0);
                       combo->setCurrentIndex(index);
                       click(dlg, IDOK);
                       QVERIFY2(!dlg->isVisible(), qPrintable(fx->messages.join(QLatin1Char('|'))));
                   });
        QCOMPARE(fx->messages, QStringList());
        QCOMPARE(text(QStringLiteral("SELECT [period] FROM [e-payhist]")), period);
        page->List()->SelectRow(0);
        withDialog([page] { page->OnUpdate(); },
                   [&](CHistoryRecordDlg* dlg) {
                       QCOMPARE(dlg->GetDlgItem<QComboBox>(CPayHistoryDlg::IDC_PERIOD)->currentText(), period);
                       click(dlg, IDOK);
                       QVERIFY2(!dlg->isVisible(), qPrintable(fx->messages.join(QLatin1Char('|'))));
                   });
        QCOMPARE(text(QStringLiteral("SELECT [period] FROM [e-payhist]")), period);
    }

    // A year typed in four digits stands as typed: before the first year the program takes
    // it is refused in words, never completed to another century.
    void aYearTypedInFourDigitsIsNotCompleted_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // empty: refused
        QTest::newRow("year 1") << "01/01/0001" << QString();
        QTest::newRow("year 38") << "01/03/0038" << QString();
        QTest::newRow("two digits, completed") << "01/03/20" << "2020-03-01";
    }
    void aYearTypedInFourDigitsIsNotCompleted()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        CEmpPage22* page = show(new CEmpPage22);
        withDialog([page] { page->OnAdd(); },
                   [&](CHistoryRecordDlg* dlg) {
                       dlg->SetDlgItemText(1102, typed);
                       dlg->SetDlgItemText(1106, QStringLiteral("1000"));
                       click(dlg, IDOK);
                       QCOMPARE(dlg->isVisible(), stored.isEmpty());
                   });
        QCOMPARE(fx->messages, stored.isEmpty() ? QStringList{"Invalid date."} : QStringList{});
        QCOMPARE(count(QStringLiteral("[e-payhist]")), stored.isEmpty() ? 0L : 1L);
        if (!stored.isEmpty())
            QCOMPARE(text(QStringLiteral("SELECT [datefrom] FROM [e-payhist]")).left(10), stored);
    }

    // On a machine whose locale groups thousands with "." the pay is read, checked and
    // stored as the currency edit reads it; more than two decimals are refused.
    void payInTheUsersSeparators_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored"); // -1: refused
        QTest::newRow("as the edit shows it") << QStringLiteral("61.000,00\u00A0€") << 61000.0;
        QTest::newRow("thousands and one decimal") << QStringLiteral("1.234,5") << 1234.5;
        QTest::newRow("plain digits") << QStringLiteral("61000") << 61000.0;
        QTest::newRow("two decimals") << QStringLiteral("999,99") << 999.99;
        QTest::newRow("three decimals") << QStringLiteral("12,345") << -1.0;
        QTest::newRow("three decimals after thousands") << QStringLiteral("1.000,125\u00A0€") << -1.0;
    }
    void payInTheUsersSeparators()
    {
        QFETCH(QString, typed);
        QFETCH(double, stored);
        const UsersLocale german(UsersLocale::German());
        CEmpPage22* page = show(new CEmpPage22);
        withDialog([page] { page->OnAdd(); },
                   [&](CHistoryRecordDlg* dlg) {
                       dlg->SetDlgItemText(1102, QStringLiteral("01/03/2020"));
                       dlg->SetDlgItemText(1106, typed);
                       click(dlg, IDOK);
                       if (stored < 0) {
                           QVERIFY(dlg->isVisible());
                           QCOMPARE(dlg->GetDlgItemText(1106), typed);
                       }
                   });
        QCOMPARE(fx->messages, stored < 0 ? QStringList{"Invalid salary amount."} : QStringList{});
        QCOMPARE(count(QStringLiteral("[e-payhist]")), stored < 0 ? 0L : 1L);
        if (stored >= 0)
            QCOMPARE(text(QStringLiteral("SELECT [pay] FROM [e-payhist]")).toDouble(), stored);
    }

    // Pay is checked against the band of the job in effect, its limits included; a job's
    // band is checked against the current pay.
    void salaryBands_data()
    {
        QTest::addColumn<QString>("pay");
        QTest::addColumn<bool>("refused");
        QTest::newRow("below the band") << "9999.99" << true;
        QTest::newRow("on the lower limit") << "10000" << false;
        QTest::newRow("on the upper limit") << "20000" << false;
        QTest::newRow("above the band") << "20000.01" << true;
    }
    void salaryBands()
    {
        QFETCH(QString, pay);
        QFETCH(bool, refused);
        band("B1", 10000, 20000);
        fx->exec(QStringLiteral("INSERT INTO [e-jobs] ([empid], [datefrom], [position], [SalaryBand]) "
                                "VALUES (7, #2020-01-01#, 'CLERK', 'B1')"));
        CEmpPage22* page = show(new CEmpPage22);
        withDialog([page] { page->OnAdd(); },
                   [&](CHistoryRecordDlg* dlg) {
                       dlg->SetDlgItemText(1102, QStringLiteral("01/03/2020"));
                       dlg->SetDlgItemText(1106, pay);
                       click(dlg, IDOK);
                   });
        QCOMPARE(fx->messages, refused ? QStringList{"This employees salary is outside of the band specified for "
                                                     "the current job"}
                                       : QStringList{});
        QCOMPARE(count(QStringLiteral("[e-payhist]")), refused ? 0L : 1L);
        if (refused)
            return;

        // A new job in a band that the pay is outside of is refused.
        band("B2", 30000, 40000);
        CEmpPage12* jobs = show(new CEmpPage12);
        withDialog([jobs] { jobs->OnAdd(); },
                   [&](CHistoryRecordDlg* dlg) {
                       dlg->SetDlgItemText(1102, QStringLiteral("01/06/2020"));
                       auto* band = dlg->GetDlgItem<QComboBox>(1481);
                       band->setCurrentIndex(band->findText(QStringLiteral("B2")));
                       click(dlg, IDOK);
                   });
        QCOMPARE(fx->messages, QStringList{"Current salary falls outside of specified bands"});
        QCOMPARE(count(QStringLiteral("[e-jobs]")), 1L);
    }

    // A post whose places are all taken by employees still there refuses another job in it;
    // a leaver's or an ended job takes no place.
    void postHeadCount_data()
    {
        QTest::addColumn<bool>("holderLeft");
        QTest::addColumn<bool>("refused");
        QTest::newRow("the place is taken") << false << true;
        QTest::newRow("its holder has left") << true << false;
    }
    void postHeadCount()
    {
        QFETCH(bool, holderLeft);
        QFETCH(bool, refused);
        fx->exec(QStringLiteral("INSERT INTO [v-position] ([keyfield], [number], [shares], [InUse]) "
                                "VALUES ('CLERK', 1, 1, TRUE)"));
        fx->exec(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname], [left]) VALUES (8, 'Holder', %1)")
                     .arg(holderLeft ? QStringLiteral("TRUE") : QStringLiteral("FALSE")));
        fx->exec(QStringLiteral("INSERT INTO [e-jobs] ([empid], [datefrom], [position]) VALUES (8, #2020-01-01#, 'CLERK')"));
        fx->exec(QStringLiteral("INSERT INTO [e-jobs] ([empid], [datefrom], [dateto], [position]) "
                                "VALUES (9, #2020-01-01#, #2020-12-31#, 'CLERK')"));
        CEmpPage12* page = show(new CEmpPage12);
        withDialog([page] { page->OnAdd(); },
                   [&](CHistoryRecordDlg* dlg) {
                       dlg->SetDlgItemText(1102, QStringLiteral("01/03/2024"));
                       auto* post = dlg->GetDlgItem<QComboBox>(1117);
                       post->setCurrentIndex(post->findText(QStringLiteral("CLERK")));
                       click(dlg, IDOK);
                   });
        QCOMPARE(fx->messages,
                 refused ? QStringList{"No more employees are permitted for this post."} : QStringList{});
        QCOMPARE(count(QStringLiteral("[e-jobs] WHERE [empid] = 7")), refused ? 0L : 1L);
    }

    // The post chosen in the job dialog, deleted by another user while the dialog stands, is
    // not found under the save's hold: refused in words, nothing stored, the choice kept.
    void aPostDeletedWhileTheJobDialogStands()
    {
        fx->exec(QStringLiteral("INSERT INTO [v-position] ([keyfield], [number], [shares], [InUse]) "
                                "VALUES ('CLERK', 1, 1, TRUE)"));
        QString theirs;
        const QString kept = addJobInPost(QStringLiteral("CLERK"), QStringLiteral("01/03/2024"), [&] {
            theirs = OtherUserProcess::Run(QStringLiteral("HistoryRecordsTest"),
                                           QStringLiteral("anotherUserDeletesALookupValue"),
                                           {fx->app->GetDataSourceName(), QStringLiteral("[v-position]"),
                                            QStringLiteral("CLERK")});
        });
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        QCOMPARE(fx->messages, QStringList{QStringLiteral("This post has been deleted by another user.")});
        QCOMPARE(kept, QStringLiteral("CLERK"));
        QCOMPARE(count(QStringLiteral("[e-jobs] WHERE [empid] = 7")), 0L);
        QCOMPARE(count(QStringLiteral("[v-position]")), 0L);
    }

    // Another user gives the post's last place to another employee, through this dialog in a
    // program of his own, while this user's job dialog stands with the post chosen: the save
    // counts the holders again under the post's hold and refuses in words; nothing stored,
    // the choice kept, the post never over its number.
    void aPostFilledWhileTheJobDialogStands()
    {
        fx->exec(QStringLiteral("INSERT INTO [v-position] ([keyfield], [number], [shares], [InUse]) "
                                "VALUES ('CLERK', 1, 1, TRUE)"));
        fx->exec(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname], [left]) VALUES (8, 'Holder', FALSE)"));
        QString theirs;
        const QString kept = addJobInPost(QStringLiteral("CLERK"), QStringLiteral("01/03/2024"), [&] {
            theirs = OtherUserProcess::Run(QStringLiteral("HistoryRecordsTest"), QStringLiteral("anotherUserGivesAPlace"),
                                           {fx->app->GetDataSourceName(), QStringLiteral("8"), QStringLiteral("CLERK"),
                                            QStringLiteral("01/02/2024")});
        });
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        QCOMPARE(fx->messages, QStringList{QStringLiteral("No more employees are permitted for this post.")});
        QCOMPARE(kept, QStringLiteral("CLERK"));
        QCOMPARE(count(QStringLiteral("[e-jobs] WHERE [empid] = 7")), 0L);
        QCOMPARE(count(QStringLiteral("[e-jobs] WHERE [position] = 'CLERK'")), 1L);
    }
    // Two users give the post's last place to two employees at the same moment, each through
    // this dialog (the other user in a program of his own): his save is under way (his post
    // held and its holders counted, before his write) when this user's save begins, which
    // waits for the post, then counts his job and refuses in words. His save goes on only
    // once this one waits.
    void twoUsersGiveAPostsLastPlaceAtOnce()
    {
        fx->exec(QStringLiteral("INSERT INTO [v-position] ([keyfield], [number], [shares], [InUse]) "
                                "VALUES ('CLERK', 1, 1, TRUE)"));
        fx->exec(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname], [left]) VALUES (8, 'Holder', FALSE)"));
        const QString connect = fx->app->GetDataSourceName();
        const std::unique_ptr<CDatabase> watch = TestDb::open(connect);
        QTemporaryDir gateDir;
        const QString go = gateDir.filePath(QStringLiteral("go"));
        OtherUserProcess::Running other(QStringLiteral("HistoryRecordsTest"), QStringLiteral("anotherUserGivesAPlace"),
                                        {connect, QStringLiteral("8"), QStringLiteral("CLERK"),
                                         QStringLiteral("01/02/2024"), go});
        const QString ready = other.Ready();
        QVERIFY2(ready.isEmpty(), qPrintable(ready));
        const QString kept = OtherUserProcess::LetGoOnceThisWaits(
            *watch, go, [&] { return addJobInPost(QStringLiteral("CLERK"), QStringLiteral("01/03/2024")); });
        const QString theirs = other.End();
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        QCOMPARE(fx->messages, QStringList{QStringLiteral("No more employees are permitted for this post.")});
        QCOMPARE(kept, QStringLiteral("CLERK"));
        QCOMPARE(count(QStringLiteral("[e-jobs] WHERE [position] = 'CLERK'")), 1L);
        QCOMPARE(count(QStringLiteral("[e-jobs] WHERE [empid] = 8")), 1L);
    }
    // The other user of aPostFilledWhileTheJobDialogStands and twoUsersGiveAPostsLastPlaceAtOnce:
    // the employee, the post and the day his job starts, added through the job dialog; with a
    // fifth line, his save says it is under way at its pause before the write and waits there
    // until that file is there.
    void anotherUserGivesAPlace()
    {
        const QStringList other = otherUser();
        if (other.size() != 4 && other.size() != 5)
            QSKIP("The other user of aPostFilledWhileTheJobDialogStands, run by it");
        const long empid = other.at(1).toLong();
        SetActiveEmpIdGetter([empid] { return empid; });
        bool paused = false;
        if (other.size() == 5)
            OtherUserProcess::Running::PauseTheNextSaveUntil(other.at(4), paused);
        const auto unhook = qScopeGuard([] { SetSavePauseHook({}); });
        QCOMPARE(addJobInPost(other.at(2), other.at(3)), QString());
        QCOMPARE(fx->messages, QStringList{});
        QCOMPARE(paused, other.size() == 5);
        QCOMPARE(count(QStringLiteral("[e-jobs] WHERE [empid] = %1").arg(empid)), 1L);
    }

    // The shift list's selected "Weekend" renamed "Weekends" through its dialog, as the user
    // does; whether the dialog stayed open (the rename refused, then cancelled).
    static bool renameShiftWeekend(CShiftList& list)
    {
        bool stayed = true;
        QTimer::singleShot(0, [&] {
            auto* dlg = dynamic_cast<CShiftDlg*>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            dlg->GetDlgItem<QLineEdit>(CShiftDlg::IDC_NAME)->setText(QStringLiteral("Weekends"));
            dlg->GetDlgItem<QPushButton>(IDOK)->click();
            stayed = dlg->isVisible();
            if (stayed)
                dlg->GetDlgItem<QPushButton>(IDCANCEL)->click();
        });
        list.OnEdit();
        return stayed;
    }

    // Another user saves a job on a shift at the moment between the check of the shift's
    // rename (no job names it) and its write: the rename holds the shift and counts its jobs
    // as its key's change would, so his save waits (and is refused here as kept waiting)
    // rather than leave his job on a name the list no longer holds.
    void aShiftRenamedWhileAJobSaveNamesIt()
    {
        fx->exec(QStringLiteral("INSERT INTO [v-shift] ([ShiftCode], [InUse]) VALUES ('Weekend', TRUE)"));
        const QString connect = fx->app->GetDataSourceName();
        CShiftList list;
        list.OnInitialUpdate();
        QVERIFY(SelectRowOf(list.GetListCtrl(), QStringLiteral("Weekend")));
        QString theirs = QStringLiteral("not run");
        SetSavePauseHook([&] {
            if (theirs != QLatin1String("not run"))
                return;
            theirs = OtherUserProcess::Run(QStringLiteral("HistoryRecordsTest"), QStringLiteral("anotherUserGivesAShift"),
                                           {HeldWriteLock::ShortLockWait(connect), QStringLiteral("Weekend"),
                                            QStringLiteral("01/03/2024")});
        });
        const auto unhook = qScopeGuard([] { SetSavePauseHook({}); });
        const bool stayed = renameShiftWeekend(list);
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        QVERIFY2(!stayed, qPrintable(fx->messages.join(QLatin1Char('|'))));
        QCOMPARE(count(QStringLiteral("[v-shift] WHERE [ShiftCode] = 'Weekends'")), 1L);
        QCOMPARE(count(QStringLiteral("[e-jobs] WHERE [Shift] IS NOT NULL AND [Shift] NOT IN (SELECT [ShiftCode] FROM "
                                      "[v-shift])")),
                 0L);
        QCOMPARE(count(QStringLiteral("[e-jobs]")), 0L);
    }
    // A job added while the employee's job stands open ends that job (a write of [e-jobs])
    // before it writes its own row; another user renames the new job's shift at that moment.
    // The add holds its shift from its start, before it writes anything, so the rename waits
    // for it, then finds the new job on the shift and refuses in words: neither save meets the
    // other in a deadlock, which the database would end by refusing one of them.
    void aShiftRenamedWhileAJobAddEndsTheOpenJob()
    {
        if (!TestDb::isPostgres())
            QSKIP("On SQLite a save holds the database's write lock from its start: the rename waits for it whole");
        fx->exec(QStringLiteral("INSERT INTO [v-shift] ([ShiftCode], [InUse]) VALUES ('Weekend', TRUE)"));
        fx->exec(QStringLiteral("INSERT INTO [e-jobs] ([empid], [datefrom]) VALUES (7, #2024-01-01 00:00:00#)"));
        const QString connect = fx->app->GetDataSourceName();
        const std::unique_ptr<CDatabase> watch = TestDb::open(connect);
        QTemporaryDir gateDir;
        const QString go = gateDir.filePath(QStringLiteral("go"));
        OtherUserProcess::Running other(QStringLiteral("HistoryRecordsTest"), QStringLiteral("anotherUserGivesAShift"),
                                        {connect, QStringLiteral("Weekend"), QStringLiteral("01/03/2024"), go});
        const QString ready = other.Ready();
        QVERIFY2(ready.isEmpty(), qPrintable(ready));
        CShiftList list;
        list.OnInitialUpdate();
        QVERIFY(SelectRowOf(list.GetListCtrl(), QStringLiteral("Weekend")));
        const bool stayed = OtherUserProcess::LetGoOnceThisWaits(*watch, go, [&] { return renameShiftWeekend(list); });
        const QString theirs = other.End();
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        QCOMPARE(fx->messages, QStringList{QStringLiteral("This shift is in use. It cannot be renamed.")});
        QVERIFY(stayed);
        QCOMPARE(count(QStringLiteral("[v-shift] WHERE [ShiftCode] = 'Weekend'")), 1L);
        QCOMPARE(count(QStringLiteral("[e-jobs] WHERE [empid] = 7 AND [Shift] = 'Weekend'")), 1L);
        QCOMPARE(count(QStringLiteral("[e-jobs] WHERE [empid] = 7 AND [dateto] IS NOT NULL")), 1L);
    }
    // The other user of aShiftRenamedWhileAJobSaveNamesIt and
    // aShiftRenamedWhileAJobAddEndsTheOpenJob: a job of the employee on the shift from the day
    // given, tried through the job dialog; refused in words when it cannot be stored. With a
    // fourth line, his save says it is under way at its pause before its row's write and waits
    // there until that file is there, and must be stored.
    void anotherUserGivesAShift()
    {
        const QStringList other = otherUser();
        if (other.size() != 3 && other.size() != 4)
            QSKIP("The other user of aShiftRenamedWhileAJobSaveNamesIt, run by it");
        bool paused = false;
        if (other.size() == 4)
            OtherUserProcess::Running::PauseTheNextSaveUntil(other.at(3), paused);
        const auto unhook = qScopeGuard([] { SetSavePauseHook({}); });
        CEmpPage12* page = show(new CEmpPage12);
        withDialog([page] { page->OnAdd(); },
                   [&](CHistoryRecordDlg* dlg) {
                       dlg->SetDlgItemText(CJobDlg::IDC_FROM, other.at(2));
                       auto* shifts = dlg->GetDlgItem<QComboBox>(CJobDlg::IDC_SHIFT);
                       shifts->setCurrentIndex(shifts->findText(other.at(1)));
                       click(dlg, IDOK);
                       QCOMPARE(fx->messages.size(), dlg->isVisible() ? 1 : 0);
                   });
        if (other.size() == 4) {
            QVERIFY(paused);
            QCOMPARE(fx->messages, QStringList{});
        }
    }

    // The post's holders cannot be counted (another user's program holds the job rows whole,
    // past this connection's wait): the job is refused in words, never given a place the
    // count could not show free; nothing stored, the choice kept.
    void aPostWhoseHoldersCannotBeCountedRefusesTheJob()
    {
        if (!TestDb::isPostgres())
            QSKIP("On SQLite the save holds the write lock before it counts: no reader can stop the count");
        const QString connect = fx->app->GetDataSourceName();
        fx.reset();
        fx = std::make_unique<EmployeeFixture>(HeldWriteLock::ShortLockWait(connect));
        fx->exec(QStringLiteral("INSERT INTO [v-position] ([keyfield], [number], [shares], [InUse]) "
                                "VALUES ('CLERK', 1, 1, TRUE)"));
        CEmpPage12* page = show(new CEmpPage12);
        const std::unique_ptr<CDatabase> other = TestDb::open(connect);
        MessageBoxRecorder::SetAnotherUsersConnection(other.get(), true);
        QString kept;
        withDialog([page] { page->OnAdd(); },
                   [&](CHistoryRecordDlg* dlg) {
                       dlg->SetDlgItemText(1102, QStringLiteral("01/03/2024"));
                       auto* post = dlg->GetDlgItem<QComboBox>(1117);
                       post->setCurrentIndex(post->findText(QStringLiteral("CLERK")));
                       QVERIFY(other->BeginTrans());
                       OdbcStatement(*other).execDirect(
                           other->rewrite(QStringLiteral("LOCK TABLE [e-jobs] IN ACCESS EXCLUSIVE MODE")));
                       click(dlg, IDOK);
                       // His hold ends before this user closes the dialog and the page reads again.
                       other->Rollback();
                       if (dlg->isVisible())
                           kept = post->currentText();
                   });
        MessageBoxRecorder::SetAnotherUsersConnection(other.get(), false);
        QVERIFY2(fx->messages.size() == 1 && fx->messages.first().startsWith(QLatin1String(
                                                        "The holders of this post could not be counted")),
                 qPrintable(fx->messages.join(QLatin1Char('|'))));
        QCOMPARE(kept, QStringLiteral("CLERK"));
        QCOMPARE(count(QStringLiteral("[e-jobs] WHERE [empid] = 7")), 0L);
    }

    // Two users add a job or pay row to one employee at the same moment, each through the
    // page's dialog on a connection of his own (the other user in a process of his own), both
    // after the employee's newest row was closed: the other user's save is under way (the
    // employee held, its checks done, before its write) while this user's dialog reads and
    // saves a later row; this save waits for his, then closes the row he added, and one row
    // is open. The
    // test lets his save go only once this one waits, so neither outcome depends on how fast
    // his program runs.
    void twoUsersAddARowAtOnce_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("job") << "[e-jobs]";
        QTest::newRow("pay") << "[e-payhist]";
    }
    void twoUsersAddARowAtOnce()
    {
        if (!TestDb::isPostgres())
            QSKIP("On SQLite the save takes the write lock before it reads: the second waits for the first");
        QFETCH(QString, table);
        fx->exec(QStringLiteral("INSERT INTO %1 ([empid], [datefrom], [dateto]) VALUES (7, #2020-01-01#, #2027-12-31#)")
                     .arg(table));
        const QString connect = fx->app->GetDataSourceName();
        const std::unique_ptr<CDatabase> watch = TestDb::open(connect);
        QTemporaryDir gateDir;
        const QString go = gateDir.filePath(QStringLiteral("go"));
        OtherUserProcess::Running other(QStringLiteral("HistoryRecordsTest"), QStringLiteral("anotherUserAddsARow"),
                                        {connect, table, QStringLiteral("22/05/2028"), go});
        const QString ready = other.Ready();
        QVERIFY2(ready.isEmpty(), qPrintable(ready));
        // Once this user's save waits for the employee his holds, his goes on.
        std::thread letGo([&] {
            TestWait::Until([&] { return TestWait::LockWaiters(*watch) > 0; });
            QFile(go).open(QIODevice::WriteOnly);
        });
        const bool saved = AddDatedRowThroughPage(table, QStringLiteral("01/06/2028"));
        letGo.join();
        QFile(go).open(QIODevice::WriteOnly);
        const QString theirs = other.End();
        QVERIFY2(saved, qPrintable(fx->messages.join(QLatin1Char('|'))));
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE [dateto] IS NULL").arg(table)), QStringLiteral("1"));
        QCOMPARE(text(QStringLiteral("SELECT [dateto] FROM %1 WHERE [datefrom] = #2028-05-22#").arg(table)).left(10),
                 QStringLiteral("2028-05-31"));
    }
    // The other user's save of twoUsersAddARowAtOnce; nothing to do in a run of its own. His
    // save says it is under way at its pause before the write, and waits there for the test's
    // word.
    void anotherUserAddsARow()
    {
        const QStringList other = otherUser();
        if (other.size() != 4)
            QSKIP("The other user of twoUsersAddARowAtOnce, run by it");
        bool paused = false;
        SetSavePauseHook([&paused, go = other.at(3)] {
            if (std::exchange(paused, true))
                return;
            QFile ready(qEnvironmentVariable("PERSONNEL_TEST_OTHER_USER_READY"));
            if (ready.open(QIODevice::WriteOnly))
                ready.write("ready");
            ready.close();
            TestWait::Until([&] { return QFile::exists(go); });
        });
        const bool saved = AddDatedRowThroughPage(other.at(1), other.at(2));
        SetSavePauseHook({});
        QVERIFY(paused);
        QVERIFY2(saved, qPrintable(fx->messages.join(QLatin1Char('|'))));
    }

    // A save that finds the employee held by another user's save waits the program's own
    // busy time-out and is refused with the busy message: nothing is written, the dialog
    // keeps what was typed.
    void aHeldEmployeeRefusesTheSaveAsBusy_data() { twoUsersAddARowAtOnce_data(); }
    void aHeldEmployeeRefusesTheSaveAsBusy()
    {
        QFETCH(QString, table);
        const QString connect = fx->app->GetDataSourceName();
        fx.reset();
        fx = std::make_unique<EmployeeFixture>(HeldWriteLock::ShortLockWait(connect));
        HeldWriteLock lock(connect, QStringLiteral("[Employee]"), QStringLiteral("[empid] = 7"));
        QStringList kept;
        QVERIFY(!AddDatedRowThroughPage(table, QStringLiteral("22/05/2028"), QStringLiteral("1234"),
                                        [&](CHistoryRecordDlg* dlg) {
                                            kept << dlg->GetDlgItemText(1102);
                                            if (table == QLatin1String("[e-payhist]"))
                                                kept << dlg->GetDlgItemText(1106);
                                        }));
        QCOMPARE(fx->messages, QStringList{QStringLiteral("Another user is saving to the database just now, so this "
                                                          "could not be done. Please try again in a moment.")});
        QCOMPARE(kept.value(0), QStringLiteral("22/05/2028"));
        if (table == QLatin1String("[e-payhist]"))
            QCOMPARE(kept.value(1).remove(QLatin1Char(',')).toDouble(), 1234.0);
        lock.release();
        QCOMPARE(count(table), 0L);
    }

    // Another user deletes the employee while this user's dialog is open: the save is
    // refused in words, stores nothing and keeps what was typed.
    void aDeletedEmployeeRefusesTheSave_data() { twoUsersAddARowAtOnce_data(); }
    void aDeletedEmployeeRefusesTheSave()
    {
        QFETCH(QString, table);
        const std::unique_ptr<CDatabase> other = TestDb::open(fx->app->GetDataSourceName());
        QStringList kept;
        // The other user's delete, as the program's deletes take it: holding him first.
        QVERIFY(other->BeginTrans());
        QVERIFY(HoldEmployee(*other, kEmp));
        other->ExecuteSQL(QStringLiteral("DELETE FROM [Employee] WHERE [empid] = 7"));
        QVERIFY(other->CommitTrans());
        QVERIFY(!AddDatedRowThroughPage(table, QStringLiteral("15/12/2026"), QStringLiteral("27000"),
                                        [&](CHistoryRecordDlg* dlg) { kept << dlg->GetDlgItemText(1102); }));
        QCOMPARE(fx->messages, QStringList{EmployeeDeletedMessage()});
        QCOMPARE(kept, QStringList{QStringLiteral("15/12/2026")});
        QCOMPARE(count(table), 0L);
    }

    // A row deleted by another user while its dialog stood refuses the save in words; the
    // list is then read again, showing the row another user added meanwhile and not the one
    // gone.
    void refusedEditShowsTheStoredRows_data() { twoUsersAddARowAtOnce_data(); }
    void refusedEditShowsTheStoredRows()
    {
        QFETCH(QString, table);
        fx->exec(QStringLiteral("INSERT INTO %1 ([empid], [datefrom], [dateto]) VALUES (7, #2020-01-01#, #2020-12-31#)")
                     .arg(table));
        fx->exec(QStringLiteral("INSERT INTO %1 ([empid], [datefrom]) VALUES (7, #2021-01-01#)").arg(table));
        CHistoryPage* page = datedPage(table);
        CTypedListCtrl* list = page->List();
        QCOMPARE(list->GetRowCount(), 2);
        list->SelectRow(1);
        withDialog([page] { page->OnUpdate(); },
                   [&](CHistoryRecordDlg* dlg) {
                       fx->exec(QStringLiteral("DELETE FROM %1 WHERE [datefrom] = #2020-01-01#").arg(table));
                       fx->exec(QStringLiteral("INSERT INTO %1 ([empid], [datefrom], [dateto]) "
                                               "VALUES (7, #2019-01-01#, #2019-12-31#)")
                                    .arg(table));
                       dlg->SetDlgItemText(1084, QStringLiteral("Noted"));
                       click(dlg, IDOK);
                   });
        QVERIFY2(fx->messages.join(QLatin1Char('|')).contains(QLatin1String("another user")),
                 qPrintable(fx->messages.join(QLatin1Char('|'))));
        QCOMPARE(list->GetRowCount(), 2);
        QCOMPARE(list->GetCellText(0, 0), QStringLiteral("01/01/2021"));
        QCOMPARE(list->GetCellText(1, 0), QStringLiteral("01/01/2019"));
        QCOMPARE(count(table), 2L);
    }

    // The table's first row opened in its dialog from its page; while it is open another user,
    // this class's function run in a process of his own on the same database (args after the
    // database's name), does his part; then "Typed" is typed in the notes and OK pressed. What
    // the notes show after, empty when the dialog closed; his run's failure in theirs.
    QString typedWhileAnotherUserWorks(const QString& table, const QString& function, const QStringList& args,
                                       QString& theirs)
    {
        const int notes = table == QLatin1String("[e-payhist]") ? 1084 : 1108;
        CHistoryPage* page = datedPage(table);
        page->List()->SelectRow(0);
        QString kept;
        withDialog([page] { page->OnUpdate(); },
                   [&](CHistoryRecordDlg* dlg) {
                       theirs = OtherUserProcess::Run(QStringLiteral("HistoryRecordsTest"), function,
                                                      QStringList{fx->app->GetDataSourceName()} + args);
                       dlg->SetDlgItemText(notes, QStringLiteral("Typed"));
                       click(dlg, IDOK);
                       if (dlg->isVisible())
                           kept = dlg->GetDlgItemText(notes);
                   });
        return kept;
    }
    static QString changedRecordWords()
    {
        return QStringLiteral("The record has been changed or deleted by another user since it was read. Close "
                              "the window and open the record again.");
    }

    // Another user's new row from a later day ends the open row this user's dialog is editing
    // (as a global salary change ends it): the save is refused as a row changed since it was
    // read, in the words every such refusal uses, not by the later open row his save made;
    // nothing is written and the dialog keeps what was typed.
    void anOpenRowEndedMeanwhileIsRefusedAsChanged_data() { twoUsersAddARowAtOnce_data(); }
    void anOpenRowEndedMeanwhileIsRefusedAsChanged()
    {
        QFETCH(QString, table);
        fx->exec(QStringLiteral("INSERT INTO %1 ([empid], [datefrom]) VALUES (7, #2020-01-01#)").arg(table));
        QString theirs;
        const QString kept = typedWhileAnotherUserWorks(table, QStringLiteral("anotherUserAddsALaterRow"), {QStringLiteral("later row"), table}, theirs);
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        QCOMPARE(fx->messages, QStringList{changedRecordWords()});
        QCOMPARE(kept, QStringLiteral("Typed"));
        QCOMPARE(count(table), 2L);
        QCOMPARE(text(QStringLiteral("SELECT [dateto] FROM %1 WHERE [datefrom] = #2020-01-01#").arg(table)).left(10),
                 QStringLiteral("2028-05-21"));
        QVERIFY(!fx->db()->InTransaction());
    }
    // The other user of anOpenRowEndedMeanwhileIsRefusedAsChanged; nothing to do in a run of
    // its own.
    void anotherUserAddsALaterRow()
    {
        const QStringList other = otherUser();
        if (other.value(1) != QLatin1String("later row"))
            QSKIP("The other user of anOpenRowEndedMeanwhileIsRefusedAsChanged, run by it");
        QVERIFY2(AddDatedRowThroughPage(other.value(2), QStringLiteral("22/05/2028")),
                 qPrintable(fx->messages.join(QLatin1Char('|'))));
    }

    // A row another user deleted, or a global salary change ended, while this user's dialog
    // edits it: his save is refused in the changed-record words, nothing of his is written and
    // the dialog keeps what was typed.
    void aRowDeletedOrChangedByAGlobalChangeMeanwhileIsRefused_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("road");
        QTest::newRow("job deleted") << "[e-jobs]" << "delete";
        QTest::newRow("pay deleted") << "[e-payhist]" << "delete";
        QTest::newRow("pay ended by a salary change") << "[e-payhist]" << "salary change";
        QTest::newRow("pay ended by a grade change") << "[e-payhist]" << "grade change";
    }
    void aRowDeletedOrChangedByAGlobalChangeMeanwhileIsRefused()
    {
        QFETCH(QString, table);
        QFETCH(QString, road);
        const bool pay = table == QLatin1String("[e-payhist]");
        fx->exec(pay ? QStringLiteral("INSERT INTO [e-payhist] ([empid], [datefrom], [pay]) VALUES (7, #2020-01-01#, 1000)")
                     : QStringLiteral("INSERT INTO [e-jobs] ([empid], [datefrom]) VALUES (7, #2020-01-01#)"));
        if (road == QLatin1String("salary change")) // the change takes employees with a post only
            fx->exec(QStringLiteral("INSERT INTO [e-jobs] ([empid], [datefrom]) VALUES (7, #2020-01-01#)"));
        if (road == QLatin1String("grade change")) {
            fx->exec(QStringLiteral("INSERT INTO [v-salarygrade] ([GradeCode], [SalaryAmount], [InUse]) VALUES "
                                    "('ZZG', 1000, TRUE)"));
            fx->exec(QStringLiteral("UPDATE [e-payhist] SET [GradeCode] = 'ZZG' WHERE [empid] = 7"));
        }
        QString theirs;
        const QString kept = typedWhileAnotherUserWorks(table, QStringLiteral("anotherUserDeletesOrChangesTheRow"), {QStringLiteral("row"), table, road}, theirs);
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        QCOMPARE(fx->messages, QStringList{changedRecordWords()});
        QCOMPARE(kept, QStringLiteral("Typed"));
        if (road == QLatin1String("delete")) {
            QCOMPARE(count(table), 0L);
        } else {
            QCOMPARE(count(table), 2L);
            QCOMPARE(text(QStringLiteral("SELECT [dateto] FROM %1 WHERE [datefrom] = #2020-01-01#").arg(table)).left(10),
                     QStringLiteral("2028-05-21"));
            QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE [dateto] IS NULL").arg(table)), QStringLiteral("1"));
        }
        QVERIFY(!fx->db()->InTransaction());
    }
    // The other user of aRowDeletedOrChangedByAGlobalChangeMeanwhileIsRefused; nothing to do in
    // a run of its own.
    void anotherUserDeletesOrChangesTheRow()
    {
        const QStringList other = otherUser();
        if (other.value(1) != QLatin1String("row"))
            QSKIP("The other user of aRowDeletedOrChangedByAGlobalChangeMeanwhileIsRefused, run by it");
        if (other.value(3) == QLatin1String("delete")) {
            fx->answer = IDYES;
            CHistoryPage* page = datedPage(other.value(2));
            page->List()->SelectRow(0);
            page->OnDelete();
            QCOMPARE(count(other.value(2)), 0L);
            return;
        }
        PayChangeCriteria c;
        c.grade = other.value(3) == QLatin1String("grade change");
        c.gradeCode = QStringLiteral("ZZG");
        c.kind = PayChangeCriteria::Absolute;
        c.absolute = 2000;
        c.effective = QStringLiteral("2028-05-22 00:00:00");
        c.today = QStringLiteral("2028-05-01 00:00:00");
        CPayChangeRun run(c);
        QVERIFY2(run.Compute(*fx->db()) && run.Update(*fx->db()), qPrintable(run.Error()));
        QCOMPARE(run.Lines().size(), size_t(1));
        QCOMPARE(run.Lines().front().refusal, PayChangeLine::None);
    }

    // An earlier row edited to have no end while a later row exists is refused, for jobs and
    // pay alike: both would be open.
    void earlierRowWithoutAnEndIsRefused_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("message");
        QTest::newRow("job") << "[e-jobs]" << "A later job record with no end date already exists.";
        QTest::newRow("pay") << "[e-payhist]" << "A later salary record with no end date already exists.";
    }
    void earlierRowWithoutAnEndIsRefused()
    {
        QFETCH(QString, table);
        QFETCH(QString, message);
        fx->exec(QStringLiteral("INSERT INTO %1 ([empid], [datefrom], [dateto]) VALUES (7, #2020-01-01#, #2020-03-31#)")
                     .arg(table));
        fx->exec(QStringLiteral("INSERT INTO %1 ([empid], [datefrom]) VALUES (7, #2020-06-01#)").arg(table));
        CHistoryPage* page = datedPage(table);
        page->List()->SelectRow(1); // newest first: the earlier row
        bool keptOpen = false;
        withDialog([page] { page->OnUpdate(); },
                   [&](CHistoryRecordDlg* dlg) {
                       dlg->SetDlgItemText(1103, QString());
                       click(dlg, IDOK);
                       keptOpen = dlg->isVisible();
                   });
        QVERIFY(keptOpen);
        QCOMPARE(fx->messages, QStringList{message});
        QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE [dateto] IS NULL").arg(table)), QStringLiteral("1"));
    }

    // Dates of a record are checked against the employee's start and leaving dates as his
    // window shows them: before the start (jobs and pay excepted) and after leaving are
    // refused, the days themselves accepted.
    void joinAndLeaveDates_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<int>("dateField");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("message");
        const QString beforeJoin = QStringLiteral("Date must be after employee join date.");
        const QString afterLeave = QStringLiteral("Date must be before employee leaver date.");
        const std::pair<const char*, int> dated[] = {{"benefit", 1087}, {"car", 1107},     {"appraisal", 1096},
                                                     {"discipline", 1112}, {"grievance", 1093}, {"job", 1102},
                                                     {"pay", 1102}};
        for (const auto& [name, field] : dated) {
            const bool joinChecked = QLatin1String(name) != QLatin1String("job") && QLatin1String(name) != QLatin1String("pay");
            QTest::addRow("%s before the start", name) << name << field << "31/12/2019"
                                                       << (joinChecked ? beforeJoin : QString());
            QTest::addRow("%s on the start", name) << name << field << "01/01/2020" << QString();
            QTest::addRow("%s on leaving", name) << name << field << "31/12/2023" << QString();
            QTest::addRow("%s after leaving", name) << name << field << "01/01/2024" << afterLeave;
        }
    }
    void joinAndLeaveDates()
    {
        QFETCH(QString, record);
        QFETCH(int, dateField);
        QFETCH(QString, date);
        QFETCH(QString, message);
        const Record* r = nullptr;
        for (const Record& candidate : records())
            if (record == QLatin1String(candidate.name))
                r = &candidate;
        QVERIFY(r);
        fx->app->SetUserInitials(QStringLiteral("TU"));
        fx->exec(QStringLiteral("INSERT INTO [v-deptlocover] ([Initials], [DeptCode], [LocCode]) "
                                "VALUES ('TU', '<<ALL>>', '<<ALL>>')"));
        fx->exec(QStringLiteral("UPDATE [Employee] SET [SecLevel] = 0, [dateemploy] = #2020-01-01#, [left] = TRUE, "
                                "[dateleft] = #2023-12-31# WHERE [empid] = 7"));
        fx->exec(QStringLiteral("INSERT INTO [Employee2] ([empid]) VALUES (7)"));
        CMainFrame frame(*fx->app);
        QVERIFY(frame.LoadFrame(128));
        RegisterDocTemplates(*fx->app);
        frame.show();
        OpenEmployeeRecord(kEmp, -1);
        QVERIFY(GetActiveEmpDoc() && GetActiveEmpDoc()->m_nEmpID == kEmp);
        const QString table = QString::fromLatin1(r->table);
        {
            CHistoryPage* page = show(r->page());
            withDialog([page] { page->OnAdd(); },
                       [&](CHistoryRecordDlg* dlg) {
                           r->fill(dlg);
                           dlg->SetDlgItemText(dateField, date);
                           click(dlg, IDOK);
                       });
        }
        sheet.reset();
        fx->app->CloseAllDocuments(true);
        QCOMPARE(fx->messages.value(0), message);
        QCOMPARE(count(table), message.isEmpty() ? 1L : 0L);
    }

    // A record deleted from its page takes its diary actions with it when the user agrees:
    // a benefit's by its start date, a note's by its number; other records' stay.
    void deleteWithItsActions_data()
    {
        QTest::addColumn<bool>("note");
        QTest::addColumn<bool>("agree");
        QTest::newRow("benefit, actions deleted") << false << true;
        QTest::newRow("benefit, actions kept") << false << false;
        QTest::newRow("note, actions deleted") << true << true;
    }
    void deleteWithItsActions()
    {
        QFETCH(bool, note);
        QFETCH(bool, agree);
        InstallDocumentsServices();
        fx->exec(QStringLiteral("INSERT INTO [e-benefit] ([empid], [BenCode], [StartDate]) VALUES (7, 'ZZGYM', #2024-03-05#)"));
        fx->exec(QStringLiteral("INSERT INTO [e-notes] ([NoteID], [empid], [ndate], [Details]) VALUES (40, 7, #2024-03-05#, 'Note')"));
        const char* actions[] = {
            "(1, 7, 'Benefit', #2024-03-05#, 0)", "(2, 7, 'Benefit', #2024-03-06#, 0)",
            "(3, 7, 'Notes', NULL, 40)",          "(4, 7, 'Notes', NULL, 41)",
            "(5, 8, 'Benefit', #2024-03-05#, 0)",
        };
        for (const char* values : actions)
            fx->exec(QStringLiteral("INSERT INTO [Action_Diary_Personnel] ([ActionID], [EmpID], [ActionType], "
                                    "[LookupDate], [NoteID]) VALUES %1")
                         .arg(QLatin1String(values)));
        CHistoryPage* page = note ? static_cast<CHistoryPage*>(show(new CEmpPage13)) : show(new CEmpPage6);
        QCOMPARE(page->List()->GetRowCount(), 1);
        page->List()->SelectRow(0);
        fx->answers = {IDYES, agree ? IDYES : IDNO};
        page->OnDelete();
        QCOMPARE(fx->messages.last(), QStringLiteral("Do you wish to delete the actions associated with this record?"));
        QCOMPARE(count(note ? QStringLiteral("[e-notes]") : QStringLiteral("[e-benefit]")), 0L);
        QList<long> left{1, 2, 3, 4, 5};
        if (agree)
            left.removeOne(note ? 3 : 1);
        QCOMPARE(fx->ids(QStringLiteral("[Action_Diary_Personnel]"), QStringLiteral("[ActionID]")), left);
    }

    // A new note is saved as soon as an action is raised from it, so that the action can point
    // at it; cancelled, the note goes again with its actions, and nothing else does.
    void noteSavedForItsActionThenCancelled()
    {
        InstallDocumentsServices();
        fx->exec(QStringLiteral("INSERT INTO [e-notes] ([NoteID], [empid], [ndate], [Details]) VALUES (40, 7, #2024-03-05#, 'Kept')"));
        fx->exec(QStringLiteral("INSERT INTO [Action_Diary_Personnel] ([ActionID], [EmpID], [ActionType], [NoteID]) "
                                "VALUES (1, 7, 'Notes', 40)"));
        CEmpPage13* page = show(new CEmpPage13);
        long savedEarly = -1;
        withDialog([page] { page->OnAdd(); },
                   [&](CHistoryRecordDlg* dlg) {
                       dlg->SetDlgItemText(1089, QStringLiteral("Called in"));
                       onModalSheet([](CPropertySheet* actionSheet) { actionSheet->GetButton(IDOK)->click(); });
                       click(dlg, CHistoryRecordDlg::IDC_DIARY);
                       savedEarly = count(QStringLiteral("[e-notes] WHERE [Details] = 'Called in'"));
                       click(dlg, IDCANCEL);
                   });
        QCOMPARE(savedEarly, 1L);
        QCOMPARE(fx->ids(QStringLiteral("[e-notes]"), QStringLiteral("[NoteID]")), QList<long>{40});
        QCOMPARE(fx->ids(QStringLiteral("[Action_Diary_Personnel]"), QStringLiteral("[ActionID]")), QList<long>{1});
        QVERIFY2(fx->messages.isEmpty(), qPrintable(fx->messages.join(QLatin1Char('|'))));
    }

    // Pay hidden by the profile: an existing pay row shows stars, read-only, and its save
    // keeps the stored pay and grade without a band check; a new row where no band applies
    // still takes a pay.
    void hiddenPay()
    {
        band("B1", 10000, 20000);
        fx->exec(QStringLiteral("INSERT INTO [e-jobs] ([empid], [datefrom], [dateto], [position], [SalaryBand]) "
                                "VALUES (7, #2020-01-01#, #2020-12-31#, 'CLERK', 'B1')"));
        fx->exec(QStringLiteral("INSERT INTO [e-payhist] ([empid], [datefrom], [dateto], [pay], [GradeCode]) "
                                "VALUES (7, #2020-01-01#, #2020-12-31#, 50000, 'OLD')"));
        setProfile(QString(), true);
        CEmpPage22* page = show(new CEmpPage22);
        QCOMPARE(page->List()->GetCellText(0, 2), QStringLiteral("********"));
        page->List()->SelectRow(0);
        withDialog([page] { page->OnUpdate(); },
                   [&](CHistoryRecordDlg* dlg) {
                       QCOMPARE(dlg->GetDlgItemText(1106), QStringLiteral("********"));
                       QVERIFY(dlg->GetDlgItem<QLineEdit>(1106)->isReadOnly());
                       QVERIFY(!dlg->GetDlgItem(1493)->isEnabled());
                       dlg->SetDlgItemText(1084, QStringLiteral("Seen"));
                       click(dlg, IDOK);
                   });
        QCOMPARE(text(QStringLiteral("SELECT [notes] FROM [e-payhist]")), QStringLiteral("Seen"));
        QCOMPARE(text(QStringLiteral("SELECT [pay] FROM [e-payhist]")).toDouble(), 50000.0);
        QCOMPARE(text(QStringLiteral("SELECT [GradeCode] FROM [e-payhist]")), QStringLiteral("OLD"));

        withDialog([page] { page->OnAdd(); },
                   [&](CHistoryRecordDlg* dlg) {
                       QVERIFY(!dlg->GetDlgItem<QLineEdit>(1106)->isReadOnly());
                       dlg->SetDlgItemText(1102, QStringLiteral("01/01/2021"));
                       dlg->SetDlgItemText(1106, QStringLiteral("15000"));
                       click(dlg, IDOK);
                   });
        QCOMPARE(text(QStringLiteral("SELECT [pay] FROM [e-payhist] WHERE [datefrom] = #2021-01-01#")).toDouble(),
                 15000.0);
        QVERIFY2(fx->messages.isEmpty(), qPrintable(fx->messages.join(QLatin1Char('|'))));
    }

    // Another user, who may see pay, changes a pay row's pay or a job's band through his own
    // dialog while a user whose profile hides them has the same row open: whatever the hidden
    // user does (OK with a note typed, Cancel), the other user's figure stays stored, also
    // when a designed field on the dialog is bound to it.
    void maskedPayKeepsAnotherUsersChange_data()
    {
        QTest::addColumn<bool>("pay");
        QTest::addColumn<bool>("designed");
        QTest::addColumn<int>("button");
        for (const bool pay : {true, false})
            for (const bool designed : {false, true})
                for (const int button : {int(IDOK), int(IDCANCEL)})
                    QTest::addRow("%s%s, %s: the other user's stays", pay ? "pay row" : "job",
                                  designed ? " with a designed field on it" : "",
                                  button == IDOK ? "OK" : "Cancel")
                        << pay << designed << button;
    }
    void maskedPayKeepsAnotherUsersChange()
    {
        QFETCH(bool, pay);
        QFETCH(bool, designed);
        QFETCH(int, button);
        if (designed)
            QVERIFY(CDynUserDef::SaveLayout(pay ? int(CPayHistoryDlg::IDD) : int(CJobDlg::IDD),
                                            DesignedEditRecord(10, 260, 190, pay ? 5 : 10).ToBytes()));
        band("B1", 0, 1000000);
        band("B2", 0, 1000000);
        fx->exec(QStringLiteral("INSERT INTO [Employee2] ([empid]) VALUES (7)"));
        fx->exec(QStringLiteral("INSERT INTO [e-jobs] ([empid], [datefrom], [position], [SalaryBand]) "
                                "VALUES (7, #2020-01-01#, 'Clerk', 'B1')"));
        fx->exec(QStringLiteral("INSERT INTO [e-payhist] ([empid], [datefrom], [pay]) VALUES (7, #2020-01-01#, 51200)"));
        setProfile(QString(), true);
        CHistoryPage* page = datedPage(pay ? QStringLiteral("[e-payhist]") : QStringLiteral("[e-jobs]"));
        page->List()->SelectRow(0);
        QString theirs;
        withDialog([page] { page->OnUpdate(); },
                   [&](CHistoryRecordDlg* dlg) {
                       theirs = OtherUserProcess::Run(QStringLiteral("HistoryRecordsTest"),
                                                      QStringLiteral("anotherUserChangesThePay"),
                                                      {fx->app->GetDataSourceName(),
                                                       pay ? QStringLiteral("pay") : QStringLiteral("job")});
                       dlg->SetDlgItemText(pay ? 1084 : 1108, QStringLiteral("Typed"));
                       click(dlg, button);
                   });
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        QCOMPARE(fx->messages, button == IDOK ? QStringList{QStringLiteral("The record has been changed or deleted by "
                                                                           "another user since it was read. Close the "
                                                                           "window and open the record again.")}
                                              : QStringList{});
        if (pay)
            QCOMPARE(text(QStringLiteral("SELECT [pay] FROM [e-payhist]")).toDouble(), 52000.0);
        else
            QCOMPARE(text(QStringLiteral("SELECT [SalaryBand] FROM [e-jobs]")), QStringLiteral("B2"));
        QVERIFY(!fx->db()->InTransaction());
    }
    // The other user of maskedPayKeepsAnotherUsersChange; nothing to do in a run of its own.
    void anotherUserChangesThePay()
    {
        const QString what = otherUser().value(1);
        if (what != QLatin1String("pay") && what != QLatin1String("job"))
            QSKIP("The other user of maskedPayKeepsAnotherUsersChange, run by it");
        const bool pay = what == QLatin1String("pay");
        setProfile(QString());
        CHistoryPage* page = datedPage(pay ? QStringLiteral("[e-payhist]") : QStringLiteral("[e-jobs]"));
        page->List()->SelectRow(0);
        withDialog([page] { page->OnUpdate(); },
                   [&](CHistoryRecordDlg* dlg) {
                       if (pay) {
                           dlg->GetDlgItem<CCurrencyEdit>(1106)->SetValue(52000);
                       } else {
                           auto* bands = dlg->GetDlgItem<QComboBox>(1481);
                           bands->setCurrentIndex(bands->findText(QStringLiteral("B2"), Qt::MatchStartsWith));
                       }
                       click(dlg, IDOK);
                       QVERIFY2(!dlg->isVisible(), qPrintable(fx->messages.join(QLatin1Char('|'))));
                   });
    }

    // A new pay row on a grade, by a user whose profile hides pay: the grade's salary shows
    // as the mask and is stored; a grade chosen and then left opens the pay to be typed
    // without it. A user who may see pay sees it.
    void newPayRowOnAGradeFollowsHiddenPay_data()
    {
        QTest::addColumn<bool>("hidePay");
        QTest::addColumn<double>("meanwhile"); // the grade's salary set by another user before OK; 0 none
        QTest::addColumn<double>("stored");
        QTest::addColumn<bool>("refused"); // once, in words, with the grade's salary then shown
        QTest::newRow("pay hidden: masked, stored") << true << 0.0 << 51200.0 << false;
        QTest::newRow("pay hidden, salary changed meanwhile: the grade's now stored")
            << true << 52000.0 << 52000.0 << false;
        QTest::newRow("pay shown: shown, stored") << false << 0.0 << 51200.0 << false;
        QTest::newRow("pay shown, salary changed meanwhile: refused, then the grade's now stored")
            << false << 52000.0 << 52000.0 << true;
    }
    void newPayRowOnAGradeFollowsHiddenPay()
    {
        QFETCH(bool, hidePay);
        QFETCH(double, meanwhile);
        QFETCH(double, stored);
        QFETCH(bool, refused);
        QStringList refusal;
        bool shownWhenRefused = false;
        const std::unique_ptr<CDatabase> other = TestDb::open(fx->app->GetDataSourceName());
        fx->exec(QStringLiteral("INSERT INTO [v-salarygrade] ([GradeCode], [SalaryAmount], [InUse]) "
                                "VALUES ('GTOP', 51200, TRUE)"));
        setProfile(QString(), hidePay);
        CHistoryPage* page = show(new CEmpPage22);
        bool shownOnChoice = true, shownAfterLeaving = true;
        withDialog([page] { page->OnAdd(); },
                   [&](CHistoryRecordDlg* dlg) {
                       auto* grades = dlg->GetDlgItem<QComboBox>(CPayHistoryDlg::IDC_GRADE);
                       const auto choose = [grades](const QString& entry) {
                           const int index = grades->findText(entry, Qt::MatchStartsWith);
                           grades->setCurrentIndex(index);
                           emit grades->activated(index);
                       };
                       choose(QStringLiteral("GTOP"));
                       QVERIFY(dlg->GetDlgItem<QLineEdit>(CPayHistoryDlg::IDC_PAY)->isReadOnly());
                       shownOnChoice = HoldsAmount(ShownText(dlg), 51200);
                       choose(CLookupCombo::kBlankEntry);
                       QVERIFY(!dlg->GetDlgItem<QLineEdit>(CPayHistoryDlg::IDC_PAY)->isReadOnly());
                       shownAfterLeaving = HoldsAmount(ShownText(dlg), 51200);
                       choose(QStringLiteral("GTOP"));
                       if (meanwhile > 0)
                           other->ExecuteSQL(QStringLiteral("UPDATE [v-salarygrade] SET [SalaryAmount] = %1 "
                                                            "WHERE [GradeCode] = 'GTOP'")
                                                 .arg(meanwhile));
                       click(dlg, IDOK);
                       if (dlg->isVisible()) {
                           refusal = fx->messages;
                           shownWhenRefused = HoldsAmount(ShownText(dlg), meanwhile);
                           click(dlg, IDOK);
                       }
                       QVERIFY2(!dlg->isVisible(), qPrintable(fx->messages.join(QLatin1Char('|'))));
                   });
        QCOMPARE(refusal, refused ? QStringList{CSalaryGradeSet::SalaryChangedMessage()} : QStringList());
        QCOMPARE(shownWhenRefused, refused);
        QCOMPARE(shownOnChoice, !hidePay);
        QCOMPARE(shownAfterLeaving, !hidePay);
        QCOMPARE(text(QStringLiteral("SELECT [pay] FROM [e-payhist]")).toDouble(), stored);
        QCOMPARE(text(QStringLiteral("SELECT [GradeCode] FROM [e-payhist]")), QStringLiteral("GTOP"));
        QCOMPARE(page->List()->GetCellText(0, 2).contains(QLatin1String("51")), !hidePay && !refused);
    }

    // Another user changes the salary of the grade chosen for a new pay row, on the grade's own
    // dialog, while this user's dialog stands: the save reads the salary again under a hold of
    // the grade and, the figure shown no longer the grade's, stores nothing and shows the
    // grade's salary; saved again, the row takes it.
    void aGradesSalaryChangedWhileChosenIsShownBeforeStored_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::newRow("salary as chosen: stored") << false;
        QTest::newRow("salary changed meanwhile: refused, shown, then stored") << true;
    }
    void aGradesSalaryChangedWhileChosenIsShownBeforeStored()
    {
        QFETCH(bool, changed);
        fx->exec(QStringLiteral("INSERT INTO [v-salarygrade] ([GradeCode], [SalaryAmount], [InUse]) "
                                "VALUES ('GTOP', 51200, TRUE)"));
        CHistoryPage* page = show(new CEmpPage22);
        QString theirs;
        QStringList refusal{QStringLiteral("not refused")};
        QString shownWhenRefused;
        long storedWhenRefused = -1;
        withDialog([page] { page->OnAdd(); },
                   [&](CHistoryRecordDlg* dlg) {
                       chooseGrade(dlg, QStringLiteral("GTOP"));
                       if (changed)
                           theirs = OtherUserProcess::Run(QStringLiteral("HistoryRecordsTest"),
                                                          QStringLiteral("anotherUserChangesAGradesSalary"),
                                                          {fx->app->GetDataSourceName(), QStringLiteral("GTOP"),
                                                           QStringLiteral("52000")});
                       fx->messages.clear();
                       click(dlg, IDOK);
                       if (!dlg->isVisible())
                           return;
                       refusal = fx->messages;
                       storedWhenRefused = count(QStringLiteral("[e-payhist]"));
                       shownWhenRefused = dlg->GetDlgItemText(CPayHistoryDlg::IDC_PAY);
                       click(dlg, IDOK);
                       QVERIFY2(!dlg->isVisible(), qPrintable(fx->messages.join(QLatin1Char('|'))));
                   });
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        if (changed) {
            QCOMPARE(refusal, QStringList{CSalaryGradeSet::SalaryChangedMessage()});
            QCOMPARE(storedWhenRefused, 0L);
            QVERIFY2(HoldsAmount(shownWhenRefused, 52000), qPrintable(shownWhenRefused));
        } else {
            QCOMPARE(refusal, QStringList{QStringLiteral("not refused")});
        }
        QCOMPARE(text(QStringLiteral("SELECT [pay] FROM [e-payhist]")).toDouble(), changed ? 52000.0 : 51200.0);
        QCOMPARE(text(QStringLiteral("SELECT [GradeCode] FROM [e-payhist]")), QStringLiteral("GTOP"));
    }
    // Another user's change of a grade's salary on the grade's dialog, for the tests whose
    // grade changes while it stands chosen; nothing to do in a run of its own.
    void anotherUserChangesAGradesSalary()
    {
        const QStringList other = otherUser();
        if (other.size() != 3)
            QSKIP("The other user of a test whose grade's salary changes, run by it");
        CSalaryGradeList list;
        list.OnInitialUpdate();
        QVERIFY(SelectRowOf(list.GetListCtrl(), other.at(1)));
        QTimer::singleShot(0, [&] {
            auto* dlg = dynamic_cast<CSalaryGradeDlg*>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            dlg->GetDlgItem<CCurrencyEdit>(CSalaryGradeDlg::IDC_SALARY)->SetValue(other.at(2).toDouble());
            dlg->GetDlgItem<QPushButton>(IDOK)->click();
            if (dlg->isVisible())
                dlg->GetDlgItem<QPushButton>(IDCANCEL)->click();
        });
        list.OnEdit();
        QVERIFY2(fx->messages.size() <= 1, qPrintable(fx->messages.join(QLatin1Char('|'))));
        QCOMPARE(count(QStringLiteral("[v-salarygrade] WHERE [GradeCode] = '%1' AND ABS([SalaryAmount] - %2) < 0.001")
                           .arg(other.at(1), other.at(2))),
                 1L);
    }

    // The grade's salary read under the save's hold stays as read until the pay row is
    // stored: another user's change of it at the moment between the check and the write
    // waits (refused here as kept waiting), so the row is never stored on a salary the grade
    // has already left.
    void aGradesSalaryIsHeldUntilThePayRowIsStored_data()
    {
        QTest::addColumn<bool>("hidePay");
        QTest::newRow("pay shown") << false;
        QTest::newRow("pay hidden") << true;
    }
    void aGradesSalaryIsHeldUntilThePayRowIsStored()
    {
        QFETCH(bool, hidePay);
        fx->exec(QStringLiteral("INSERT INTO [v-salarygrade] ([GradeCode], [SalaryAmount], [InUse]) "
                                "VALUES ('GTOP', 51200, TRUE)"));
        setProfile(QString(), hidePay);
        CHistoryPage* page = show(new CEmpPage22);
        bool came = false;
        bool changed = true;
        withDialog([page] { page->OnAdd(); },
                   [&](CHistoryRecordDlg* dlg) {
                       chooseGrade(dlg, QStringLiteral("GTOP"));
                       ChangeAtThePause otherUser(fx->app->GetDataSourceName(),
                                                  QStringLiteral("UPDATE [v-salarygrade] SET [SalaryAmount] = 52000 "
                                                                 "WHERE [GradeCode] = 'GTOP'"));
                       click(dlg, IDOK);
                       QVERIFY2(!dlg->isVisible(), qPrintable(fx->messages.join(QLatin1Char('|'))));
                       came = otherUser.came();
                       changed = otherUser.stored();
                   });
        QVERIFY(came);
        QVERIFY2(!changed, "the grade's salary was changed between the save's read and its commit");
        QCOMPARE(text(QStringLiteral("SELECT [pay] FROM [e-payhist]")).toDouble(), 51200.0);
    }

    // Another user changes the band's limits at the moment between the save's check of the
    // pay (a pay row's, or the pay a new job's band must take) and its commit: his change waits
    // for the save (refused here as kept waiting), and the pay stored lies within the band as
    // stored.
    void bandChangedBetweenTheCheckAndTheCommit_data()
    {
        QTest::addColumn<bool>("payRow"); // false: a new job in the band
        QTest::addColumn<QString>("meanwhile");
        QTest::newRow("pay row, upper limit lowered below it: kept out until stored")
            << true << "UPDATE [v-salaryband] SET [uppersalarylimit] = 51000 WHERE [SalaryBand] = 'B1'";
        QTest::newRow("new job, lower limit raised past the pay: kept out until stored")
            << false << "UPDATE [v-salaryband] SET [lowersalarylimit] = 53000 WHERE [SalaryBand] = 'B1'";
    }
    void bandChangedBetweenTheCheckAndTheCommit()
    {
        QFETCH(bool, payRow);
        QFETCH(QString, meanwhile);
        band("B1", 50000, 55000);
        if (payRow)
            fx->exec(QStringLiteral("INSERT INTO [e-jobs] ([empid], [datefrom], [position], [SalaryBand]) "
                                    "VALUES (7, #2020-01-01#, 'CLERK', 'B1')"));
        else
            fx->exec(QStringLiteral("INSERT INTO [e-payhist] ([empid], [datefrom], [pay]) VALUES (7, #2020-01-01#, 52000)"));
        bool changed = false;
        {
            ChangeAtThePause otherUser(fx->app->GetDataSourceName(), meanwhile);
            if (payRow) {
                CEmpPage22* page = show(new CEmpPage22);
                withDialog([page] { page->OnAdd(); },
                           [&](CHistoryRecordDlg* dlg) {
                               dlg->SetDlgItemText(1102, QStringLiteral("01/03/2020"));
                               dlg->SetDlgItemText(1106, QStringLiteral("52000"));
                               click(dlg, IDOK);
                               QVERIFY2(!dlg->isVisible(), qPrintable(fx->messages.join(QLatin1Char('|'))));
                           });
            } else {
                CEmpPage12* jobs = show(new CEmpPage12);
                withDialog([jobs] { jobs->OnAdd(); },
                           [&](CHistoryRecordDlg* dlg) {
                               dlg->SetDlgItemText(1102, QStringLiteral("01/06/2020"));
                               auto* bands = dlg->GetDlgItem<QComboBox>(1481);
                               bands->setCurrentIndex(bands->findText(QStringLiteral("B1")));
                               click(dlg, IDOK);
                               QVERIFY2(!dlg->isVisible(), qPrintable(fx->messages.join(QLatin1Char('|'))));
                           });
            }
            QVERIFY(otherUser.came());
            changed = otherUser.stored();
        }
        QVERIFY2(!changed, "the band's limits were changed between the save's check and its commit");
        QCOMPARE(count(QStringLiteral("[e-payhist]")), 1L);
        QCOMPARE(count(QStringLiteral("[e-jobs]")), 1L);
        const double pay = text(QStringLiteral("SELECT [pay] FROM [e-payhist]")).toDouble();
        QVERIFY(pay >= text(QStringLiteral("SELECT [lowersalarylimit] FROM [v-salaryband]")).toDouble());
        QVERIFY(pay <= text(QStringLiteral("SELECT [uppersalarylimit] FROM [v-salaryband]")).toDouble());
    }

    // Another user deletes the grade chosen for a new pay row, or raises its salary out of the
    // job's band, before OK: the save is refused in words (without the band's figures) and
    // stores nothing, whether or not the user's profile hides pay (the grade's salary hidden
    // from him is not checked against the band at all); Cancel then leaves as it came.
    void newPayRowOnAGradeChangedBeforeOK_data()
    {
        QTest::addColumn<bool>("hidePay");
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QString>("refusal");
        const QString deleted = QStringLiteral("DELETE FROM [v-salarygrade] WHERE [GradeCode] = 'GTOP'");
        QTest::newRow("pay hidden, grade deleted: refused")
            << true << deleted << "This salary grade has been deleted by another user.";
        QTest::newRow("pay shown, grade deleted: refused") << false << deleted << "deleted by another user";
        QTest::newRow("pay hidden, salary raised out of the job's band: refused, the salary not checked")
            << true << "UPDATE [v-salarygrade] SET [SalaryAmount] = 60000 WHERE [GradeCode] = 'GTOP'"
            << kBandNotChecked;
    }
    void newPayRowOnAGradeChangedBeforeOK()
    {
        QFETCH(bool, hidePay);
        QFETCH(QString, meanwhile);
        QFETCH(QString, refusal);
        const std::unique_ptr<CDatabase> other = TestDb::open(fx->app->GetDataSourceName());
        fx->exec(QStringLiteral("INSERT INTO [v-salarygrade] ([GradeCode], [SalaryAmount], [InUse]) "
                                "VALUES ('GTOP', 51200, TRUE)"));
        band("B1", 50000, 55000);
        fx->exec(QStringLiteral("INSERT INTO [e-jobs] ([empid], [datefrom], [position], [SalaryBand]) "
                                "VALUES (7, #2020-01-01#, 'CLERK', 'B1')"));
        setProfile(QString(), hidePay);
        CHistoryPage* page = show(new CEmpPage22);
        QStringList refused;
        withDialog([page] { page->OnAdd(); },
                   [&](CHistoryRecordDlg* dlg) {
                       chooseGrade(dlg, QStringLiteral("GTOP"));
                       other->ExecuteSQL(meanwhile);
                       fx->messages.clear();
                       click(dlg, IDOK);
                       refused = fx->messages;
                       QVERIFY(dlg->isVisible());
                       click(dlg, IDCANCEL);
                   });
        QCOMPARE(refused.size(), 1);
        QVERIFY2(refused.first().contains(refusal), qPrintable(refused.first()));
        QVERIFY(!HoldsAmount(refused.first(), 50000) && !HoldsAmount(refused.first(), 55000));
        QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM [e-payhist]")).toInt(), 0);
    }

    // A user whose profile hides pay adds a pay row on a grade in the band of the job in
    // effect, or a job in a band for an employee already paid: the grade's salary and the
    // employee's pay are hidden from him, so neither is checked against the band, and the
    // save is refused in the same words whatever the figure. Run with the hidden figure inside
    // the band and again outside it, he sees the same messages and the same dialog, left open,
    // and nothing is stored either time.
    void aHiddenFigureIsNotCheckedAgainstTheBand_data()
    {
        QTest::addColumn<int>("kind"); // 0 a pay row on a grade, 1 a pay row typed, 2 a new job
        QTest::newRow("new pay row on a grade, in the job's band") << 0;
        QTest::newRow("new pay row typed, in the job's band (its limits hidden)") << 1;
        QTest::newRow("new job in a band, for an employee already paid") << 2;
    }
    void aHiddenFigureIsNotCheckedAgainstTheBand()
    {
        QFETCH(int, kind);
        const bool payRow = kind != 2;
        band("B1", 50000, 55000);
        fx->exec(QStringLiteral("INSERT INTO [v-salarygrade] ([GradeCode], [SalaryAmount], [InUse]) "
                                "VALUES ('GTOP', 51200, TRUE)"));
        if (payRow)
            fx->exec(QStringLiteral("INSERT INTO [e-jobs] ([empid], [datefrom], [position], [SalaryBand]) "
                                    "VALUES (7, #2020-01-01#, 'CLERK', 'B1')"));
        else
            fx->exec(QStringLiteral("INSERT INTO [e-payhist] ([empid], [datefrom], [pay]) VALUES (7, #2020-01-01#, 51200)"));
        setProfile(QString(), true);
        const QString table = payRow ? QStringLiteral("[e-payhist]") : QStringLiteral("[e-jobs]");
        struct Seen
        {
            QStringList messages;
            QString dialog;
            bool open = false;
            long rows = -1;
        };
        const auto run = [&] {
            Seen seen;
            fx->messages.clear();
            CHistoryPage* page = datedPage(table);
            withDialog([page] { page->OnAdd(); },
                       [&](CHistoryRecordDlg* dlg) {
                           dlg->SetDlgItemText(1102, QStringLiteral("01/03/2020"));
                           if (kind == 0) {
                               chooseGrade(dlg, QStringLiteral("GTOP"));
                           } else if (kind == 1) {
                               dlg->GetDlgItem<CCurrencyEdit>(CPayHistoryDlg::IDC_PAY)->SetValue(52000);
                           } else {
                               auto* bands = dlg->GetDlgItem<QComboBox>(1481);
                               bands->setCurrentIndex(bands->findText(QStringLiteral("B1")));
                           }
                           click(dlg, IDOK);
                           seen.open = dlg->isVisible();
                           seen.dialog = ShownText(dlg);
                       });
            seen.messages = fx->messages;
            seen.rows = count(table);
            return seen;
        };
        const Seen inside = run();
        // The hidden figure moves across the band's edge: the grade's salary, the band's upper
        // limit, the employee's pay.
        const char* const moved[] = {"UPDATE [v-salarygrade] SET [SalaryAmount] = 60000 WHERE [GradeCode] = 'GTOP'",
                                     "UPDATE [v-salaryband] SET [uppersalarylimit] = 51000 WHERE [SalaryBand] = 'B1'",
                                     "UPDATE [e-payhist] SET [pay] = 60000 WHERE [empid] = 7"};
        fx->exec(QString::fromLatin1(moved[kind]));
        const Seen outside = run();
        QCOMPARE(outside.messages, inside.messages);
        QCOMPARE(outside.dialog, inside.dialog);
        QCOMPARE(outside.open, inside.open);
        QCOMPARE(outside.rows, inside.rows);
        QCOMPARE(inside.messages, QStringList{kBandNotChecked});
        QVERIFY(inside.open);
        QCOMPARE(inside.rows, 0L);
    }

    // A user whose profile hides pay adds a job where no hidden pay meets a band: without a
    // band, or in a band for an employee not yet paid. The job is stored, as for anyone.
    void aHiddenPayUsersJobWithoutAPayToCheckIsStored_data()
    {
        QTest::addColumn<bool>("paid");
        QTest::addColumn<QString>("band");
        QTest::newRow("paid, no band") << true << " ";
        QTest::newRow("not yet paid, in a band") << false << "B1";
    }
    void aHiddenPayUsersJobWithoutAPayToCheckIsStored()
    {
        QFETCH(bool, paid);
        QFETCH(QString, band);
        this->band("B1", 50000, 55000);
        if (paid)
            fx->exec(QStringLiteral("INSERT INTO [e-payhist] ([empid], [datefrom], [pay]) VALUES (7, #2020-01-01#, 60000)"));
        setProfile(QString(), true);
        CEmpPage12* jobs = show(new CEmpPage12);
        withDialog([jobs] { jobs->OnAdd(); },
                   [&](CHistoryRecordDlg* dlg) {
                       dlg->SetDlgItemText(1102, QStringLiteral("01/03/2020"));
                       auto* bands = dlg->GetDlgItem<QComboBox>(1481);
                       bands->setCurrentIndex(bands->findText(band));
                       click(dlg, IDOK);
                       QVERIFY2(!dlg->isVisible(), qPrintable(fx->messages.join(QLatin1Char('|'))));
                   });
        QCOMPARE(fx->messages, QStringList{});
        QCOMPARE(text(QStringLiteral("SELECT [SalaryBand] FROM [e-jobs]")).trimmed(), band.trimmed());
    }

    // A designed field bound to a column that holds pay, a grade or a band shows the mask to
    // a user whose profile hides pay, and what he types there is never stored; a user who may
    // see pay reads the figure and stores what he types.
    void designedFieldOnHiddenPay_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("column"); // of "select * from table"
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("hidePay");
        QTest::addColumn<QString>("stored"); // after he typed 99999
        QTest::newRow("pay row's pay masked, kept") << "[e-payhist]" << 5 << "[pay]" << true << "51200";
        QTest::newRow("pay row's grade masked, kept") << "[e-payhist]" << 6 << "[GradeCode]" << true << "G51200";
        QTest::newRow("job's pay masked, kept") << "[e-jobs]" << 7 << "[pay]" << true << "51200";
        QTest::newRow("job's band masked, kept") << "[e-jobs]" << 10 << "[SalaryBand]" << true << "B51200";
        QTest::newRow("pay row's pay shown, stored") << "[e-payhist]" << 5 << "[pay]" << false << "99999";
        QTest::newRow("job's pay shown, stored") << "[e-jobs]" << 7 << "[pay]" << false << "99999";
    }
    void designedFieldOnHiddenPay()
    {
        QFETCH(QString, table);
        QFETCH(int, column);
        QFETCH(QString, name);
        QFETCH(bool, hidePay);
        QFETCH(QString, stored);
        const bool pay = table == QLatin1String("[e-payhist]");
        QVERIFY(CDynUserDef::SaveLayout(pay ? int(CPayHistoryDlg::IDD) : int(CJobDlg::IDD),
                                        DesignedEditRecord(10, 260, 190, column).ToBytes()));
        band("B51200", 0, 1000000);
        fx->exec(QStringLiteral("INSERT INTO [v-salarygrade] ([GradeCode], [SalaryAmount], [InUse]) "
                                "VALUES ('G51200', 51200, TRUE)"));
        fx->exec(pay ? QStringLiteral("INSERT INTO [e-payhist] ([empid], [datefrom], [pay], [GradeCode]) "
                                      "VALUES (7, #2020-01-01#, 51200, 'G51200')")
                     : QStringLiteral("INSERT INTO [e-jobs] ([empid], [datefrom], [position], [pay], [SalaryBand]) "
                                      "VALUES (7, #2020-01-01#, 'Clerk', 51200, 'B51200')"));
        setProfile(QString(), hidePay);
        CHistoryPage* page = datedPage(table);
        QCOMPARE(page->List()->GetRowCount(), 1);
        page->List()->SelectRow(0);
        withDialog([page] { page->OnUpdate(); },
                   [&](CHistoryRecordDlg* dlg) {
                       QLineEdit* designed = FirstDesignedEdit(dlg);
                       QVERIFY(designed);
                       if (hidePay)
                           QCOMPARE(designed->text(), QStringLiteral("********"));
                       else
                           QVERIFY2(designed->text().contains(QLatin1String("51200")), qPrintable(designed->text()));
                       designed->setFocus();
                       designed->selectAll();
                       QTest::keyClicks(designed, QStringLiteral("99999"));
                       click(dlg, IDOK);
                       QVERIFY2(!dlg->isVisible(), qPrintable(fx->messages.join(QLatin1Char('|'))));
                   });
        QCOMPARE(text(QStringLiteral("SELECT %1 FROM %2").arg(name, table)).remove(QRegularExpression("\\.0+$")),
                 stored);
        QVERIFY2(fx->messages.isEmpty(), qPrintable(fx->messages.join(QLatin1Char('|'))));
    }

    // A designed field bound to a pay row's or a job's pay takes only what a pay may be, as
    // the dialog's own pay does: past it the dialog stays, naming the field, and the row keeps
    // its pay.
    void designedPayFieldTakesOnlyAPay_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("column"); // of "select * from table"
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("pay row's pay past the most: refused") << "[e-payhist]" << 5 << "10000000" << "51200";
        QTest::newRow("pay row's pay of the most: stored") << "[e-payhist]" << 5 << "9999999" << "9999999";
        QTest::newRow("job's pay past the most: refused") << "[e-jobs]" << 7 << "10000000" << "51200";
    }
    void designedPayFieldTakesOnlyAPay()
    {
        QFETCH(QString, table);
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        const bool pay = table == QLatin1String("[e-payhist]");
        QVERIFY(CDynUserDef::SaveLayout(pay ? int(CPayHistoryDlg::IDD) : int(CJobDlg::IDD),
                                        DesignedEditRecord(10, 260, 190, column).ToBytes()));
        fx->exec(pay ? QStringLiteral("INSERT INTO [e-payhist] ([empid], [datefrom], [pay]) VALUES (7, #2020-01-01#, "
                                      "51200)")
                     : QStringLiteral("INSERT INTO [e-jobs] ([empid], [datefrom], [position], [pay]) VALUES (7, "
                                      "#2020-01-01#, 'Clerk', 51200)"));
        CHistoryPage* page = datedPage(table);
        QCOMPARE(page->List()->GetRowCount(), 1);
        page->List()->SelectRow(0);
        const bool refused = stored != typed;
        withDialog([page] { page->OnUpdate(); },
                   [&](CHistoryRecordDlg* dlg) {
                       QLineEdit* designed = FirstDesignedEdit(dlg);
                       QVERIFY(designed);
                       designed->setFocus();
                       designed->selectAll();
                       QTest::keyClicks(designed, typed);
                       click(dlg, IDOK);
                       if (!refused) {
                           QVERIFY2(!dlg->isVisible(), qPrintable(fx->messages.join(QLatin1Char('|'))));
                           return;
                       }
                       QVERIFY(dlg->isVisible());
                       QVERIFY(!fx->db()->InTransaction());
                       QCOMPARE(fx->messages, QStringList{QStringLiteral("pay: Please enter a number between 0 and "
                                                                         "9999999.")});
                       QCOMPARE(designed->text(), typed);
                   });
        QCOMPARE(text(QStringLiteral("SELECT [pay] FROM %1").arg(table)).remove(QRegularExpression("\\.0+$")), stored);
    }

    // The current pay is the newest row started by the day, ended or not; the pay and job in
    // effect for a dated record are the newest started by its end, or open or ending on or
    // after its start when it is open.
    void currentPayAndOverlapping()
    {
        for (const char* sql :
             {"INSERT INTO [e-payhist] ([empid], [datefrom], [dateto], [pay], [period]) "
              "VALUES (7, #2020-01-01#, #2020-03-31#, 1000, 'Monthly')",
              "INSERT INTO [e-payhist] ([empid], [datefrom], [pay], [period], [GradeCode]) "
              "VALUES (7, #2020-04-01#, 2000, 'Monthly', 'G2')",
              "INSERT INTO [e-jobs] ([empid], [datefrom], [dateto], [position]) VALUES (7, #2020-01-01#, "
              "#2020-06-30#, 'CLERK')",
              "INSERT INTO [e-jobs] ([empid], [datefrom], [position]) VALUES (7, #2020-07-01#, 'MANAGER')"})
            fx->exec(QString::fromLatin1(sql));
        double pay = -1;
        QString period, grade;
        QVERIFY(GetCurrentPayOn(pay, period, &grade, kEmp, QStringLiteral("2020-05-01 00:00:00")));
        QCOMPARE(pay, 2000.0);
        QCOMPARE(grade, QStringLiteral("G2"));
        QVERIFY(GetCurrentPayOn(pay, period, &grade, kEmp, QStringLiteral("2020-02-01 00:00:00")));
        QCOMPARE(pay, 1000.0);
        QCOMPARE(period, QStringLiteral("Monthly"));
        QVERIFY(!GetCurrentPayOn(pay, period, &grade, kEmp, QStringLiteral("2019-06-01 00:00:00")));
        QCOMPARE(pay, 0.0);
        QVERIFY(period.isEmpty() && grade.isEmpty());
        QVERIFY(GetCurrentPay(pay, period, nullptr, kEmp));
        QCOMPARE(pay, 2000.0);

        CSalarySet paySet;
        QVERIFY(CSalarySet::OpenOverlapping(paySet, kEmp, QStringLiteral("2020-01-01 00:00:00"),
                                            QStringLiteral("2020-02-15 00:00:00")));
        QCOMPARE(paySet.m_pay, 1000.0);
        QVERIFY(CSalarySet::OpenOverlapping(paySet, kEmp, QStringLiteral("2020-07-01 00:00:00"), QString()));
        QCOMPARE(paySet.m_pay, 2000.0);
        QVERIFY(!CSalarySet::OpenOverlapping(paySet, kEmp, QStringLiteral("2019-01-01 00:00:00"),
                                             QStringLiteral("2019-12-31 00:00:00")));
        paySet.Close();
        CJobSet job;
        QVERIFY(CJobSet::OpenOverlapping(job, kEmp, QStringLiteral("2020-04-01 00:00:00"), QString()));
        QCOMPARE(job.m_position, QStringLiteral("MANAGER"));
        QVERIFY(CJobSet::OpenOverlapping(job, kEmp, QStringLiteral("2020-01-01 00:00:00"),
                                         QStringLiteral("2020-03-31 00:00:00")));
        QCOMPARE(job.m_position, QStringLiteral("CLERK"));
        job.Close();
        QVERIFY(!HasNoJobRecords(kEmp));
        QVERIFY(!HasNoPayRecords(kEmp));
        QVERIFY(HasNoPayRecords(kEmp + 1));

        // Pay hidden by the profile shows as stars.
        setProfile(QString(), true);
        CEmpPage22* page = show(new CEmpPage22);
        QCOMPARE(page->List()->GetCellText(0, 2), QStringLiteral("********"));
        QCOMPARE(page->List()->GetCellText(0, 3), QStringLiteral("MANAGER"));
    }

    // A report reads an employee's rows once and makes the same choices among them as the
    // statements do: the job in effect for a dated record, the pay current on a day.
    void choicesAmongRowsReadOnce_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("post"); // in effect for the record; empty: none
        // A post the rows are looked for by, as a statement compares it with [position].
        QTest::addColumn<QString>("named");
        QTest::newRow("before every job") << "2018-01-01 00:00:00" << "2018-12-31 00:00:00" << "" << "first";
        QTest::newRow("within an ended job") << "2019-03-01 00:00:00" << "2019-03-31 00:00:00" << "FIRST"
                                             << "FIRST";
        QTest::newRow("ends on a job's first day") << "2019-01-01 00:00:00" << "2019-07-01 00:00:00" << "SECOND"
                                                   << "Second";
        QTest::newRow("open, from a job's last day") << "2019-06-30 00:00:00" << "" << "FOURTH" << "none";
        QTest::newRow("ends on the empty date") << "2020-06-01 00:00:00" << kEmptyStoredDate << "FOURTH"
                                                << "fourth";
        QTest::newRow("within the job the empty date ends") << "2019-08-01 00:00:00" << "2019-09-01 00:00:00"
                                                         << "SECOND" << "SECOND";
        QTest::newRow("open, no date from") << "" << "" << "FOURTH" << "Fourth";
        QTest::newRow("end not a date") << "2019-01-01 00:00:00" << "31/02/2019" << "" << "";
        // SQLite's NOCASE folds A to Z only; PostgreSQL's citext every letter.
        QTest::newRow("a name differing in a non-ASCII letter's case")
            << "2020-03-01 00:00:00" << "2020-03-31 00:00:00" << QString::fromUtf8("Année")
            << QString::fromUtf8("ANNÉE");
    }
    void choicesAmongRowsReadOnce()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, post);
        QFETCH(QString, named);
        for (const char* sql :
             {"INSERT INTO [e-jobs] ([empid], [datefrom], [dateto], [position]) VALUES (7, #2019-01-01#, "
              "#2019-06-30#, 'FIRST')",
              "INSERT INTO [e-jobs] ([empid], [datefrom], [dateto], [position]) VALUES (7, #2019-07-01#, "
              "#1899-12-30#, 'SECOND')",
              "INSERT INTO [e-jobs] ([empid], [datefrom], [dateto], [position]) VALUES (7, #2020-01-01#, "
              "#2020-12-31#, 'Année')",
              "INSERT INTO [e-jobs] ([empid], [datefrom], [position]) VALUES (7, #2021-01-01#, 'FOURTH')",
              "INSERT INTO [e-jobs] ([empid], [datefrom], [position]) VALUES (8, #2019-02-01#, 'OTHER')"})
            fx->exec(QString::fromUtf8(sql));
        struct Row
        {
            QString datefrom, dateto, position;
        };
        QList<Row> newestFirst;
        CJobSet read;
        QVERIFY(OpenSet(QStringLiteral("[e-jobs] WHERE [e-jobs].[empid] = 7 ORDER BY [e-jobs].[datefrom] DESC"),
                        &read, CRecordset::forwardOnly, CRecordset::readOnly));
        for (; !read.IsEOF(); read.MoveNext())
            newestFirst.append(Row{read.m_datefrom, read.m_dateto, read.m_position});
        read.Close();

        CJobSet job;
        const QString chosen = CJobSet::OpenOverlapping(job, kEmp, from, to) ? job.m_position : QString();
        QCOMPARE(chosen, post);
        const qsizetype at = DatedOverlapIndex(newestFirst, from, to);
        QCOMPARE(at < 0 ? QString() : newestFirst.at(at).position, post);

        // The rows of the post named, as the statement finds them and as a match in memory does.
        QStringList found;
        QVERIFY(OpenSet(QStringLiteral("[e-jobs] WHERE [e-jobs].[empid] = 7 AND [e-jobs].[position] = '%1' "
                                       "ORDER BY [e-jobs].[datefrom] DESC")
                            .arg(named),
                        &read, CRecordset::forwardOnly, CRecordset::readOnly));
        for (; !read.IsEOF(); read.MoveNext())
            found << read.m_position;
        read.Close();
        QStringList matched;
        for (const Row& row : newestFirst)
            if (fx->db()->textKey(row.position) == fx->db()->textKey(named))
                matched << row.position;
        QCOMPARE(matched, found);

        // The newest job started by each day, as GetCurrentPayOn chooses a pay.
        for (const QString& day : {QStringLiteral("2018-12-31 00:00:00"), QStringLiteral("2019-01-01 00:00:00"),
                                   QStringLiteral("2020-12-31 00:00:00"), QStringLiteral("2030-01-01 00:00:00")}) {
            QVERIFY(OpenSet(QStringLiteral("[e-jobs] WHERE [e-jobs].[empid] = 7 AND [e-jobs].[datefrom] <= %1 "
                                           "ORDER BY [e-jobs].[datefrom] DESC")
                                .arg(StoredDateToSql(day)),
                            &read, CRecordset::forwardOnly, CRecordset::readOnly));
            const QString started = read.IsEOF() ? QString() : read.m_position;
            read.Close();
            const qsizetype on = DatedStartedByIndex(newestFirst, day);
            QCOMPARE(on < 0 ? QString() : newestFirst.at(on).position, started);
        }
    }
};

} // namespace

PERSONNEL_TEST(HistoryRecordsTest)
#include "tst_HistoryRecords.moc"
