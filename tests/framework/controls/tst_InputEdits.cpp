/*
 * Types, pastes and clicks into the input edits and checks the text they end up with. The tests
 * cover capitals raised while typing a name, characters filtered out of numbers and dates, masks
 * that keep their separators in place, and a currency edit that reports changes. Effects outside
 * the edit are counted through hooks: SetPlatformBeepHook for refused input and
 * SetMarkActiveEmpDocChanged for changed amounts. These hooks, the clipboard and the default
 * locale are shared by the whole process, so a test that installs a hook or changes the locale
 * puts it back before it ends.
 */
#include "ActiveEmpDoc.h"
#include "Beep.h"
#include "ControlFactory.h"
#include "DateEdit.h"
#include "EmpCurrencyEdit.h"
#include "FrameworkControls.h"
#include "MaskedEdit.h"
#include "NameEdit.h"
#include "NumberEdit.h"
#include "TestMain.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

namespace {
// Types the text key by key as a keyboard does: a letter's key code is its capital, and a
// capital comes with Shift. (QTest::keyClicks takes Latin-1 alone.)
void typeKeys(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        // An é, for example, is sent with the key code of É and no Shift, while its text stays é.
        // The edit under test has to do the raising itself.
        const auto key = c.isLetter() ? int(c.toUpper().unicode()) : int(c.unicode());
        const Qt::KeyboardModifiers modifiers = c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(key), QString(c), modifiers);
    }
}
} // namespace

class InputEditsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { RegisterFrameworkControls(); }

    void nameEditCapitalisesWords_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("first letters of words and after a hyphen") << "mary-jane smith"
                                                                   << "Mary-Jane Smith";
        // Letters are raised but not lowered, so capitals inside a word survive.
        QTest::newRow("capitals typed stay") << "McDONALD"
                                             << "McDONALD";
        // An apostrophe does not start a word: the n after it stays small, whereas the letter
        // after a hyphen is raised in the first row.
        QTest::newRow("digits and punctuation are kept") << "flat 2, o'neil"
                                                         << "Flat 2, O'neil";
        QTest::newRow("accented capitals typed stay") << QStringLiteral("12 rue de l'\u00c9glise, \u00d8sterg\u00e5rd \u015een")
                                                      << QStringLiteral("12 Rue De L'\u00c9glise, \u00d8sterg\u00e5rd \u015een");
        QTest::newRow("an accented letter starting a word is raised") << QStringLiteral("\u00e9mile \u00f8ie")
                                                                       << QStringLiteral("\u00c9mile \u00d8ie");
    }
    void nameEditCapitalisesWords()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        CNameEdit edit;
        typeKeys(&edit, typed);
        QCOMPARE(edit.text(), shown);
    }

    void nameEditLeavesALetterAfterBackspaceAsTyped()
    {
        CNameEdit edit;
        QTest::keyClicks(&edit, QStringLiteral("m"));
        QCOMPARE(edit.text(), QStringLiteral("M"));
        // Removing the raised letter and typing it again is how a user gets a small initial, so
        // the second m must stay as typed.
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QTest::keyClicks(&edit, QStringLiteral("m"));
        QCOMPARE(edit.text(), QStringLiteral("m"));
        // Typing in the middle of the text is never changed.
        CNameEdit middle;
        middle.setText(QStringLiteral("Ann Lee"));
        // Position 4 lies between the space and the L. The j starts a word there, yet stays small
        // because the caret is not at the end of the text.
        middle.setCursorPosition(4);
        QTest::keyClicks(&middle, QStringLiteral("j "));
        QCOMPARE(middle.text(), QStringLiteral("Ann j Lee"));
    }

    void filteringEdits_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("number edit takes digits only") << "CNumberEdit"
                                                       << "12a-3.4 5"
                                                       << "12345";
        QTest::newRow("date edit takes a date") << "CDateEdit"
                                                << "12/03/2001"
                                                << "12/03/2001";
        // The refused characters leave no gap, and the edit adds no slashes of its own: 1, 2, 0
        // and 3 close up to 1203.
        QTest::newRow("date edit swallows letters and hyphens") << "CDateEdit"
                                                                << "1x2-0a3"
                                                                << "1203";
    }
    void filteringEdits()
    {
        QFETCH(QString, kind);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QWidget host;
        auto* edit = qobject_cast<QLineEdit*>(CreateControl(kind, &host));
        QVERIFY(edit);
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), shown);
    }

    // Typed or pasted as people type them: with or without the separators, sections short
    // of their digits, a separator typed out of habit right after the caret passed it.
    void maskedTyping_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("paste");
        QTest::addColumn<QString>("shown");
        // shown is the whole display with its separators. input holds the input positions alone,
        // with a blank for each unfilled one, so an untouched date gives eight blanks.
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("beeps");
        const QString date = CMaskedEdit::kDateMask;
        // A second mask with another separator, to show that skipping and padding follow the mask
        // and are not tied to dates.
        const QString sortCode = QStringLiteral("##-##-##");
        QTest::newRow("untouched") << date << "" << false << "  /  /    "
                                   << "        " << 0;
        QTest::newRow("digits skip the slashes") << date << "05031999" << false << "05/03/1999"
                                                 << "05031999" << 0;
        // After 14 the caret has already passed the slash, so the typed slash must be absorbed and
        // not taken as a skip of the month.
        QTest::newRow("typed in full with its slashes") << date << "14/02/1988" << false << "14/02/1988"
                                                        << "14021988" << 0;
        // A slash typed after one digit completes the section: 1 moves to the second position and
        // a 0 goes in front, giving 01.
        QTest::newRow("short day and month are padded") << date << "1/2/1988" << false << "01/02/1988"
                                                        << "01021988" << 0;
        QTest::newRow("short month after a full day") << date << "14/2/1988" << false << "14/02/1988"
                                                      << "14021988" << 0;
        // The first slash is the one the caret has just passed. The second falls on the empty
        // month and skips it, leaving two blanks where no zeros are filled in.
        QTest::newRow("a slash on an empty section skips it") << date << "14//1988" << false << "14/  /1988"
                                                              << "14  1988" << 0;
        QTest::newRow("letters are refused") << date << "0a5" << false << "05/  /    "
                                             << "05      " << 0;
        // Ten digits meet eight input positions, so the last two are refused with one beep each.
        // The letter in the row above is refused silently.
        QTest::newRow("a full field takes no more and beeps") << date << "0503199912" << false << "05/03/1999"
                                                              << "05031999" << 2;
        QTest::newRow("pasted in full") << date << "14/02/1988" << true << "14/02/1988"
                                        << "14021988" << 0;
        QTest::newRow("pasted with short sections") << date << "1/2/1988" << true << "01/02/1988"
                                                    << "01021988" << 0;
        // The same two surplus digits arrive in a single paste and cause one beep, not two.
        QTest::newRow("pasted too long: cut and beeps") << date << "05/03/199912" << true << "05/03/1999"
                                                        << "05031999" << 1;
        QTest::newRow("sort code typed with hyphens") << sortCode << "40-12-34" << false << "40-12-34"
                                                      << "401234" << 0;
        QTest::newRow("sort code typed as digits") << sortCode << "401234" << false << "40-12-34"
                                                   << "401234" << 0;
        QTest::newRow("sort code with short sections") << sortCode << "4-1-34" << false << "04-01-34"
                                                       << "040134" << 0;
        QTest::newRow("sort code pasted") << sortCode << "40-12-34" << true << "40-12-34"
                                          << "401234" << 0;
    }
    void maskedTyping()
    {
        QFETCH(QString, mask);
        QFETCH(QString, typed);
        QFETCH(bool, paste);
        QFETCH(QString, shown);
        QFETCH(QString, input);
        QFETCH(int, beeps);
        int beeped = 0;
        SetPlatformBeepHook([&beeped] { ++beeped; });
        CMaskedEdit edit;
        edit.SetMask(mask);
        edit.setCursorPosition(0);
        if (paste) {
            QGuiApplication::clipboard()->setText(typed);
            // Pasting by Ctrl+V takes the route of a real key press, from the clipboard through
            // the edit's own handling.
            QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(&edit, typed);
        }
        // The hook refers to the local counter, so it is removed before the comparisons, any of
        // which may return from the function early.
        SetPlatformBeepHook({});
        QCOMPARE(edit.GetDisplayText(), shown);
        QCOMPARE(edit.GetInputChars(), input);
        QCOMPARE(beeped, beeps);
    }

    // An empty field fills from its first position wherever the click put the caret: right
    // of the mask, where no position takes a digit, or inside a later section.
    void maskedEmptyFieldFillsFromItsStart_data()
    {
        QTest::addColumn<int>("caret"); // -1: a click right of the mask
        QTest::newRow("clicked right of the mask") << -1;
        // The month occupies positions 3 and 4 of the display, so this caret stands before its
        // second digit.
        QTest::newRow("caret in the month") << 4;
    }
    void maskedEmptyFieldFillsFromItsStart()
    {
        QFETCH(int, caret);
        CMaskedEdit edit;
        edit.SetMask(CMaskedEdit::kDateMask);
        edit.resize(200, 24);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        // Four pixels from the right edge of a 200 pixel edit lies beyond the text, so the caret
        // lands behind the last position, as the next check confirms.
        QTest::mouseClick(&edit, Qt::LeftButton, {}, QPoint(edit.width() - 4, edit.height() / 2));
        QCOMPARE(edit.cursorPosition(), CMaskedEdit::kDateMask.size());
        if (caret >= 0)
            edit.setCursorPosition(caret);
        QTest::keyClicks(&edit, QStringLiteral("14031990"));
        QCOMPARE(edit.GetDisplayText(), QStringLiteral("14/03/1990"));
    }

    void maskedEditEditingKeysKeepTheLiterals()
    {
        CMaskedEdit edit;
        // The backslash makes the last # a literal. Two letters, a hyphen and two digits come
        // before it, and U raises the letters typed.
        edit.SetMask(QStringLiteral("UU-##\\#"));
        QCOMPARE(edit.GetDisplayText(), QStringLiteral("  -  #"));
        edit.setCursorPosition(0);
        QTest::keyClicks(&edit, QStringLiteral("ab12"));
        QCOMPARE(edit.GetDisplayText(), QStringLiteral("AB-12#"));
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QTest::keyClick(&edit, Qt::Key_Backspace);
        // The first two presses remove 2 and 1. The third steps back over the hyphen and removes
        // the B, leaving the caret at 1 with the hyphen and the # in place.
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QCOMPARE(edit.GetDisplayText(), QStringLiteral("A -  #"));
        QCOMPARE(edit.cursorPosition(), 1);
        edit.SetData(QStringLiteral("CD-9"));
        QCOMPARE(edit.GetDisplayText(), QStringLiteral("CD-9 #"));
        // SetData takes the text with its hyphen, as above, or without it. Unlike a typed
        // separator, it does not pad: the lone 9 stays in the first digit position.
        edit.SetData(QStringLiteral("EF34"));
        QCOMPARE(edit.GetDisplayText(), QStringLiteral("EF-34#"));
    }

    void empCurrencyEditMarksTheDocumentOnChange()
    {
        const QLocale saved;
        // The expected text depends on the pound sign, the comma and the point, so the locale is
        // fixed here and restored at the end.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        int marks = 0;
        SetMarkActiveEmpDocChanged([&] { ++marks; });
        CEmpCurrencyEdit edit;
        edit.SetValue(1234.5);
        QCOMPARE(edit.text(), QStringLiteral("£1,234.50"));
        // Deleting the symbol or a separator changes nothing.
        edit.setCursorPosition(0);
        QTest::keyClick(&edit, Qt::Key_Delete);
        // Once the £ is gone the text begins with 1 and a comma, so position 1 is in front of the
        // comma and no digit is deleted.
        edit.setCursorPosition(1);
        QTest::keyClick(&edit, Qt::Key_Delete);
        QVERIFY(!edit.IsChanged());
        QCOMPARE(marks, 0);
        QTest::keyClicks(&edit, QStringLiteral("x")); // not part of an amount: swallowed
        QVERIFY(!edit.IsChanged());
        edit.end(false);
        // Removing the last 0 leaves the amount at 1234.5, yet it counts as a change because a
        // digit went. With the 9 typed next, that makes the two marks expected.
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QVERIFY(edit.IsChanged());
        QTest::keyClicks(&edit, QStringLiteral("9"));
        QCOMPARE(marks, 2);
        QCOMPARE(edit.GetValue(), 1234.59);

        // A read-only edit must ignore both typing and Backspace, so neither its value nor its
        // changed state may move.
        CEmpCurrencyEdit readOnly;
        readOnly.setReadOnly(true);
        readOnly.SetValue(5);
        QTest::keyClicks(&readOnly, QStringLiteral("7"));
        QTest::keyClick(&readOnly, Qt::Key_Backspace);
        QVERIFY(!readOnly.IsChanged());
        QCOMPARE(readOnly.GetValue(), 5.0);
        // The hook counts into a local variable, so it has to go before the function returns.
        SetMarkActiveEmpDocChanged({});
        QLocale::setDefault(saved);
    }

    // An amount changed other than by typing still asks to be saved when the record closes.
    void empCurrencyEditMarksPasteAndCut_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("Ctrl+V") << int(Qt::Key_V) << false;
        QTest::newRow("Ctrl+X") << int(Qt::Key_X) << false;
        QTest::newRow("menu paste") << int(Qt::Key_V) << true;
    }
    void empCurrencyEditMarksPasteAndCut()
    {
        QFETCH(int, key);
        QFETCH(bool, byMenu);
        int marks = 0;
        SetMarkActiveEmpDocChanged([&] { ++marks; });
        QGuiApplication::clipboard()->setText(QStringLiteral("77"));
        CEmpCurrencyEdit edit;
        // Filling the edit from code must not count as a change, since exactly one mark is
        // expected at the end.
        edit.setText(QStringLiteral("1234"));
        edit.selectAll();
        // paste() is called directly and no key event reaches the edit, so marking that relied on
        // key handling alone would fail this row.
        if (byMenu)
            edit.paste();
        else
            QTest::keyClick(&edit, Qt::Key(key), Qt::ControlModifier);
        QVERIFY(edit.IsChanged());
        // Pasting over the selection both removes 1234 and inserts 77, but it must be reported
        // once.
        QCOMPARE(marks, 1);

        CEmpCurrencyEdit readOnly;
        readOnly.setReadOnly(true);
        readOnly.setText(QStringLiteral("5"));
        readOnly.selectAll();
        // The menu row uses the key here as well. In a read-only edit neither paste nor cut may
        // alter the text or set the changed state.
        QTest::keyClick(&readOnly, Qt::Key(key), Qt::ControlModifier);
        QVERIFY(!readOnly.IsChanged());
        SetMarkActiveEmpDocChanged({});
    }
};

PERSONNEL_TEST(InputEditsTest)
#include "tst_InputEdits.moc"
