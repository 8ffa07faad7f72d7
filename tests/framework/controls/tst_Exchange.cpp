/*
 * Checks the functions that move values between a window's controls and variables, and those that
 * validate a control's text. Each test builds its own ExchangeHost, gives controls ids and runs a
 * lambda through exchange, with false to load the controls and true to save from them. A refusal
 * shows up twice: exchange returns false because a CUserException was caught, and the message box
 * text lands in host.messages. The tests therefore compare the result, the messages, the variable
 * and often the control, since a refused save must leave the last two as they were.
 */
#include "CurrencyEdit.h"
#include "Exchange.h"
#include "ExchangeHost.h"
#include "FrameworkControls.h"
#include "FrameworkStrings.h"
#include "LookupCombo.h"
#include "MaskedEdit.h"
#include "TestMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

class ExchangeTest : public QObject
{
    Q_OBJECT

    static constexpr int kField = 1001;
    // Used where a test needs a second control. Ids need only differ within one host, so the tests
    // can share them.
    static constexpr int kEnd = 1002;

    // Saves one validation against a plain edit holding text.
    static bool validates(const QString& text, const std::function<void(CDataExchange*)>& check,
                          QStringList* messages = nullptr)
    {
        // A fresh host per call keeps the messages of one check apart from those of another. They
        // are copied out before the host is destroyed on return, and only if the caller passed a
        // list.
        ExchangeHost host;
        host.add<QLineEdit>("CNameEdit", kField)->setText(text);
        const bool ok = host.exchange(true, check);
        if (messages)
            *messages = host.messages;
        return ok;
    }

private slots:
    void initTestCase() { RegisterFrameworkControls(); }

    // One field goes through save, load, empty save and empty load in turn. Each step starts from
    // a control or variable holding something else, so that a call doing nothing would be noticed.
    void maskDateBothWays()
    {
        ExchangeHost host;
        auto* edit = host.add<CMaskedEdit>("MaskedEdit", kField);
        edit->SetMask(CMaskedEdit::kDateMask);
        host.window->show();
        edit->setFocus();
        edit->setCursorPosition(0);
        // The day comes first, and the slashes pad the short sections: 5/3/1999 becomes
        // 05/03/1999, stored as 1999-03-05.
        QTest::keyClicks(edit, QStringLiteral("5/3/1999"));
        QString stored;
        QVERIFY(host.exchange(
            true, [&](CDataExchange* dx) { DDX_MaskDate(dx, kField, stored, "Bad date", true, true); }));
        QCOMPARE(stored, QStringLiteral("1999-03-05 00:00:00"));
        // Emptied so that the date shown after the load can only have come from the variable.
        edit->ClearData();
        QVERIFY(host.exchange(
            false, [&](CDataExchange* dx) { DDX_MaskDate(dx, kField, stored, "Bad date", true, true); }));
        QCOMPARE(edit->GetDisplayText(), QStringLiteral("05/03/1999"));

        // Untouched and not required: the empty date.
        edit->ClearData();
        // The variable still holds the 1999 date here, so the empty string expected below shows
        // that the save overwrote it.
        QVERIFY(host.exchange(
            true, [&](CDataExchange* dx) { DDX_MaskDate(dx, kField, stored, "Bad date", false, true); }));
        QCOMPARE(stored, QString());
        QVERIFY(host.messages.isEmpty());
        // Loading the empty date clears the field.
        edit->SetData(QStringLiteral("01012001"));
        QVERIFY(host.exchange(
            false, [&](CDataExchange* dx) { DDX_MaskDate(dx, kField, stored, "Bad date", false, true); }));
        // A cleared date field still displays its two slashes, with blanks in the input positions.
        QCOMPARE(edit->GetDisplayText(), QStringLiteral("  /  /    "));
    }

