#include "WorkPagesFixture.h"

#include "ChangeAtThePause.h"
#include "OtherUserProcess.h"
#include "SalaryGradeSet.h"

#include "CurrencyEdit.h"
#include "HiddenPay.h"
#include "MaskedEdit.h"
#include "ShownText.h"
#include "UsersLocale.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <functional>

// A new employee's Initial Job page: its checks in order, the salary grade and band rules,
// the first job and pay rows written in the employee's save, and an applicant's vacancy.
class InitialJobPageTest : public QObject, public WorkPagesFixture
{
    Q_OBJECT

    // What a user whose profile hides pay is told instead of a check of a grade's salary
    // against a band.
    static inline const QString kNotChecked = QStringLiteral(
        "Your profile hides pay, so this pay cannot be checked against the salary band. Ask a user who may see pay "
        "to enter it.");

    QString period;
    CEmpView* view = nullptr;

    CEmpPageInitialJob* openNew()
    {
        CEmpDoc* doc = NewEmployeeRecord();
        view = doc ? doc->GetEmpView() : nullptr;
        return view ? show<CEmpPageInitialJob>(view, EmpPage::InitialJob) : nullptr;
    }
    static void choose(CTemplateWnd* page, int id, const QString& entry)
    {
        auto* list = page->GetDlgItem<QComboBox>(id);
        const int index = list->findText(entry);
        list->setCurrentIndex(index);
        emit list->activated(index);
    }
    static void setPay(CEmpPageInitialJob* page, const QString& pay)
    {
        page->GetDlgItem<QLineEdit>(CEmpPageInitialJob::IDC_PAY)->setText(pay);
    }

    // A new employee 70 started five days ago, paid 18,000 in band B'1: typed, or by the grade
    // named. The Initial Job page, or none when a page would not open.
    CEmpPageInitialJob* readyInBand(const QString& grade)
    {
        CEmpPageInitialJob* page = openNew();
        if (!page)
            return nullptr;
        if (grade.isEmpty())
            setPay(page, QStringLiteral("18000"));
        else
            choose(page, CEmpPageInitialJob::IDC_GRADE, grade);
        choose(page, CEmpPageInitialJob::IDC_BAND, QStringLiteral("B'1"));
        CEmpPage4* work = show<CEmpPage4>(view, EmpPage::Work);
        if (!work)
            return nullptr;
        work->GetDlgItem<CMaskedEdit>(CEmpPage4::IDC_DATE_EMPLOYED)->SetData(shown(QDate::currentDate().addDays(-5)));
        WorkPagesFixture::page<CTestEmpPage>(view, EmpPage::Main)->m_typedId = 70;
        return page;
    }

private slots:
    void init()
    {
        setUp();
        period = text(QStringLiteral("SELECT MIN([keyfield]) FROM [v-period]"));
        exec(QStringLiteral("INSERT INTO [v-salaryband] ([salaryband], [description], [lowersalarylimit], "
                            "[uppersalarylimit], [inuse]) VALUES ('B''1', 'Band', 15000, 20000, TRUE)"));
        exec(QStringLiteral("INSERT INTO [v-salarygrade] ([GradeCode], [Description], [InUse], [SalaryAmount], "
                            "[PayPeriod]) VALUES ('G''in', 'In', TRUE, 18000, '%1')")
                 .arg(period));
        exec(QStringLiteral("INSERT INTO [v-salarygrade] ([GradeCode], [Description], [InUse], [SalaryAmount], "
                            "[PayPeriod]) VALUES ('G-out', 'Out', TRUE, 30000, '%1')")
                 .arg(period));
        // A post for one, held today by employee 2.
        exec(QStringLiteral("INSERT INTO [v-position] ([keyfield], [number], [shares], [inuse]) VALUES ('Solo', 1, 1, TRUE)"));
        exec(QStringLiteral("UPDATE [Employee] SET [left] = FALSE WHERE [empid] = 2"));
        exec(QStringLiteral("INSERT INTO [e-jobs] ([empid], [datefrom], [position]) VALUES (2, #2020-01-01#, 'Solo')"));
    }
    void cleanup() { tearDown(); }

