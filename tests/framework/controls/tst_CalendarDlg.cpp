/*
 * Drives the date picker CCalendarDlg through its controls, mouse and keys, and checks both what
 * it shows and what it writes back. Tests that need a target rebuild the shared masked field with
 * setField, hand it to a local dialog through SetTargetEdit, and only then call Create or DoModal.
 * The modal tests queue their user actions on a zero timer first, because DoModal does not return
 * until the dialog closes. Browsing months and choosing a day are checked apart: the field takes
 * the chosen date, whatever month the grid shows.
 */
#include "CalendarDlg.h"
#include "FrameworkControls.h"
#include "MaskedEdit.h"
#include "MessageBox.h"
#include "TestMain.h"

#include <QComboBox>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

namespace {

QDate today()
{
    return QDate::currentDate();
}

} // namespace

// The date picker driven as a user drives it: the grid of a month, the combos and spins,
// clicks, double-click, OK and Cancel, writing into a masked date field.
class CalendarDlgTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<CMaskedEdit> field;

    // Destroys the previous field, so no dialog that still points at it may be in use. The mask is
    // set before the text, so that the text is laid out as a date.
    void setField(const QString& text)
    {
        field = std::make_unique<CMaskedEdit>();
        field->SetMask(CMaskedEdit::kDateMask);
        field->SetData(text);
    }