    void maskDateRefusalKeepsTheTypingAndFocusesTheField_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("required");
        QTest::newRow("empty while required") << "" << true;
        // 31 April does not exist. The field is not required in this row, so the refusal comes
        // from the date itself and not from emptiness.
        QTest::newRow("not a date") << "31042001" << false;
    }
    void maskDateRefusalKeepsTheTypingAndFocusesTheField()
    {
        QFETCH(QString, typed);
        QFETCH(bool, required);
        ExchangeHost host;
        // A second control to hold the focus before the save, so that the final hasFocus check
        // shows the refusal moved it.
        auto* other = host.add<QLineEdit>("CNameEdit", 7);
        auto* edit = host.add<CMaskedEdit>("MaskedEdit", kField);
        edit->SetMask(CMaskedEdit::kDateMask);
        edit->move(0, 40);
        host.window->show();
        QApplication::setActiveWindow(host.window.get());
        // hasFocus is true only in an active window, so the test waits for activation before it
        // relies on focus.
        QVERIFY(QTest::qWaitForWindowActive(host.window.get()));
        edit->setCursorPosition(0);
        QTest::keyClicks(edit, typed);
        const QString shown = edit->GetDisplayText();
        other->setFocus();
        // A valid date put in beforehand, to show that a refused save does not touch the variable.
        QString stored = QStringLiteral("2000-01-01 00:00:00");
        QVERIFY(!host.exchange(true, [&](CDataExchange* dx) {
            DDX_MaskDate(dx, kField, stored, QStringLiteral("Please enter a valid start date."), required,
                         true);
        }));
        QCOMPARE(host.messages, QStringList{"Please enter a valid start date."});
        QCOMPARE(host.flags.at(0), unsigned(MB_OK | MB_ICONEXCLAMATION));
        QCOMPARE(stored, QStringLiteral("2000-01-01 00:00:00"));
        QCOMPARE(edit->GetDisplayText(), shown);
        QVERIFY(edit->hasFocus());
    }

    // Two fields share one exchange, first loaded and then saved, to cover dates in a plain edit
    // and text in a mask that is not a date.
    void editDateAndMaskText()
    {
        ExchangeHost host;
        auto* plain = host.add<QLineEdit>("CDateEdit", kField);
        auto* masked = host.add<CMaskedEdit>("MaskedEdit", kEnd);
        masked->SetMask(QStringLiteral("UU ## ## ## U"));
        // A three-digit year is shown as it is stored, without a leading zero: 999-03-05 becomes
        // 05/03/999.
        QString date = QStringLiteral("999-03-05 00:00:00");
        QString ni = QStringLiteral("AB 12 34 56 C");
        QVERIFY(host.exchange(false, [&](CDataExchange* dx) {
            DDX_EditDate(dx, kField, date, "Bad", false, true);
            DDX_MaskText(dx, kEnd, ni);
        }));
        QCOMPARE(plain->text(), QStringLiteral("05/03/999"));
        QCOMPARE(masked->GetDisplayText(), QStringLiteral("AB 12 34 56 C"));
        // The two-digit year 38 is read as 2038, and the day comes before the month, so the stored
        // date is 1 February.
        plain->setText(QStringLiteral("1/2/38"));
        masked->ClearData();
        QVERIFY(host.exchange(true, [&](CDataExchange* dx) {
            DDX_EditDate(dx, kField, date, "Bad", false, true);
            DDX_MaskText(dx, kEnd, ni);
        }));
        QCOMPARE(date, QStringLiteral("2038-02-01 00:00:00"));
        QCOMPARE(ni, QStringLiteral(" ")); // nothing typed reads as a single blank
    }

    // Runs four kinds of control through one lambda in both directions. It captures the variables
    // by reference, so the load reads the values set here and the save writes into the same ones.
    void comboCheckRadioAndCurrency()
    {
        ExchangeHost host;
        auto* combo = host.add<CLookupCombo>("CLookupCombo", kField);
        // The list gains a blank entry besides the two codes, which is why SALES is expected at
        // index 2 and not 1. The code keeps its two trailing blanks.
        combo->FillFromArray({"ADMIN", "SALES  "}, true);
        auto* check = host.adopt(new QCheckBox(host.window.get()), 2);
        auto* yes = host.adopt(new QRadioButton(host.window.get()), 3);
        auto* no = host.adopt(new QRadioButton(host.window.get()), 4);
        // Radio buttons under one parent normally uncheck each other. With that turned off, the
        // states after the load are the work of DDX_RadioPair alone.
        no->setAutoExclusive(false);
        yes->setAutoExclusive(false);
        auto* amount = host.add<CCurrencyEdit>("CurrencyEdit", 5);
        QVERIFY(check && yes && no && amount);

        // Differs from the list entry in case only. The load must still find the entry, and the
        // save below must return the list's own spelling.
        QString code = QStringLiteral("sales  ");
        bool flag = true;
        bool first = false;
        double value = -12.25;
        const auto all = [&](CDataExchange* dx) {
            DDX_ComboCode(dx, kField, code);
            DDX_CheckBox(dx, 2, flag);
            DDX_RadioPair(dx, 3, 4, first);
            DDX_CurrencyEdit(dx, 5, value);
        };
        QVERIFY(host.exchange(false, all));
        QCOMPARE(combo->currentIndex(), 2);
        QVERIFY(check->isChecked());
        QVERIFY(!yes->isChecked() && no->isChecked());
        QCOMPARE(amount->GetValue(), -12.25);

        check->setTristate(true);
        // A box in its third state, neither checked nor unchecked, is expected to save as true.
        check->setCheckState(Qt::PartiallyChecked);
        // The other button stays checked, as the two are not exclusive. The save must still give
        // true, so the first button of the pair decides.
        yes->setChecked(true);
        // Typed with a thousands separator and one decimal place, which must read as 1000.5.
        amount->setText(QStringLiteral("1,000.5"));
        QVERIFY(host.exchange(true, all));
        QCOMPARE(code, QStringLiteral("SALES  "));
        QVERIFY(flag);
        QVERIFY(first);
        QCOMPARE(value, 1000.5);

        // An empty code selects the blank entry; an unknown one the first entry.
        code.clear();
        QVERIFY(host.exchange(false, [&](CDataExchange* dx) { DDX_ComboCode(dx, kField, code); }));
        QCOMPARE(combo->currentText(), QStringLiteral(" "));
        // The blank entry displays a single space but is saved as an empty string.
        QVERIFY(host.exchange(true, [&](CDataExchange* dx) { DDX_ComboCode(dx, kField, code); }));
        QCOMPARE(code, QString());
        code = QStringLiteral("NONE");
        QVERIFY(host.exchange(false, [&](CDataExchange* dx) { DDX_ComboCode(dx, kField, code); }));
        QCOMPARE(combo->currentIndex(), 0);
    }

    // An amount that cannot be read is neither saved as nothing nor wiped when the field is left.
    void currencyThatIsNotAnAmountIsRefusedAndKept()
    {
        ExchangeHost host;
        auto* amount = host.add<CCurrencyEdit>("CurrencyEdit", 5);
        amount->setText(QStringLiteral("12.5.3"));
        // The event is sent straight to the control, so leaving the field is played through
        // without a shown window or real focus.
        QFocusEvent leave(QEvent::FocusOut);
        QApplication::sendEvent(amount, &leave);
        QCOMPARE(amount->text(), QStringLiteral("12.5.3"));
        // A value the text could not produce, so that the comparison below shows the refused save
        // left it alone.
        double value = 7;
        QVERIFY(!host.exchange(true, [&](CDataExchange* dx) { DDX_CurrencyEdit(dx, 5, value); }));
        QCOMPARE(host.messages, QStringList{QStringLiteral("Please enter a number.")});
        QCOMPARE(value, 7.0);
        QCOMPARE(amount->text(), QStringLiteral("12.5.3"));
    }

    // The check column picks the validator in the test below. Accepted and refused rows stand side
    // by side to mark each limit, such as 12.50 passing as a decimal and 12.505 not.
    void validators_data()
    {
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("decimal: one place") << "decimal"
                                            << "12.5" << true;
        QTest::newRow("decimal: two places") << "decimal"
                                             << "12.50" << true;
        QTest::newRow("decimal: empty") << "decimal"
                                        << "  " << true;
        QTest::newRow("decimal: three places refused") << "decimal"
                                                       << "12.505" << false;
        QTest::newRow("decimal: two points refused") << "decimal"
                                                     << "1.2.3" << false;
        QTest::newRow("NI: empty") << "ni"
                                   << "" << true;
        QTest::newRow("NI: letters, six digits, letter") << "ni"
                                                         << "AB123456C" << true;
        // Lower case letters are accepted here too, besides the leading blanks.
        QTest::newRow("NI: leading blanks ignored") << "ni"
                                                    << "  ab123456c" << true;
        QTest::newRow("NI: five digits refused") << "ni"
                                                 << "AB12345C" << false;
        QTest::newRow("NI: digit first refused") << "ni"
                                                 << "1B123456C" << false;
        QTest::newRow("NI: letter among digits refused") << "ni"
                                                         << "AB12X456C" << false;
        QTest::newRow("required: text") << "required"
                                        << " x" << true;
        QTest::newRow("required: empty refused") << "required"
                                                 << "" << false;
        // Here DDV_Required differs from DDV_RequiredTrimmed: three blanks satisfy the first and
        // are refused by the second.
        QTest::newRow("required: blanks pass") << "required"
                                               << "   " << true;
        QTest::newRow("trimmed: blanks refused") << "trimmed"
                                                 << "   " << false;
        // Text starting only after 48 blanks counts as empty, although the row below shows that
        // one leading blank does no harm.
        QTest::newRow("trimmed: text after 48 blanks refused")
            << "trimmed" << QString(48, ' ') + "x" << false;
        QTest::newRow("trimmed: text") << "trimmed"
                                       << " x" << true;
        QTest::newRow("invalid chars: plain code") << "chars"
                                                   << "ADMIN" << true;
        QTest::newRow("invalid chars: apostrophe refused") << "chars"
                                                           << "O'NEIL" << false;
        QTest::newRow("invalid chars: bar refused") << "chars"
                                                    << "A|B" << false;
    }
    void validators()
    {
        QFETCH(QString, check);
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        const QString message = QStringLiteral("Refused.");
        QStringList shown;
        const bool ok = validates(
            text,
            [&](CDataExchange* dx) {
                // The last branch takes any other name, which here is "chars". That validator
                // receives the text itself and a string id, while the others get only the control
                // id and the message.
                if (check == "decimal")
                    DDV_Decimal(dx, kField, message);
                else if (check == "ni")
                    DDV_NINumber(dx, kField, message);
                else if (check == "required")
                    DDV_Required(dx, kField, message);
                else if (check == "trimmed")
                    DDV_RequiredTrimmed(dx, kField, message);
                else
                    DDV_NoInvalidChars(dx, kField, text, IDS_INVALID_CODE_CHARS);
            },
            &shown);
        QCOMPARE(ok, accepted);
        // The character check shows the string behind its id, so its expected message differs from
        // the one passed to the others.
        const QString expected = check == "chars" ? QStringLiteral("Invalid character entered.") : message;
        // Comparing whole lists also checks the count: one message for a refusal, none for an
        // accepted text.
        QCOMPARE(shown, accepted ? QStringList() : QStringList{expected});
    }

    // A masked date edit always shows its separators: it counts as empty when no input
    // position holds a character.
    void requiredMaskedDate_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("nothing typed refused") << "" << false;
        QTest::newRow("blanks refused") << "        " << false;
        QTest::newRow("a date") << "05031999" << true;
        // Required asks whether something was entered, not whether it is a date, so two digits are
        // enough.
        QTest::newRow("part of a date") << "05" << true;
    }
    void requiredMaskedDate()
    {
        QFETCH(QString, data);
        QFETCH(bool, accepted);
        ExchangeHost host;
        auto* edit = host.add<CMaskedEdit>("MaskedEdit", kField);
        edit->SetMask(CMaskedEdit::kDateMask);
        edit->SetData(data);
        QCOMPARE(host.exchange(true, [](CDataExchange* dx) { DDV_Required(dx, kField, QStringLiteral("Required.")); }),
                 accepted);
        QCOMPARE(host.messages, accepted ? QStringList() : QStringList{"Required."});
    }

    void dateRange_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("end after start") << "01/02/2001"
                                         << "05/02/2001" << true;
        // 1/2/01 is read as 1 February 2001. The two texts differ but the dates are equal, and an
        // equal end is accepted.
        QTest::newRow("same day") << "01/02/2001"
                                  << "1/2/01" << true;
        // Separators without digits count as an empty end.
        QTest::newRow("empty end takes the start") << "01/02/2001"
                                                   << "  /  /    " << true;
        QTest::newRow("empty start takes the end") << ""
                                                   << "01/02/2001" << true;
        QTest::newRow("both empty") << ""
                                    << "" << true;
        QTest::newRow("end before start refused") << "05/02/2001"
                                                  << "01/02/2001" << false;
        // Compared as text, 31/12/1999 would come after 01/01/2000 and the range would be refused.
        QTest::newRow("end across a year compares as dates") << "31/12/1999"
                                                             << "01/01/2000" << true;
        QTest::newRow("start not a date refused") << "30/02/2001"
                                                  << "01/03/2001" << false;
        // Set with setText, which does not go through the key filter that keeps letters out of
        // this edit.
        QTest::newRow("end not a date refused") << "01/02/2001"
                                                << "xx" << false;
    }
    void dateRange()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(bool, accepted);
        ExchangeHost host;
        host.add<QLineEdit>("CDateEdit", kField)->setText(start);
        auto* endEdit = host.add<QLineEdit>("CDateEdit", kEnd);
        endEdit->setText(end);
        QCOMPARE(host.exchange(true,
                               [&](CDataExchange* dx) {
                                   DDV_DateRange(dx, kField, kEnd, "The end is before the start.");
                               }),
                 accepted);
        // One message also when a date cannot be read: the check stops at its first refusal.
        QCOMPARE(host.messages.size(), accepted ? 0 : 1);
        // An empty end is judged as if it held the start, but the check does not write that date
        // into the control.
        QCOMPARE(endEdit->text(), end);
        if (!accepted)
            QCOMPARE(host.flags.at(0), unsigned(MB_OK | MB_ICONEXCLAMATION));
    }
};

PERSONNEL_TEST(ExchangeTest)
#include "tst_Exchange.moc"