    // The checks in order: the first refusal is shown, with the focus on its control and the
    // page as typed.
    void checksInOrder_data()
    {
        using Edit = std::function<void(InitialJobPageTest&, CEmpPageInitialJob*)>;
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QString>("message"); // empty: passes; "*": the database's words
        QTest::addColumn<int>("focus");
        const int pay = CEmpPageInitialJob::IDC_PAY, band = CEmpPageInitialJob::IDC_BAND;
        const auto withBand = [](const QString& amount) {
            return Edit([amount](InitialJobPageTest&, CEmpPageInitialJob* p) {
                setPay(p, "16000");
                choose(p, CEmpPageInitialJob::IDC_BAND, QStringLiteral("B'1"));
                setPay(p, amount);
            });
        };
        QTest::newRow("pay with three decimals")
            << Edit([](InitialJobPageTest&, CEmpPageInitialJob* p) { setPay(p, "12.345"); }) << "Invalid salary amount."
            << pay;
        QTest::newRow("hours over 168, before the full post")
            << Edit([](InitialJobPageTest&, CEmpPageInitialJob* p) {
                   choose(p, CEmpPageInitialJob::IDC_POST, "Solo");
                   p->GetDlgItem<QLineEdit>(CEmpPageInitialJob::IDC_HOURS)->setText("169");
               })
            << "Please enter a number between 0 and 168." << int(CEmpPageInitialJob::IDC_HOURS);
        QTest::newRow("full post, before the band")
            << Edit([](InitialJobPageTest&, CEmpPageInitialJob* p) {
                   setPay(p, "16000");
                   choose(p, CEmpPageInitialJob::IDC_BAND, QStringLiteral("B'1"));
                   choose(p, CEmpPageInitialJob::IDC_POST, "Solo");
                   setPay(p, "30000");
               })
            << "No more employees are permitted for this post." << int(CEmpPageInitialJob::IDC_POST);
        QTest::newRow("pay over the maximum") << Edit([](InitialJobPageTest&, CEmpPageInitialJob* p) {
            setPay(p, "10000000");
        }) << "Please enter a number between 0 and 9999999."
                                              << pay;
        QTest::newRow("below the band") << withBand("14999.99")
                                        << "The Pay does not fall within the Salary Band limits of 15000.00 and 20000.00."
                                        << band;
        QTest::newRow("above the band") << withBand("20000.01")
                                        << "The Pay does not fall within the Salary Band limits of 15000.00 and 20000.00."
                                        << band;
        QTest::newRow("band's lower limit") << withBand("15000") << "" << 0;
        QTest::newRow("band's upper limit") << withBand("20000") << "" << 0;
        QTest::newRow("no band, any pay") << Edit([](InitialJobPageTest&, CEmpPageInitialJob* p) {
            setPay(p, "99999");
        }) << "" << 0;
        QTest::newRow("post held by a leaver only") << Edit([](InitialJobPageTest& t, CEmpPageInitialJob* p) {
            t.exec(QStringLiteral("UPDATE [Employee] SET [left] = TRUE WHERE [empid] = 2"));
            choose(p, CEmpPageInitialJob::IDC_POST, "Solo");
        }) << "" << 0;
        QTest::newRow("band that cannot be read")
            << Edit([](InitialJobPageTest& t, CEmpPageInitialJob* p) {
                   setPay(p, "16000");
                   choose(p, CEmpPageInitialJob::IDC_BAND, QStringLiteral("B'1"));
                   t.exec(QStringLiteral("DROP TABLE [v-salaryband]"));
               })
            << "*" << band;
    }
    void checksInOrder()
    {
        QFETCH(std::function<void(InitialJobPageTest&, CEmpPageInitialJob*)>, edit);
        QFETCH(QString, message);
        QFETCH(int, focus);
        CEmpPageInitialJob* page = openNew();
        QVERIFY(page);
        edit(*this, page);
        const QString typedPay = page->GetDlgItemText(CEmpPageInitialJob::IDC_PAY);
        messages.clear();
        QCOMPARE(page->UpdateData(true), message.isEmpty());
        if (message.isEmpty()) {
            QVERIFY(messages.isEmpty());
            return;
        }
        QCOMPARE(messages.size(), 1);
        if (message != "*")
            QCOMPARE(messages.first(), message);
        QCOMPARE(QApplication::focusWidget(), page->GetDlgItem(focus));
        QCOMPARE(page->GetDlgItemText(CEmpPageInitialJob::IDC_PAY), typedPay);
    }

    // Back steps past a full post and a pay outside the band without a word.
    void backSkipsPostAndBand()
    {
        CEmpPageInitialJob* page = openNew();
        QVERIFY(page);
        choose(page, CEmpPageInitialJob::IDC_POST, "Solo");
        setPay(page, "16000");
        choose(page, CEmpPageInitialJob::IDC_BAND, QStringLiteral("B'1"));
        setPay(page, "30000");
        const int at = view->GetSheet()->GetActiveIndex();
        messages.clear();
        view->GetSheet()->GetButton(ID_WIZBACK)->click();
        QCoreApplication::processEvents();
        QVERIFY(messages.isEmpty());
        QCOMPARE(view->GetSheet()->GetActiveIndex(), at - 1);
    }