private slots:
    void initTestCase() { RegisterFrameworkControls(); }
    // Runs after each test function and each data row, when the local dialog has already been
    // destroyed, so the field outlives the dialog pointing at it.
    void cleanup() { field.reset(); }

    void gridPlacesTheFirstUnderItsWeekday_data()
    {
        // firstCell counts from 0 for Monday to 6 for Sunday. 1900 is divisible by 100 but not by
        // 400, hence its 28 days, while 2000 has 29.
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("firstCell");
        QTest::addColumn<int>("days");
        QTest::newRow("February 2000 starts on a Tuesday, leap year") << "15/02/2000" << 1 << 29;
        QTest::newRow("May 2000 starts on a Monday") << "31/05/2000" << 0 << 31;
        QTest::newRow("October 2000 starts on a Sunday") << "01/10/2000" << 6 << 31;
        QTest::newRow("February 1900 is no leap year") << "01/02/1900" << 3 << 28;
    }
    void gridPlacesTheFirstUnderItsWeekday()
    {
        QFETCH(QString, start);
        QFETCH(int, firstCell);
        QFETCH(int, days);
        setField(start);
        CCalendarDlg dlg;
        dlg.SetTargetEdit(field.get(), true);
        dlg.Create();
        for (int cell = 0; cell < CCalendarDlg::kDayCells; ++cell) {
            // For February 2000, firstCell is 1: cell 0 gives day 0 and must be blank, cell 1
            // gives day 1, cell 29 gives day 29, and cell 30 gives 30, past the end and blank
            // again.
            const int day = cell - firstCell + 1;
            QCOMPARE(dlg.GetDayCellText(cell), day >= 1 && day <= days ? QString::number(day) : QString());
        }
        const QDate chosen = dlg.GetChosenDate();
        QCOMPARE(dlg.GetSelectedCell(), firstCell + chosen.day() - 1);
        QCOMPARE(dlg.GetDlgItem<QComboBox>(1005)->currentIndex(), chosen.month() - 1);
        QCOMPARE(dlg.GetDlgItem<QComboBox>(1006)->currentText(), QString::number(chosen.year()));
        // The year spin counts from 1900, so 2000 reads as 100 and 1900 as 0.
        QCOMPARE(dlg.GetDlgItem<QSpinBox>(1068)->value(), chosen.year() - 1900);
        dlg.EndDialog(IDCANCEL);
    }

    void startsTodayWithoutADateInTheField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("useField");
        QTest::newRow("empty field") << "" << true;
        QTest::newRow("no such day") << "31/02/2001" << true;
        QTest::newRow("field not asked for") << "05/03/1999" << false;
    }
    void startsTodayWithoutADateInTheField()
    {
        QFETCH(QString, text);
        QFETCH(bool, useField);
        setField(text);
        CCalendarDlg dlg;
        dlg.SetTargetEdit(field.get(), useField);
        QCOMPARE(dlg.GetChosenDate(), today());
        // The shown month is held as the first day of that month.
        QCOMPARE(dlg.GetShownMonth(), QDate(today().year(), today().month(), 1));
    }

    void monthAndYearChangesClearTheSelectionOnly()
    {
        setField(QStringLiteral("15/02/2000"));
        CCalendarDlg dlg;
        dlg.SetTargetEdit(field.get(), true);
        dlg.Create();
        auto* months = dlg.GetDlgItem<QComboBox>(1005);
        auto* monthSpin = dlg.GetDlgItem<QSpinBox>(1066);
        months->setCurrentIndex(2); // March
        QCOMPARE(monthSpin->value(), 2);
        // The chosen date is still 15 February, which the March grid does not contain, so no cell
        // is selected.
        QCOMPARE(dlg.GetSelectedCell(), -1);
        QCOMPARE(dlg.GetDayCellText(2), QStringLiteral("1")); // 1 March 2000 was a Wednesday
        monthSpin->setValue(1);
        QCOMPARE(months->currentIndex(), 1);
        QCOMPARE(dlg.GetSelectedCell(), 15); // February again: the chosen day shows
        // 101 stands for 2001. The month stays February, but the chosen day belongs to 2000, so
        // the selection goes again.
        dlg.GetDlgItem<QSpinBox>(1068)->setValue(101);
        QCOMPARE(dlg.GetDlgItem<QComboBox>(1006)->currentText(), QStringLiteral("2001"));
        QCOMPARE(dlg.GetSelectedCell(), -1);
        QCOMPARE(dlg.GetChosenDate(), QDate(2000, 2, 15));
        // OK writes the chosen day of 2000 although the grid stands at February 2001.
        dlg.OnOK();
        QCOMPARE(field->text(), QStringLiteral("15/02/2000"));
    }

    void weekdayHeadingsIgnoreTheLocale()
    {
        const QLocale saved;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        CCalendarDlg dlg;
        // The default locale is restored before the comparison, because a failing QCOMPARE returns
        // at once and would leave German in force for later tests.
        QLocale::setDefault(saved);
        QStringList headings;
        for (int column = 0; column < 7; ++column)
            headings << dlg.GetWeekdayHeading(column);
        QCOMPARE(headings, (QStringList{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"}));
    }

    void okWithoutAClickWritesTheStartingDate()
    {
        setField(QString());
        CCalendarDlg dlg;
        dlg.SetTargetEdit(field.get(), true);
        QTimer::singleShot(0, [&] { QTest::keyClick(&dlg, Qt::Key_Return); });
        QCOMPARE(dlg.DoModal(), int(IDOK));
        QCOMPARE(field->text(), today().toString(QStringLiteral("dd/MM/yyyy")));
    }

    void clickChoosesAndCancelLeavesTheField()
    {
        setField(QStringLiteral("15/02/2000"));
        CCalendarDlg dlg;
        dlg.SetTargetEdit(field.get(), true);
        QTimer::singleShot(0, [&] {
            QTest::mouseClick(&dlg, Qt::LeftButton, {}, dlg.GetDayCellRect(0).center()); // empty cell
            QCOMPARE(dlg.GetChosenDate(), QDate(2000, 2, 15));
            // The 1st is in cell 1, so cell 29 holds the 29th and cell 0 above is blank.
            QTest::mouseClick(&dlg, Qt::LeftButton, {}, dlg.GetDayCellRect(29).center());
            QCOMPARE(dlg.GetChosenDate(), QDate(2000, 2, 29));
            QCOMPARE(dlg.GetSelectedCell(), 29);
            QTest::keyClick(&dlg, Qt::Key_Escape);
        });
        QCOMPARE(dlg.DoModal(), int(IDCANCEL));
        QCOMPARE(field->text(), QStringLiteral("15/02/2000"));
    }

    void doubleClickWritesAndCloses()
    {
        setField(QStringLiteral("15/02/2000"));
        CCalendarDlg dlg;
        dlg.SetTargetEdit(field.get(), true);
        QTimer::singleShot(0, [&] {
            dlg.GetDlgItem<QComboBox>(1005)->setCurrentIndex(0);
            // The 1st is in cell 5 in this month, so cell 10 holds 10 - 5 + 1 = 6.
            QTest::mouseDClick(&dlg, Qt::LeftButton, {}, dlg.GetDayCellRect(10).center());
        });
        QCOMPARE(dlg.DoModal(), int(IDOK));
        QCOMPARE(field->text(), QStringLiteral("06/01/2000")); // 1 January 2000 was a Saturday
    }
};

PERSONNEL_TEST(CalendarDlgTest)
#include "tst_CalendarDlg.moc"
