#include "WorkPagesFixture.h"

#include "KeepPicture.h"
#include "MDIChildWnd.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <QRegularExpression>

// The Work page of a demo employee as it draws itself: every label shows its whole text,
// the fields of each column start at one edge, and the window is as wide as its pages.
// scripts/screenshots keeps the picture.
class WorkPageLooksTest : public QObject, public WorkPagesFixture
{
    Q_OBJECT

private slots:
    void init() { setUp(12); }
    void cleanup() { tearDown(); }

    void workPageOfDemoEmployee()
    {
        const long empid = text(QStringLiteral("SELECT MIN([empid]) FROM [e-jobs] WHERE [dateto] IS NULL")).toLong();
        QVERIFY(empid > 0);
        frame->resize(900, 620);
        CEmpView* view = open(empid);
        QVERIFY(view);
        auto* work = show<CEmpPage4>(view, EmpPage::Work);
        QVERIFY(work);
        QMdiSubWindow* child = view->GetParentFrame();
        QVERIFY(child);
        QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
        QTest::qWait(50);
        KeepPicture(child, QStringLiteral("work-page.png"));
        // The window keeps the width of its pages however many tabs it has: the tabs scroll.
        QVERIFY2(child->width() < work->width() + 80, qPrintable(QString::number(child->width())));

        for (QLabel* label : work->findChildren<QLabel*>()) {
            if (label->isHidden() || label->text().isEmpty())
                continue;
            const QString shown = label->text().remove(QRegularExpression(QStringLiteral("&(?!&)")));
            QVERIFY2(label->fontMetrics().horizontalAdvance(shown) <= label->contentsRect().width(),
                     qPrintable(QStringLiteral("%1: %2 > %3").arg(shown).arg(label->fontMetrics().horizontalAdvance(shown)).arg(label->contentsRect().width())));
        }
        // The fields of each group start at one x.
        for (auto column : {std::vector<int>{CEmpPage4::IDC_DATE_EMPLOYED, CEmpPage4::IDC_END_DATE,
                                             CEmpPage4::IDC_EMPLOY_TYPE, CEmpPage4::IDC_HOLIDAYS,
                                             CEmpPage4::IDC_EXTENSION, CEmpPage4::IDC_EMAIL, CEmpPage4::IDC_REPORTS_TO},
                            std::vector<int>{CEmpPage4::IDC_DEPT, CEmpPage4::IDC_LOC, CEmpPage4::IDC_SEC_LEVEL,
                                             CEmpPage4::IDC_POST, CEmpPage4::IDC_PAY, CEmpPage4::IDC_BAND,
                                             CEmpPage4::IDC_SHIFT, CEmpPage4::IDC_HOURS}})
            for (int id : column)
                QCOMPARE(work->GetDlgItem(id)->x(), work->GetDlgItem(column.front())->x());
        // Shown for a demo employee: his post and his length of service.
        QVERIFY(!work->GetDlgItemText(CEmpPage4::IDC_POST).isEmpty());
        QVERIFY(work->GetDlgItemText(CEmpPage4::IDC_SERVICE).contains(QStringLiteral("year")));
    }
};

PERSONNEL_TEST(WorkPageLooksTest)
#include "tst_WorkPageLooks.moc"