    // A grade gives its pay and period and locks them; the blank grade unlocks them as they
    // are; a grade outside the band is refused and the previous one comes back.
    void gradeAndBand()
    {
        CEmpPageInitialJob* page = openNew();
        QVERIFY(page);
        auto* payEdit = page->GetDlgItem<QLineEdit>(CEmpPageInitialJob::IDC_PAY);
        auto* periods = page->GetDlgItem<QComboBox>(CEmpPageInitialJob::IDC_PERIOD);
        auto* grades = page->GetDlgItem<QComboBox>(CEmpPageInitialJob::IDC_GRADE);
        auto* bands = page->GetDlgItem<QComboBox>(CEmpPageInitialJob::IDC_BAND);
        choose(page, CEmpPageInitialJob::IDC_GRADE, QStringLiteral("G'in"));
        QCOMPARE(CCurrencyEdit::ParseCurrency(payEdit->text()), 18000.0);
        QCOMPARE(periods->currentText(), period);
        QVERIFY(payEdit->isReadOnly());
        QVERIFY(!periods->isEnabled());

        choose(page, CEmpPageInitialJob::IDC_BAND, QStringLiteral("B'1"));
        QCOMPARE(bands->currentText(), QStringLiteral("B'1"));
        messages.clear();
        choose(page, CEmpPageInitialJob::IDC_GRADE, QStringLiteral("G-out"));
        QCOMPARE(messages, QStringList{"The Salary Grade does not fall within the Salary Band."});
        QCOMPARE(grades->currentText(), QStringLiteral("G'in"));

        choose(page, CEmpPageInitialJob::IDC_GRADE, CLookupCombo::kBlankEntry);
        QVERIFY(!payEdit->isReadOnly());
        QVERIFY(periods->isEnabled());
        QCOMPARE(CCurrencyEdit::ParseCurrency(payEdit->text()), 18000.0);
        QCOMPARE(periods->currentText(), period);

        // A band the pay falls outside is refused and the previous band comes back.
        choose(page, CEmpPageInitialJob::IDC_BAND, CLookupCombo::kBlankEntry);
        setPay(page, "40000");
        messages.clear();
        choose(page, CEmpPageInitialJob::IDC_BAND, QStringLiteral("B'1"));
        QCOMPARE(messages,
                 QStringList{"The Pay does not fall within the Salary Band limits of 15000.00 and 20000.00."});
        QCOMPARE(bands->currentText(), CLookupCombo::kBlankEntry);
    }

    // A user whose profile hides pay still gives a new employee a grade, but sees neither the
    // grade's salary nor the band's limits: the page shows the mask for the grade's pay and
    // refuses him a band, for a pay he typed as for the grade's salary (neither is checked
    // against limits hidden from him); the save stores the grade's salary. A user who may see
    // pay sees them, and the band is taken.
    void gradeAndBandFollowHiddenPay_data()
    {
        QTest::addColumn<bool>("hidePay");
        QTest::newRow("pay hidden: masked, stored") << true;
        QTest::newRow("pay shown: shown, stored") << false;
    }
    void gradeAndBandFollowHiddenPay()
    {
        QFETCH(bool, hidePay);
        profile().m_Salary = hidePay;
        CEmpPageInitialJob* page = openNew();
        QVERIFY(page);
        auto* payEdit = page->GetDlgItem<QLineEdit>(CEmpPageInitialJob::IDC_PAY);
        setPay(page, "40000");
        messages.clear();
        choose(page, CEmpPageInitialJob::IDC_BAND, QStringLiteral("B'1"));
        QCOMPARE(messages, QStringList{hidePay ? kNotChecked
                                               : QStringLiteral("The Pay does not fall within the Salary Band limits "
                                                                "of 15000.00 and 20000.00.")});
        choose(page, CEmpPageInitialJob::IDC_GRADE, QStringLiteral("G'in"));
        QVERIFY(payEdit->isReadOnly());
        QCOMPARE(HoldsAmount(ShownText(page), 18000), !hidePay);
        QCOMPARE(payEdit->text() == HiddenPay::kMask, hidePay);
        messages.clear();
        choose(page, CEmpPageInitialJob::IDC_BAND, QStringLiteral("B'1"));
        QCOMPARE(messages, hidePay ? QStringList{kNotChecked} : QStringList{});
        const QString band = hidePay ? CLookupCombo::kBlankEntry : QStringLiteral("B'1");
        QCOMPARE(page->GetDlgItem<QComboBox>(CEmpPageInitialJob::IDC_BAND)->currentText(), band);
        // The grade chosen again and left: the pay is open to be typed, without the grade's.
        choose(page, CEmpPageInitialJob::IDC_GRADE, CLookupCombo::kBlankEntry);
        QVERIFY(!payEdit->isReadOnly());
        QCOMPARE(HoldsAmount(ShownText(page), 18000), !hidePay);
        choose(page, CEmpPageInitialJob::IDC_GRADE, QStringLiteral("G'in"));

        CEmpPage4* work = show<CEmpPage4>(view, EmpPage::Work);
        QVERIFY(work);
        work->GetDlgItem<CMaskedEdit>(CEmpPage4::IDC_DATE_EMPLOYED)->SetData(shown(QDate::currentDate().addDays(-5)));
        WorkPagesFixture::page<CTestEmpPage>(view, EmpPage::Main)->m_typedId = 70;
        answer = IDNO; // no further details
        messages.clear();
        QVERIFY2(view->SaveRecord(true), qPrintable(messages.join(QLatin1Char('|'))));
        QCOMPARE(text("SELECT [pay] FROM [e-payhist] WHERE [empid] = 70").toDouble(), 18000.0);
        QCOMPARE(text("SELECT [GradeCode] FROM [e-payhist] WHERE [empid] = 70"), QStringLiteral("G'in"));
        QCOMPARE(text("SELECT [SalaryBand] FROM [e-jobs] WHERE [empid] = 70").trimmed(), band.trimmed());
    }

