#include "Control.h"
#include "EmpPage1.h"
#include "HistoryPage.h"
#include "KeepPicture.h"
#include "MDIChildWnd.h"
#include "PersonalFixture.h"
#include "TestMain.h"

#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>

namespace {

// The text as it shows, without its mnemonic marks.
QString shownText(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    return text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

} // namespace

// The Main page of a demo employee as it draws itself: every label and button shows its
// whole text, fields do not overlap, and everything lies inside its group box.
class PersonalLooksTest : public QObject
{
    Q_OBJECT

    PersonalWindow w;

private slots:
    void init() { w.start(); }
    void cleanup() { w.stop(); }

    void mainPageOfADemoEmployee()
    {
        CEmpView* view = w.open(2);
        QVERIFY(view);
        auto* page = PersonalWindow::show<CEmpPage1>(view, EmpPage::Main);
        QVERIFY(page);
        QWidget* window = view->GetParentFrame();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        KeepPicture(window, QStringLiteral("main-page.png"));

        std::vector<QWidget*> fields;
        for (QWidget* child : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->isHidden() || ControlId(child) == 0)
                continue;
            QString text;
            if (auto* label = qobject_cast<QLabel*>(child))
                text = shownText(label->text());
            else if (auto* button = qobject_cast<QAbstractButton*>(child))
                text = shownText(button->text());
            const int room = qobject_cast<QAbstractButton*>(child) && !qobject_cast<QPushButton*>(child)
                                 ? child->width() - 20 // the box or circle before the text
                                 : child->contentsRect().width();
            QVERIFY2(child->fontMetrics().horizontalAdvance(text) <= room,
                     qPrintable(QStringLiteral("%1 \"%2\" is cut").arg(ControlId(child)).arg(text)));
            if (!qobject_cast<QGroupBox*>(child))
                fields.push_back(child);
        }
        for (size_t i = 0; i < fields.size(); ++i)
            for (size_t j = i + 1; j < fields.size(); ++j)
                QVERIFY2(!fields[i]->geometry().intersects(fields[j]->geometry()),
                         qPrintable(QStringLiteral("%1 overlaps %2")
                                        .arg(ControlId(fields[i]))
                                        .arg(ControlId(fields[j]))));
        const QRect left = page->GetDlgItem(CEmpPage1::IDC_LEFT_GROUP)->geometry();
        const QRect right = page->GetDlgItem(CEmpPage1::IDC_RIGHT_GROUP)->geometry();
        for (QWidget* field : fields)
            QVERIFY2(left.contains(field->geometry()) || right.contains(field->geometry()),
                     qPrintable(QString::number(ControlId(field))));
        QVERIFY(page->geometry().width() >= right.right());
    }

    // The record window maximised in the program's window: more of its tabs show than in
    // the window's first size, and a history page's list fills the room.
    void maximisedRecordWindow()
    {
        // The whole screen, also on a display without a window manager to maximise it.
        w.frame->setGeometry(w.frame->screen()->availableGeometry());
        w.frame->showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(w.frame.get()));
        CEmpView* view = w.open(2);
        QVERIFY(view);
        QMdiSubWindow* child = view->GetParentFrame();
        auto* bar = view->GetSheet()->findChild<QTabBar*>();
        QVERIFY(bar);
        const auto shownTabs = [bar] {
            int shown = 0;
            for (int i = 0; i < bar->count(); ++i)
                shown += bar->rect().contains(bar->tabRect(i)) ? 1 : 0;
            return shown;
        };
        QCoreApplication::processEvents();
        const int restoredTabs = shownTabs();
        auto* jobs = dynamic_cast<CHistoryPage*>(view->GetPage(EmpPage::JobHistory));
        QVERIFY(jobs);
        QVERIFY(view->GetSheet()->SetActivePage(jobs));
        const QSize restoredList = jobs->List()->size();
        child->showMaximized();
        QCoreApplication::processEvents();
        QVERIFY(child->isMaximized());
        QVERIFY2(shownTabs() > restoredTabs, qPrintable(QStringLiteral("%1, %2").arg(shownTabs()).arg(restoredTabs)));
        QVERIFY(jobs->List()->width() > restoredList.width());
        QVERIFY(jobs->List()->height() > restoredList.height());
        KeepPicture(w.frame.get(), QStringLiteral("record-maximised.png"));
    }
};

PERSONNEL_TEST(PersonalLooksTest)
#include "tst_PersonalLooks.moc"
