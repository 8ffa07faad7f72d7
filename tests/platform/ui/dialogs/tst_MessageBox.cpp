/*
 * Runs AfxMessageBox under a long application title and compares the width of the box with that of
 * its title. The call blocks until the box closes, so a timer set beforehand reads the box from
 * inside its event loop and clicks the default button.
 */
#include "MessageBox.h"
#include "TestMain.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

// The real message box as the user sees it: the title is never cut, however short the
// message.
class MessageBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void boxIsAtLeastAsWideAsItsTitle_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<unsigned>("type");
        QTest::addColumn<int>("answer");
        QTest::newRow("short message") << "Saved." << unsigned(MB_OK) << int(IDOK);
        QTest::newRow("short question with an icon") << "Delete?" << unsigned(MB_YESNO | MB_ICONQUESTION) << int(IDYES);
        QTest::newRow("long message")
            << QStringLiteral("No more employees are permitted for this post. ").repeated(3) << unsigned(MB_OK)
            << int(IDOK);
    }
    void boxIsAtLeastAsWideAsItsTitle()
    {
        QFETCH(QString, text);
        QFETCH(unsigned, type);
        QFETCH(int, answer);
        const QString saved = QApplication::applicationDisplayName();
        const QString title = QStringLiteral("Personnel Records and Training Administration");
        QApplication::setApplicationDisplayName(title);
        // With no hook set the call has to open a real QMessageBox, which the timer looks for.
        SetMessageBoxHook({});
        int width = 0;
        QString shownTitle;
        QString shownText;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // If no box is active the width stays 0 and the texts empty, so the test fails at its
            // first comparison instead of using a null pointer.
            if (!box)
                return;
            width = box->width();
            shownTitle = box->windowTitle();
            shownText = box->text();
            box->defaultButton()->click();
        });
        const int pressed = AfxMessageBox(text, type);
        // Restored ahead of the checks, because a failing QCOMPARE returns at once and would leave
        // the long name set.
        QApplication::setApplicationDisplayName(saved);
        QCOMPARE(shownText, text);
        QVERIFY(shownTitle.startsWith(title));
        QCOMPARE(pressed, answer);
        // Measures the title as shown, which may be longer than the name set above.
        const int titleWidth = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(shownTitle);
        QVERIFY2(width > titleWidth, qPrintable(QStringLiteral("%1 <= %2").arg(width).arg(titleWidth)));
    }
};

PERSONNEL_TEST(MessageBoxTest)
#include "tst_MessageBox.moc"