    // A user whose profile hides pay gives a new employee a grade and a band, in either order,
    // and saves. The grade's salary is hidden from him, so it is never checked against the
    // band: the second choice is refused in the same words whatever the salary. Run with the
    // grade's salary inside the band and again outside it, he sees the same messages and the
    // same page, and the same is stored.
    void aHiddenGradeSalaryIsNotCheckedAgainstTheBand_data()
    {
        QTest::addColumn<bool>("gradeFirst");
        QTest::newRow("grade, then band: the band refused") << true;
        QTest::newRow("band on a typed pay, then grade: the band refused") << false;
    }
    void aHiddenGradeSalaryIsNotCheckedAgainstTheBand()
    {
        QFETCH(bool, gradeFirst);
        profile().m_Salary = true;
        struct Seen
        {
            QStringList onChoice, onSave;
            QString page;
            bool saved = false;
            QString stored;
        };
        const auto run = [&](long id) {
            Seen seen;
            app->CloseAllDocuments(true);
            CEmpPageInitialJob* page = openNew();
            if (!page)
                return seen;
            messages.clear();
            if (gradeFirst) {
                choose(page, CEmpPageInitialJob::IDC_GRADE, QStringLiteral("G'in"));
            } else {
                setPay(page, QStringLiteral("16000"));
                choose(page, CEmpPageInitialJob::IDC_BAND, QStringLiteral("B'1"));
            }
            choose(page, gradeFirst ? CEmpPageInitialJob::IDC_BAND : CEmpPageInitialJob::IDC_GRADE,
                   gradeFirst ? QStringLiteral("B'1") : QStringLiteral("G'in"));
            seen.onChoice = messages;
            seen.page = ShownText(page);
            CEmpPage4* work = show<CEmpPage4>(view, EmpPage::Work);
            if (!work)
                return seen;
            work->GetDlgItem<CMaskedEdit>(CEmpPage4::IDC_DATE_EMPLOYED)->SetData(shown(QDate::currentDate().addDays(-5)));
            WorkPagesFixture::page<CTestEmpPage>(view, EmpPage::Main)->m_typedId = id;
            answer = IDNO; // no further details
            messages.clear();
            seen.saved = view->SaveRecord(true);
            seen.onSave = messages;
            seen.stored = text(QStringLiteral("SELECT COUNT(*) FROM [Employee] WHERE [empid] = %1").arg(id)) + u'|' +
                          text(QStringLiteral("SELECT [GradeCode] FROM [e-payhist] WHERE [empid] = %1").arg(id)) + u'|' +
                          text(QStringLiteral("SELECT [SalaryBand] FROM [e-jobs] WHERE [empid] = %1").arg(id));
            return seen;
        };
        const Seen inside = run(70);
        exec(QStringLiteral("UPDATE [v-salarygrade] SET [SalaryAmount] = 30000 WHERE [GradeCode] = 'G''in'"));
        const Seen outside = run(71);
        QCOMPARE(outside.onChoice, inside.onChoice);
        QCOMPARE(outside.page, inside.page);
        QCOMPARE(outside.onSave, inside.onSave);
        QCOMPARE(outside.saved, inside.saved);
        QCOMPARE(outside.stored, inside.stored);
        QCOMPARE(inside.onChoice, QStringList{kNotChecked});
        QVERIFY2(inside.saved, qPrintable(inside.onSave.join(QLatin1Char('|'))));
        QCOMPARE(inside.stored, QStringLiteral("1|G'in|"));
    }

