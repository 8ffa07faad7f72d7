/*
 * Checks how a designed edit control behaves with and without an input mask, both at the level of
 * the mask data and through real key events on a Qt widget. Helper functions create the edit, turn
 * a short key script into clicks and caret moves, and read the caret back, hiding whether the
 * widget is a QLineEdit or a QPlainTextEdit. Table rows give the mask, the keys and the expected
 * text, caret, validity and beep count. The typing tests put the mask's blank buffer into the edit
 * before sending keys, because the expected positions are counted from that starting state.
 */
#include "Beep.h"
#include "Control.h"
#include "DynEdit.h"
#include "DynMaskData.h"
#include "TestMain.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>

namespace {

// The caret of a one-line or a multi-line edit, and putting it at n or selecting from..to.
int caretOf(const QWidget* edit)
{
    // The edit must be one of these two classes: the second cast is used without a null check.
    if (auto* line = qobject_cast<const QLineEdit*>(edit))
        return line->cursorPosition();
    return qobject_cast<const QPlainTextEdit*>(edit)->textCursor().position();
}

// Both branches leave the caret at to and the anchor at from, so a script acts the same on either
// widget. Equal ends just place the caret.
void select(QWidget* edit, int from, int to)
{
    if (auto* line = qobject_cast<QLineEdit*>(edit)) {
        if (from == to)
            line->setCursorPosition(to);
        else
            line->setSelection(from, to - from);
        // setSelection takes a start and a length, not an end, hence to - from: <0-2> becomes
        // start 0, length 2.
        return;
    }
    auto* plain = qobject_cast<QPlainTextEdit*>(edit);
    // textCursor() returns a copy, so the moves below reach the widget only through setTextCursor.
    // The first setPosition moves anchor and caret together, and KeepAnchor then moves the caret
    // alone.
    QTextCursor cursor = plain->textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    plain->setTextCursor(cursor);
}

// Types keys into the edit: characters as typed, <BS> <DEL> <HOME> <END> <LEFT> <RIGHT>,
// <@n> puts the caret at n and <n-m> selects from n to m.
void typeInto(QWidget* edit, const QString& keys)
{
    // The bracketed form has to come first, or the single-character alternative would take the "<"
    // and the name would be typed as text. Capture 1 stays empty for a plain character, which is
    // how the loop tells the two apart.
    static const QRegularExpression token(QStringLiteral("<([^>]+)>|(.)"));
    for (const QRegularExpressionMatch& m : token.globalMatch(keys)) {
        const QString name = m.captured(1);
        if (name.isEmpty()) {
            QTest::keyClick(edit, m.captured(2).at(0).toLatin1());
        } else if (name.startsWith(QLatin1Char('@'))) {
            select(edit, name.mid(1).toInt(), name.mid(1).toInt());
        } else if (name.contains(QLatin1Char('-'))) {
            // For <0-2> the first section is 0 and the remainder is 2.
            select(edit, name.section(QLatin1Char('-'), 0, 0).toInt(), name.section(QLatin1Char('-'), 1).toInt());
        } else {
            // A new key name needs an entry here, since value() returns key 0 for a name the table
            // lacks.
            static const QHash<QString, Qt::Key> named{
                {QStringLiteral("BS"), Qt::Key_Backspace}, {QStringLiteral("DEL"), Qt::Key_Delete},
                {QStringLiteral("HOME"), Qt::Key_Home},    {QStringLiteral("END"), Qt::Key_End},
                {QStringLiteral("LEFT"), Qt::Key_Left},    {QStringLiteral("RIGHT"), Qt::Key_Right}};
            QTest::keyClick(edit, named.value(name));
        }
    }
}

// A user-added edit dropped on host, one-line or multi-line.
QWidget* dropEdit(CDynEdit& control, QWidget* host, bool multiLine)
{
    // The flag must be set before the control is created, as the tests expect it to decide which
    // widget class comes back. The id 50 and the point (40, 60) are fixed so that a test can
    // compare them with the resulting control.
    control.m_rec.multiLine = multiLine ? 1 : 0;
    int nextId = 50;
    const QPoint at(40, 60);
    return control.CreateDesignedControl(host, host->font(), &nextId, &at, true);
}

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data. Helpers therefore stay outside the class.
class DynMaskDataTest : public QObject
{
    Q_OBJECT

private slots:
    void maskPositions_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("buffer");
        // One flag per mask position, 1 for a literal and 0 for an input.
        QTest::addColumn<QString>("literals");
        QTest::newRow("digits around a hyphen") << "##-##"
                                                << "  -  "
                                                << "00100";
        QTest::newRow("any character") << "&&&"
                                       << "   "
                                       << "000";
        // In the C++ string the mask is \#9, three characters but two positions: an input followed
        // by the literal 9.
        QTest::newRow("escaped mask character stays an input") << "\\#9"
                                                               << " 9"
                                                               << "01";
        QTest::newRow("escaped backslash is a literal") << "\\\\##"
                                                        << "\\  "
                                                        << "100";
        QTest::newRow("letters and case") << "?AUL"
                                          << "    "
                                          << "0000";
        // An empty mask has length 0, so the flag loop never runs and the empty text must still
        // count as valid.
        QTest::newRow("no mask") << ""
                                 << ""
                                 << "";
    }
    void maskPositions()
    {
        QFETCH(QString, mask);
        QFETCH(QString, buffer);
        QFETCH(QString, literals);
        CDynMaskData data;
        data.SetMask(mask);
        data.ResetBuffer();
        QCOMPARE(data.GetText(), buffer);
        QString flags;
        // Building one flag per position also checks MaskLength, since a wrong length gives a
        // string of another size.
        for (int i = 0; i < data.MaskLength(); ++i)
            flags += data.IsLiteral(i) ? QLatin1Char('1') : QLatin1Char('0');
        QCOMPARE(flags, literals);
        QVERIFY(data.IsTextValid());
    }

