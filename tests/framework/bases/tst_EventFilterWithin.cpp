#include "EventFilterWithin.h"
#include "TestMain.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Counts the key presses it is shown, by the widget they were meant for.
class KeyCounter : public QObject
{
public:
    QList<QObject*> seen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            seen << watched;
        return false;
    }
};

} // namespace

// A window's key filter sees the keys typed inside the window, also into widgets added after
// it was put on, and none typed into another window.
class EventFilterWithinTest : public QObject
{
    Q_OBJECT

private slots:
    void keysOfTheWindowOnly()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* early = new QLineEdit(&window);
        layout->addWidget(early);
        KeyCounter counter;
        InstallEventFilterWithin(&window, &counter);
        auto* group = new QWidget(&window);
        auto* late = new QLineEdit(group); // inside a widget added later
        layout->addWidget(group);
        QWidget other;
        auto* elsewhere = new QLineEdit(&other);

        QTest::keyClick(early, Qt::Key_A);
        QTest::keyClick(late, Qt::Key_B);
        QTest::keyClick(elsewhere, Qt::Key_C);
        QCOMPARE(counter.seen, (QList<QObject*>{early, late}));
        QCOMPARE(late->text(), QStringLiteral("b"));
    }
};

PERSONNEL_TEST(EventFilterWithinTest)
#include "tst_EventFilterWithin.moc"