    // Another user changes or deletes the chosen grade between the choice and the save. A
    // user shown only the mask was refused the band for the grade (its salary is not checked
    // against a band for him) and gets the grade's salary as stored now, whatever it is. A
    // user shown the salary is refused in words, nothing stored, the grade's salary then
    // shown. A grade gone is refused in words for both.
    void gradeSalaryChangedMeanwhile_data()
    {
        QTest::addColumn<bool>("hidePay");
        QTest::addColumn<double>("meanwhile"); // 0: the grade deleted
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<double>("stored"); // 0: no pay row
        QTest::newRow("pay hidden, raised past the band's limit: no band taken, the grade's now stored")
            << true << 30000.0 << "" << 30000.0;
        QTest::newRow("pay hidden, changed within the band's limits: no band taken, the grade's now stored")
            << true << 19000.0 << "" << 19000.0;
        QTest::newRow("pay shown, raised out of the band: refused, nothing stored")
            << false << 30000.0 << CSalaryGradeSet::SalaryChangedMessage() << 0.0;
        QTest::newRow("pay hidden, grade deleted: refused")
            << true << 0.0 << "This salary grade has been deleted by another user." << 0.0;
        QTest::newRow("pay shown, grade deleted: refused")
            << false << 0.0 << "This salary grade has been deleted by another user." << 0.0;
    }
    void gradeSalaryChangedMeanwhile()
    {
        QFETCH(bool, hidePay);
        QFETCH(double, meanwhile);
        QFETCH(QString, refusal);
        QFETCH(double, stored);
        profile().m_Salary = hidePay;
        CEmpPageInitialJob* page = openNew();
        QVERIFY(page);
        choose(page, CEmpPageInitialJob::IDC_GRADE, QStringLiteral("G'in"));
        messages.clear();
        choose(page, CEmpPageInitialJob::IDC_BAND, QStringLiteral("B'1"));
        QCOMPARE(messages, hidePay ? QStringList{kNotChecked} : QStringList{});
        const QString band = hidePay ? CLookupCombo::kBlankEntry : QStringLiteral("B'1");
        CEmpPage4* work = show<CEmpPage4>(view, EmpPage::Work);
        QVERIFY(work);
        work->GetDlgItem<CMaskedEdit>(CEmpPage4::IDC_DATE_EMPLOYED)->SetData(shown(QDate::currentDate().addDays(-5)));
        WorkPagesFixture::page<CTestEmpPage>(view, EmpPage::Main)->m_typedId = 70;
        if (meanwhile > 0)
            exec(QStringLiteral("UPDATE [v-salarygrade] SET [SalaryAmount] = %1 WHERE [GradeCode] = 'G''in'").arg(meanwhile));
        else
            exec(QStringLiteral("DELETE FROM [v-salarygrade] WHERE [GradeCode] = 'G''in'"));
        answer = IDNO; // no further details
        messages.clear();
        QCOMPARE(view->SaveRecord(true), refusal.isEmpty());
        if (!refusal.isEmpty())
            QCOMPARE(messages, QStringList{refusal});
        else
            QCOMPARE(messages.filter(QStringLiteral("Band")), QStringList{});
        QCOMPARE(count("SELECT COUNT(*) FROM [Employee] WHERE [empid] = 70"), stored > 0 ? 1L : 0L);
        QCOMPARE(text("SELECT [pay] FROM [e-payhist] WHERE [empid] = 70").toDouble(), stored);
        // Refused, the page keeps his choices.
        QCOMPARE(page->GetDlgItem<QComboBox>(CEmpPageInitialJob::IDC_GRADE)->currentText(), QStringLiteral("G'in"));
        QCOMPARE(page->GetDlgItem<QComboBox>(CEmpPageInitialJob::IDC_BAND)->currentText(), band);
    }

    // Another user changes or deletes the chosen band between the page and the save. The save
    // checks the pay against the band as stored: outside it, or the band gone, refused in
    // words, nothing stored and the page as typed; a user shown pay reads the figures, a user
    // shown only the mask does not. A band widened meanwhile takes the pay as before. A user
    // whose profile hides pay was refused the band when he chose it (no pay is checked against
    // limits hidden from him): his save, without a band, is stored whatever became of the band.
    void bandChangedMeanwhile_data()
    {
        QTest::addColumn<bool>("hidePay");
        QTest::addColumn<QString>("grade"); // empty: the pay typed by hand
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QString>("refusal"); // empty: stored
        const QString lower = QStringLiteral("UPDATE [v-salaryband] SET [lowersalarylimit] = 18500 WHERE [salaryband] = 'B''1'");
        const QString upper = QStringLiteral("UPDATE [v-salaryband] SET [uppersalarylimit] = 17000 WHERE [salaryband] = 'B''1'");
        const QString wider = QStringLiteral("UPDATE [v-salaryband] SET [lowersalarylimit] = 1000, [uppersalarylimit] = 90000 "
                                             "WHERE [salaryband] = 'B''1'");
        const QString gone = QStringLiteral("DELETE FROM [v-salaryband] WHERE [salaryband] = 'B''1'");
        QTest::newRow("pay shown, typed, lower limit raised past it: refused with the figures now")
            << false << "" << lower << "The Pay does not fall within the Salary Band limits of 18500.00 and 20000.00.";
        QTest::newRow("pay shown, graded, upper limit lowered below it: refused with the figures now")
            << false << "G'in" << upper << "The Pay does not fall within the Salary Band limits of 15000.00 and 17000.00.";
        QTest::newRow("pay hidden, graded, upper limit lowered below it: no band taken, stored")
            << true << "G'in" << upper << "";
        QTest::newRow("pay hidden, typed, lower limit raised past it: no band taken, stored")
            << true << "" << lower << "";
        QTest::newRow("pay shown, band widened: stored") << false << "" << wider << "";
        QTest::newRow("pay hidden, graded, band widened: no band taken, stored") << true << "G'in" << wider << "";
        QTest::newRow("pay shown, band deleted: refused in words")
            << false << "" << gone << "This salary band has been deleted by another user.";
        QTest::newRow("pay hidden, graded, band deleted: no band taken, stored") << true << "G'in" << gone << "";
    }
    void bandChangedMeanwhile()
    {
        QFETCH(bool, hidePay);
        QFETCH(QString, grade);
        QFETCH(QString, meanwhile);
        QFETCH(QString, refusal);
        profile().m_Salary = hidePay;
        CEmpPageInitialJob* page = readyInBand(grade);
        QVERIFY(page);
        const bool bandTaken = !hidePay;
        QCOMPARE(messages.contains(kNotChecked), !bandTaken);
        const QString typed = page->GetDlgItem<QLineEdit>(CEmpPageInitialJob::IDC_PAY)->text();
        exec(meanwhile);
        answer = IDNO; // no further details
        messages.clear();
        QCOMPARE(view->SaveRecord(true), refusal.isEmpty());
        QCOMPARE(messages.filter(QStringLiteral("band"), Qt::CaseInsensitive),
                 refusal.isEmpty() ? QStringList{} : QStringList{refusal});
        QCOMPARE(count("SELECT COUNT(*) FROM [Employee] WHERE [empid] = 70"), refusal.isEmpty() ? 1L : 0L);
        QCOMPARE(text("SELECT [pay] FROM [e-payhist] WHERE [empid] = 70").toDouble(), refusal.isEmpty() ? 18000.0 : 0.0);
        QCOMPARE(text("SELECT [SalaryBand] FROM [e-jobs] WHERE [empid] = 70"),
                 refusal.isEmpty() && bandTaken ? QStringLiteral("B'1") : QString());
        // Refused, the page keeps what he chose and typed.
        show<CEmpPageInitialJob>(view, EmpPage::InitialJob);
        // The edit shows a figure in its own format; the mask stays the mask.
        const auto value = [](const QString& t) {
            const double v = CCurrencyEdit::ParseCurrency(t);
            return v != 0 ? QString::number(v) : t;
        };
        QCOMPARE(value(page->GetDlgItem<QLineEdit>(CEmpPageInitialJob::IDC_PAY)->text()), value(typed));
        QCOMPARE(page->GetDlgItem<QComboBox>(CEmpPageInitialJob::IDC_GRADE)->currentText().trimmed(), grade);
        QCOMPARE(page->GetDlgItem<QComboBox>(CEmpPageInitialJob::IDC_BAND)->currentText(),
                 bandTaken ? QStringLiteral("B'1") : CLookupCombo::kBlankEntry);
    }