    // The keys of a masked designed edit: what it shows and where the caret ends.
    void typingThroughTheMask_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("caret");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("beeps"); // each character refused for want of room
        QTest::newRow("digits skip the literal") << "##-##"
                                                 << "123"
                                                 << "12-3 " << 4 << true << 0;
        // A character of the wrong kind is dropped without a beep and the caret stays put, unlike
        // one refused because the mask is full.
        QTest::newRow("letter refused at a digit") << "##-##"
                                                   << "123x"
                                                   << "12-3 " << 4 << true << 0;
        QTest::newRow("last position filled") << "##-##"
                                              << "1234"
                                              << "12-34" << 5 << true << 0;
        QTest::newRow("typing past the end refused") << "##-##"
                                                     << "12345"
                                                     << "12-34" << 5 << true << 1;
        // Inserting 9 at 0 would push the 4 off the end, so nothing changes, the caret stays at 0
        // and one beep is counted.
        QTest::newRow("insert refused when full") << "##-##"
                                                  << "1234<@0>9"
                                                  << "12-34" << 0 << true << 1;
        // The caret at 3 is just after the hyphen, so backspace steps over it and removes the 2 at
        // position 1. The 3 and 4 then move to positions 1 and 3, leaving the last one blank.
        QTest::newRow("backspace pulls the rest back") << "##-##"
                                                       << "1234<@3><BS>"
                                                       << "13-4 " << 1 << true << 0;
        // The text is 13-4 with a blank at the end, which gives room to shift. The 2 lands at 1,
        // the 3 and 4 move to 3 and 4, and the caret passes the hyphen to 3.
        QTest::newRow("insert moves the rest on") << "##-##"
                                                  << "134<@1>2"
                                                  << "12-34" << 3 << true << 0;
        QTest::newRow("upper case") << "UU##"
                                    << "ab12"
                                    << "AB12" << 4 << true << 0;
        QTest::newRow("lower case") << "LL"
                                    << "AB"
                                    << "ab" << 2 << true << 0;
        QTest::newRow("letter or digit") << "AA"
                                         << "7q"
                                         << "7q" << 2 << true << 0;
        QTest::newRow("hyphen refused at letter or digit") << "AA"
                                                           << "-"
                                                           << "  " << 0 << true << 0;
        QTest::newRow("any character") << "&&&"
                                       << "-x!"
                                       << "-x!" << 3 << true << 0;
        // The x is refused and the 5 fills position 0. The caret stays at 1, before the 9, as no
        // input position follows.
        QTest::newRow("escaped digit position") << "\\#9"
                                                << "x5"
                                                << "59" << 1 << true << 0;
        // A typed space is accepted at a digit position and moves the caret on, looking the same
        // as an unfilled position.
        QTest::newRow("space is the prompt") << "##"
                                             << " 1"
                                             << " 1" << 2 << true << 0;
        // End stops at 2, right after the last typed character, and doesn't skip the hyphen.
        QTest::newRow("end after the last typed") << "##-##"
                                                  << "12<HOME><END>"
                                                  << "12-  " << 2 << true << 0;
        QTest::newRow("home to the first input") << "-##"
                                                 << "12<HOME>"
                                                 << "-12" << 1 << true << 0;
        // Typing leaves the caret at 4. The first Left goes to 3 and the second passes the hyphen
        // at 2 to reach 1.
        QTest::newRow("left skips the literal") << "##-##"
                                                << "123<LEFT><LEFT>"
                                                << "12-3 " << 1 << true << 0;
        QTest::newRow("right skips the literal") << "##-##"
                                                 << "123<@1><RIGHT>"
                                                 << "12-3 " << 3 << true << 0;
        QTest::newRow("delete pulls the rest back") << "##-##"
                                                    << "1234<@1><DEL>"
                                                    << "13-4 " << 1 << true << 0;
        QTest::newRow("backspace takes a selection") << "##-##"
                                                     << "1234<0-2><BS>"
                                                     << "34-  " << 0 << true << 0;
        // The selection goes first, leaving 34 at the front, and then the 9 is inserted at 0 and
        // pushes the 4 past the hyphen.
        QTest::newRow("typing over a selection") << "##-##"
                                                 << "1234<0-2>9"
                                                 << "93-4 " << 1 << true << 0;
        // A character pulled back onto a position that refuses it fails the save test.
        QTest::newRow("moved letter lands on a digit") << "#?"
                                                       << "1a<@1><BS>"
                                                       << "a " << 0 << false << 0;
    }
    void typingThroughTheMask()
    {
        QFETCH(QString, mask);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(int, caret);
        QFETCH(bool, valid);
        QFETCH(int, beeps);
        // A multi-line edit goes through its mask just as a one-line edit does.
        for (const bool multiLine : {false, true}) {
            // Declared inside the loop so that each widget kind is compared with the row's beep
            // count on its own.
            int beeped = 0;
            SetPlatformBeepHook([&beeped] { ++beeped; });
            QWidget host;
            DynControlRecord record;
            CDynEdit control(record);
            QWidget* edit = dropEdit(control, &host, multiLine);
            // Confirms that the two passes really exercise different widget classes.
            QCOMPARE(qobject_cast<QPlainTextEdit*>(edit) != nullptr, multiLine);
            control.SetMask(mask);
            // The blank buffer, with its literals in place, is what the keys edit. The caret then
            // goes to 0, even where that position is a literal, as in the mask -##.
            SetWindowText(edit, control.MaskData()->GetText());
            select(edit, 0, 0);
            edit->show();
            typeInto(edit, keys);
            QCOMPARE(GetWindowText(edit), shown);
            QCOMPARE(caretOf(edit), caret);
            SetPlatformBeepHook({});
            QCOMPARE(control.MaskData()->IsTextValid(), valid);
            QCOMPARE(beeped, beeps);
        }
    }

    // Without a mask a designed edit takes any character, one-line or multi-line, typed or
    // pasted, past the 255 it holds too: the save refuses that, and nothing is cut unsaid.
    void editWithoutMaskTakesAnything_data()
    {
        QTest::addColumn<bool>("multiLine");
        QTest::newRow("one-line") << false;
        QTest::newRow("multi-line") << true;
    }
    void editWithoutMaskTakesAnything()
    {
        QFETCH(bool, multiLine);
        QWidget host;
        DynControlRecord record;
        CDynEdit control(record);
        QWidget* edit = dropEdit(control, &host, multiLine);
        QCOMPARE(ControlId(edit), 50);
        QCOMPARE(control.m_rec.type, 1);
        // QRect only carries four numbers to compare here: the last two are the right and bottom
        // values, not a size. From the drop point (40, 60), 128 and 81 mean an edit 88 wide and 21
        // high.
        QCOMPARE(QRect(control.m_rec.left, control.m_rec.top, control.m_rec.right, control.m_rec.bottom),
                 QRect(40, 60, 128, 81));
        edit->show();
        typeInto(edit, QStringLiteral("ab-1<BS>"));
        QCOMPARE(GetWindowText(edit), QStringLiteral("ab-"));
        QVERIFY(control.MaskData()->IsTextValid());

        int beeps = 0;
        SetPlatformBeepHook([&beeps] { ++beeps; });
        // Three characters are already there, so 300 more give 303, well past 255.
        QTest::keyClicks(edit, QString(300, QLatin1Char('x')));
        QCOMPARE(GetWindowText(edit).size(), 303);
        QApplication::clipboard()->setText(QStringLiteral("more"));
        // An empty selection in the middle makes the paste add its four characters without
        // replacing any, giving 307.
        select(edit, 10, 10);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        SetPlatformBeepHook({});
        QCOMPARE(GetWindowText(edit).size(), 307);
        QCOMPARE(beeps, 0);
    }
};

// The moc include below is needed because the Q_OBJECT class is defined in a .cpp file, and its
// generated meta-object code has to be compiled along with it.
PERSONNEL_TEST(DynMaskDataTest)
#include "tst_DynMaskData.moc"
