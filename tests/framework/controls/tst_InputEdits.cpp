#include "ActiveEmpDoc.h"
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
        QTest::newRow("capitals typed stay") << "McDONALD"
                                             << "McDONALD";
        QTest::newRow("digits and punctuation are kept") << "flat 2, o'neil"
                                                         << "Flat 2, O'neil";
    }
    void nameEditCapitalisesWords()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        CNameEdit edit;
        QTest::keyClicks(&edit, typed);
        QCOMPARE(edit.text(), shown);
    }

    void nameEditLeavesALetterAfterBackspaceAsTyped()
    {
        CNameEdit edit;
        QTest::keyClicks(&edit, QStringLiteral("m"));
        QCOMPARE(edit.text(), QStringLiteral("M"));
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QTest::keyClicks(&edit, QStringLiteral("m"));
        QCOMPARE(edit.text(), QStringLiteral("m"));
        // Typing in the middle of the text is never changed.
        CNameEdit middle;
        middle.setText(QStringLiteral("Ann Lee"));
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

    void maskedDateTyping_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("input");
        QTest::newRow("untouched") << ""
                                   << "  /  /    "
                                   << "        ";
        QTest::newRow("digits skip the slashes") << "05031999"
                                                 << "05/03/1999"
                                                 << "05031999";
        QTest::newRow("slashes typed move past the literal") << "5/3/1999"
                                                             << "5 /3 /1999"
                                                             << "5 3 1999";
        QTest::newRow("letters are refused") << "0a5"
                                             << "05/  /    "
                                             << "05      ";
        QTest::newRow("a full field takes no more") << "0503199912"
                                                    << "05/03/1999"
                                                    << "05031999";
    }
    void maskedDateTyping()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, input);
        CMaskedEdit edit;
        edit.SetMask(CMaskedEdit::kDateMask);
        edit.setCursorPosition(0);
        QTest::keyClicks(&edit, typed);
        QCOMPARE(edit.GetDisplayText(), shown);
        QCOMPARE(edit.GetInputChars(), input);
    }

    void maskedEditEditingKeysKeepTheLiterals()
    {
        CMaskedEdit edit;
        edit.SetMask(QStringLiteral("UU-##\\#"));
        QCOMPARE(edit.GetDisplayText(), QStringLiteral("  -  #"));
        edit.setCursorPosition(0);
        QTest::keyClicks(&edit, QStringLiteral("ab12"));
        QCOMPARE(edit.GetDisplayText(), QStringLiteral("AB-12#"));
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QCOMPARE(edit.GetDisplayText(), QStringLiteral("A -  #"));
        QCOMPARE(edit.cursorPosition(), 1);
        edit.SetData(QStringLiteral("CD-9"));
        QCOMPARE(edit.GetDisplayText(), QStringLiteral("CD-9 #"));
        edit.SetData(QStringLiteral("EF34"));
        QCOMPARE(edit.GetDisplayText(), QStringLiteral("EF-34#"));
    }

    void empCurrencyEditMarksTheDocumentOnChange()
    {
        const QLocale saved;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        int marks = 0;
        SetMarkActiveEmpDocChanged([&] { ++marks; });
        CEmpCurrencyEdit edit;
        edit.SetValue(1234.5);
        QCOMPARE(edit.text(), QStringLiteral("£1,234.50"));
        // Deleting the symbol or a separator changes nothing.
        edit.setCursorPosition(0);
        QTest::keyClick(&edit, Qt::Key_Delete);
        edit.setCursorPosition(1);
        QTest::keyClick(&edit, Qt::Key_Delete);
        QVERIFY(!edit.IsChanged());
        QCOMPARE(marks, 0);
        QTest::keyClicks(&edit, QStringLiteral("x")); // not part of an amount: swallowed
        QVERIFY(!edit.IsChanged());
        edit.end(false);
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QVERIFY(edit.IsChanged());
        QTest::keyClicks(&edit, QStringLiteral("9"));
        QCOMPARE(marks, 2);
        QCOMPARE(edit.GetValue(), 1234.59);

        CEmpCurrencyEdit readOnly;
        readOnly.setReadOnly(true);
        readOnly.SetValue(5);
        QTest::keyClicks(&readOnly, QStringLiteral("7"));
        QTest::keyClick(&readOnly, Qt::Key_Backspace);
        QVERIFY(!readOnly.IsChanged());
        QCOMPARE(readOnly.GetValue(), 5.0);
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
        edit.setText(QStringLiteral("1234"));
        edit.selectAll();
        if (byMenu)
            edit.paste();
        else
            QTest::keyClick(&edit, Qt::Key(key), Qt::ControlModifier);
        QVERIFY(edit.IsChanged());
        QCOMPARE(marks, 1);

        CEmpCurrencyEdit readOnly;
        readOnly.setReadOnly(true);
        readOnly.setText(QStringLiteral("5"));
        readOnly.selectAll();
        QTest::keyClick(&readOnly, Qt::Key(key), Qt::ControlModifier);
        QVERIFY(!readOnly.IsChanged());
        SetMarkActiveEmpDocChanged({});
    }
};

PERSONNEL_TEST(InputEditsTest)
#include "tst_InputEdits.moc"