    // Another user changes the band's limits at the moment between the save's check of the
    // pay against them and its commit. His change waits for the save (and is refused here as
    // kept waiting), so the new employee's pay lies within his band as stored; it is never
    // stored outside it. (A user whose profile hides pay is given no band.)
    void bandChangedBetweenTheCheckAndTheCommit_data()
    {
        QTest::addColumn<bool>("hidePay");
        QTest::addColumn<QString>("grade"); // empty: the pay typed by hand
        QTest::addColumn<QString>("meanwhile");
        const QString lower = QStringLiteral("UPDATE [v-salaryband] SET [lowersalarylimit] = 18500 WHERE [salaryband] = 'B''1'");
        const QString upper = QStringLiteral("UPDATE [v-salaryband] SET [uppersalarylimit] = 17000 WHERE [salaryband] = 'B''1'");
        QTest::newRow("typed, lower limit raised past it: kept out until stored") << false << "" << lower;
        QTest::newRow("typed, upper limit lowered below it: kept out until stored") << false << "" << upper;
    }
    void bandChangedBetweenTheCheckAndTheCommit()
    {
        QFETCH(bool, hidePay);
        QFETCH(QString, grade);
        QFETCH(QString, meanwhile);
        profile().m_Salary = hidePay;
        QVERIFY(readyInBand(grade));
        answer = IDNO; // no further details
        messages.clear();
        bool saved = false;
        bool changed = false;
        {
            ChangeAtThePause otherUser(WorkPagesFixture::connect, meanwhile);
            saved = view->SaveRecord(true);
            QVERIFY(otherUser.came());
            changed = otherUser.stored();
        }
        QVERIFY2(saved, qPrintable(messages.join(QLatin1Char('|'))));
        QVERIFY2(!changed, "the band's limits were changed between the save's check and its commit");
        const double pay = text("SELECT [pay] FROM [e-payhist] WHERE [empid] = 70").toDouble();
        QCOMPARE(pay, 18000.0);
        QVERIFY(pay >= text("SELECT [lowersalarylimit] FROM [v-salaryband] WHERE [salaryband] = 'B''1'").toDouble());
        QVERIFY(pay <= text("SELECT [uppersalarylimit] FROM [v-salaryband] WHERE [salaryband] = 'B''1'").toDouble());
        // Once the save has ended, his change goes in.
        exec(meanwhile);
    }

    // Another user changes the salary of the grade chosen for the new employee, on the grade's
    // own dialog, while the page stands: the save reads the salary again under a hold of the
    // grade and, the figure shown no longer the grade's, stores nothing and shows the grade's
    // salary; saved again, his first pay row takes it.
    void aGradesSalaryChangedWhileChosenIsShownBeforeStored()
    {
        exec(QStringLiteral("INSERT INTO [v-salarygrade] ([GradeCode], [Description], [InUse], [SalaryAmount], "
                            "[PayPeriod]) VALUES ('GMID', 'Mid', TRUE, 18000, '%1')")
                 .arg(period));
        CEmpPageInitialJob* page = readyInBand(QStringLiteral("GMID"));
        QVERIFY(page);
        const QString theirs = OtherUserProcess::Run(QStringLiteral("HistoryRecordsTest"),
                                                     QStringLiteral("anotherUserChangesAGradesSalary"),
                                                     {WorkPagesFixture::connect, QStringLiteral("GMID"),
                                                      QStringLiteral("19000")});
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        answer = IDNO; // no further details
        messages.clear();
        QVERIFY(!view->SaveRecord(true));
        QCOMPARE(messages, QStringList{CSalaryGradeSet::SalaryChangedMessage()});
        QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM [Employee] WHERE [empid] = 70")).toInt(), 0);
        const QString shownPay = page->GetDlgItem<QLineEdit>(CEmpPageInitialJob::IDC_PAY)->text();
        QCOMPARE(CCurrencyEdit::ParseCurrency(shownPay), 19000.0);
        messages.clear();
        QVERIFY2(view->SaveRecord(true), qPrintable(messages.join(QLatin1Char('|'))));
        QCOMPARE(text(QStringLiteral("SELECT [pay] FROM [e-payhist] WHERE [empid] = 70")).toDouble(), 19000.0);
    }

