#include "Beep.h"
#include "ControlFactory.h"
#include "TestMain.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

// What a template's line edit does for the user's hands: it beeps at its limit rather than
// dropping characters silently, and shows a text the program sets from its start.
class LineEditHabitsTest : public QObject
{
    Q_OBJECT

    int m_beeps = 0;

private slots:
    void init()
    {
        m_beeps = 0;
        SetPlatformBeepHook([this] { ++m_beeps; });
    }
    void cleanup() { SetPlatformBeepHook({}); }

    // A limit of 10 on an edit holding "abcdef" with the caret at its end.
    void limitedEditBeepsOnOverflow_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("paste"); // 0 typed, 1 Ctrl+V, 2 the context menu's Paste
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("beeps");
        QTest::addColumn<QString>("selected");
        QTest::newRow("typing within the limit is silent") << "ghij" << 0 << "abcdefghij" << 0 << "";
        QTest::newRow("each character refused beeps") << "ghijkl" << 0 << "abcdefghij" << 2 << "";
        QTest::newRow("a paste that fits is silent") << "ghij" << 1 << "abcdefghij" << 0 << "";
        QTest::newRow("a paste that is cut beeps once and shows the cut")
            << "ghijklmn" << 1 << "abcdefghij" << 1 << "ghij";
        QTest::newRow("a menu paste that fits is silent") << "ghij" << 2 << "abcdefghij" << 0 << "";
        QTest::newRow("a menu paste that is cut beeps once") << "ghijklmn" << 2 << "abcdefghij" << 1 << "";
    }
    void limitedEditBeepsOnOverflow()
    {
        QFETCH(QString, typed);
        QFETCH(int, paste);
        QFETCH(QString, shown);
        QFETCH(int, beeps);
        QFETCH(QString, selected);
        QWidget host;
        auto* edit = qobject_cast<QLineEdit*>(CreateControl(QStringLiteral("Edit"), &host));
        QVERIFY(edit);
        edit->setMaxLength(10);
        edit->setText(QStringLiteral("abcdef"));
        edit->end(false);
        if (paste == 1) {
            QGuiApplication::clipboard()->setText(typed);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        } else if (paste == 2) {
            QGuiApplication::clipboard()->setText(typed);
            edit->paste(); // what the context menu's Paste and the middle button run
        } else {
            QTest::keyClicks(edit, typed);
        }
        QCOMPARE(edit->text(), shown);
        QCOMPARE(m_beeps, beeps);
        QCOMPARE(edit->selectedText(), selected);
        QCOMPARE(edit->maxLength(), 10);
        if (!selected.isEmpty())
            QCOMPARE(edit->cursorPosition(), 10);
    }

    void textSetByTheProgramShowsItsStart()
    {
        QWidget host;
        auto* edit = qobject_cast<QLineEdit*>(CreateControl(QStringLiteral("Edit"), &host));
        QVERIFY(edit);
        edit->setGeometry(0, 0, 60, 20);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        const QString address = QStringLiteral("margaret.elizabeth.cooper@example.net");
        edit->setText(address);
        QCOMPARE(edit->cursorPosition(), 0);
        // The caret, and so the view, is at the start of the box.
        QVERIFY(edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() < edit->width() / 2);
        // What the user types keeps the caret after it.
        edit->setFocus();
        edit->end(false);
        QTest::keyClicks(edit, QStringLiteral(".uk"));
        QCOMPARE(edit->text(), address + QStringLiteral(".uk"));
        QCOMPARE(edit->cursorPosition(), int(address.size()) + 3);
        QCOMPARE(m_beeps, 0);
    }
};

PERSONNEL_TEST(LineEditHabitsTest)
#include "tst_LineEditHabits.moc"