    // The grade's salary read under the save's hold stays as read until the new employee's
    // first pay row is stored: another user's change of it at the moment between the check
    // and the write waits (refused here as kept waiting).
    void aGradesSalaryIsHeldUntilTheFirstPayRowIsStored_data()
    {
        QTest::addColumn<bool>("hidePay");
        QTest::newRow("pay shown") << false;
        QTest::newRow("pay hidden") << true;
    }
    void aGradesSalaryIsHeldUntilTheFirstPayRowIsStored()
    {
        QFETCH(bool, hidePay);
        profile().m_Salary = hidePay;
        QVERIFY(readyInBand(QStringLiteral("G'in")));
        answer = IDNO; // no further details
        messages.clear();
        bool saved = false;
        bool changed = true;
        {
            ChangeAtThePause otherUser(WorkPagesFixture::connect,
                                       QStringLiteral("UPDATE [v-salarygrade] SET [SalaryAmount] = 19000 WHERE "
                                                      "[GradeCode] = 'G''in'"));
            saved = view->SaveRecord(true);
            QVERIFY(otherUser.came());
            changed = otherUser.stored();
        }
        QVERIFY2(saved, qPrintable(messages.join(QLatin1Char('|'))));
        QVERIFY2(!changed, "the grade's salary was changed between the save's read and its commit");
        QCOMPARE(text(QStringLiteral("SELECT [pay] FROM [e-payhist] WHERE [empid] = 70")).toDouble(), 18000.0);
    }

    // Saving the new employee adds his first job and pay rows from his start date; a fixed
    // term ends them on its end date.
    void firstRowsWritten_data()
    {
        QTest::addColumn<bool>("fixedTerm");
        QTest::newRow("permanent") << false;
        QTest::newRow("fixed term") << true;
    }
    void firstRowsWritten()
    {
        QFETCH(bool, fixedTerm);
        const QDate start = QDate::currentDate().addDays(-5), end = start.addYears(1);
        CEmpPageInitialJob* page = openNew();
        QVERIFY(page);
        choose(page, CEmpPageInitialJob::IDC_GRADE, QStringLiteral("G'in"));
        choose(page, CEmpPageInitialJob::IDC_BAND, QStringLiteral("B'1"));
        page->GetDlgItem<QLineEdit>(CEmpPageInitialJob::IDC_HOURS)->setText("37.5");
        CEmpPage4* work = show<CEmpPage4>(view, EmpPage::Work);
        QVERIFY(work);
        work->GetDlgItem<CMaskedEdit>(CEmpPage4::IDC_DATE_EMPLOYED)->SetData(shown(start));
        if (fixedTerm) {
            work->GetDlgItem<QAbstractButton>(CEmpPage4::IDC_FIXED_TERM)->click();
            work->GetDlgItem<CMaskedEdit>(CEmpPage4::IDC_END_DATE)->SetData(shown(end));
        }
        WorkPagesFixture::page<CTestEmpPage>(view, EmpPage::Main)->m_typedId = 70;
        answer = IDNO; // no further details
        messages.clear();
        QVERIFY(view->SaveRecord(true));
        QCOMPARE(count("SELECT COUNT(*) FROM [e-jobs] WHERE [empid] = 70"), 1L);
        QCOMPARE(count("SELECT COUNT(*) FROM [e-payhist] WHERE [empid] = 70"), 1L);
        QCOMPARE(day("SELECT [datefrom] FROM [e-jobs] WHERE [empid] = 70"), start.toString(Qt::ISODate));
        QCOMPARE(day("SELECT [datefrom] FROM [e-payhist] WHERE [empid] = 70"), start.toString(Qt::ISODate));
        const QString ends = fixedTerm ? end.toString(Qt::ISODate) : QString();
        QCOMPARE(day("SELECT [dateto] FROM [e-jobs] WHERE [empid] = 70"), ends);
        QCOMPARE(day("SELECT [dateto] FROM [e-payhist] WHERE [empid] = 70"), ends);
        QCOMPARE(text("SELECT [SalaryBand] FROM [e-jobs] WHERE [empid] = 70"), QStringLiteral("B'1"));
        QCOMPARE(text("SELECT [HoursPerWeek] FROM [e-jobs] WHERE [empid] = 70").toDouble(), 37.5);
        QCOMPARE(text("SELECT [pay] FROM [e-payhist] WHERE [empid] = 70").toDouble(), 18000.0);
        QCOMPARE(text("SELECT [GradeCode] FROM [e-payhist] WHERE [empid] = 70"), QStringLiteral("G'in"));
        QCOMPARE(text("SELECT [period] FROM [e-payhist] WHERE [empid] = 70"), period);
    }

    // On a machine whose locale groups thousands with "." the first pay is read and stored
    // as the currency edit reads it; more than two decimals are refused on the pay.
    void payInTheUsersSeparators_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored"); // -1: refused
        QTest::newRow("as the edit shows it") << QStringLiteral("61.000,00\u00A0€") << 61000.0;
        QTest::newRow("thousands and one decimal") << QStringLiteral("1.234,5") << 1234.5;
        QTest::newRow("three decimals") << QStringLiteral("12,345") << -1.0;
    }
    void payInTheUsersSeparators()
    {
        QFETCH(QString, typed);
        QFETCH(double, stored);
        const UsersLocale german(UsersLocale::German());
        CEmpPageInitialJob* page = openNew();
        QVERIFY(page);
        CEmpPage4* work = show<CEmpPage4>(view, EmpPage::Work);
        QVERIFY(work);
        work->GetDlgItem<CMaskedEdit>(CEmpPage4::IDC_DATE_EMPLOYED)->SetData(shown(QDate::currentDate().addDays(-5)));
        WorkPagesFixture::page<CTestEmpPage>(view, EmpPage::Main)->m_typedId = 70;
        QCOMPARE(show<CEmpPageInitialJob>(view, EmpPage::InitialJob), page);
        setPay(page, typed);
        answer = IDNO; // no further details
        messages.clear();
        QCOMPARE(view->SaveRecord(true), stored >= 0);
        if (stored < 0) {
            QCOMPARE(messages, QStringList{"Invalid salary amount."});
            QCOMPARE(page->GetDlgItemText(CEmpPageInitialJob::IDC_PAY), typed);
            QCOMPARE(count("SELECT COUNT(*) FROM [e-payhist] WHERE [empid] = 70"), 0L);
            return;
        }
        QCOMPARE(text("SELECT [pay] FROM [e-payhist] WHERE [empid] = 70").toDouble(), stored);
    }

    // An id typed on the Main page that already exists: no rows are added, the save fails.
    void existingIdAddsNothing()
    {
        CEmpPageInitialJob* page = openNew();
        QVERIFY(page);
        const long jobs = count("SELECT COUNT(*) FROM [e-jobs]");
        const long pays = count("SELECT COUNT(*) FROM [e-payhist]");
        WorkPagesFixture::page<CTestEmpPage>(view, EmpPage::Main)->m_typedId = 2;
        QVERIFY(!view->SaveRecord(true));
        QCOMPARE(count("SELECT COUNT(*) FROM [e-jobs]"), jobs);
        QCOMPARE(count("SELECT COUNT(*) FROM [e-payhist]"), pays);
    }

    // The vacancy's specific salary as written there.
    void specificSalaryRead_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<double>("pay");
        QTest::newRow("thousands separator") << "22,000" << 22000.0;
        QTest::newRow("millions with pence") << "1,234,567.50" << 1234567.5;
        QTest::newRow("plain") << "18500.5" << 18500.5;
        QTest::newRow("with words after") << "25000 per annum" << 25000.0;
        QTest::newRow("currency sign") << "£19,500" << 19500.0;
        QTest::newRow("no number") << "negotiable" << 0.0;
        QTest::newRow("a comma that separates no thousands") << "22,00" << 22.0;
    }
    void specificSalaryRead()
    {
        QFETCH(QString, written);
        QFETCH(double, pay);
        QCOMPARE(CEmpPageInitialJob::ReadSalaryText(written), pay);
    }

    // From an applicant: the vacancy's post, band and specific salary.
    void fromApplicant()
    {
        exec(QStringLiteral("INSERT INTO [Vacancy] ([VacancyRef], [Post], [SalaryBand], [SpecificSalary]) "
                            "VALUES ('V1', 'Solo', 'B''1', '22,000')"));
        exec(QStringLiteral("INSERT INTO [Applicant] ([ApplicantID], [VacancyRef], [Surname], [EmpID]) "
                            "VALUES (31, 'V1', 'Okafor', 0)"));
        app->SetPendingNumber(31);
        CEmpDoc* doc = NewEmployeeFromApplicant();
        QVERIFY(doc);
        auto* page = show<CEmpPageInitialJob>(doc->GetEmpView(), EmpPage::InitialJob);
        QVERIFY(page);
        QCOMPARE(page->GetDlgItem<QComboBox>(CEmpPageInitialJob::IDC_POST)->currentText(), QStringLiteral("Solo"));
        QCOMPARE(page->GetDlgItem<QComboBox>(CEmpPageInitialJob::IDC_BAND)->currentText(), QStringLiteral("B'1"));
        QCOMPARE(page->m_dPay, 22000.0);
    }
};

PERSONNEL_TEST(InitialJobPageTest)
#include "tst_InitialJobPage.moc"
