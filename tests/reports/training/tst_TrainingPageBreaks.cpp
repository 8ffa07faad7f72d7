#include "RepCourseBooking.h"
#include "RepCourseDelegates.h"
#include "RepCourseDiary.h"
#include "RepTrainingCostDetail.h"
#include "RepTrainingDetails.h"
#include "RepTrainingNeeds.h"
#include "ReportCompany.h"
#include "TestMain.h"
#include "TrainingReportCourses.h"

#include <QTest>
#include <functional>

namespace {

using Opener = std::function<std::unique_ptr<CReportView>(ReportCompany&)>;

template <class View> Opener opener(const char* caption)
{
    return [caption](ReportCompany& f) -> std::unique_ptr<CReportView> {
        return f.open<View>(QString::fromLatin1(caption));
    };
}

} // namespace

Q_DECLARE_METATYPE(Opener)

// The training reports whose pages break as they fill, written for the fixture's places on a
// short page, so that each breaks at least twice: every page drawn must read cleanly, the
// rows and blocks after each break included.
class TrainingPageBreaksTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportCompany> f;

private slots:
    void initTestCase()
    {
        f = std::make_unique<ReportCompany>();
        AddTrainingReportCourses(*f);
    }
    void cleanupTestCase() { f.reset(); }

    void breaksCleanly_data()
    {
        QTest::addColumn<Opener>("open");
        // The paper's length: room for the page head, a restart block and a few rows.
        QTest::addColumn<double>("millimetres");
        QTest::newRow("training details") << opener<CRepTrainingDetails>("Training Details Report") << 75.0;
        QTest::newRow("training needs") << opener<CRepTrainingNeeds>("Training Needs Report") << 58.0;
        QTest::newRow("training cost detail") << opener<CRepTrainingCostDetail>("Training Cost Detail Report") << 75.0;
        QTest::newRow("course delegates") << opener<CRepCourseDelegates>("Course Delegates Report") << 75.0;
        QTest::newRow("course diary") << opener<CRepCourseDiary>("Course Diary") << 58.0;
        QTest::newRow("course booking") << opener<CRepCourseBooking>("Course Booking Report") << 58.0;
    }
    void breaksCleanly()
    {
        QFETCH(Opener, open);
        QFETCH(double, millimetres);
        const std::unique_ptr<CReportView> view = open(*f);
        view->show();
        f->messages.clear();
        QVERIFY(view->UpdateData(true));
        const int pages = PrintedPagesOnPaper(*view, millimetres);
        QVERIFY2(pages >= 3, qPrintable(QStringLiteral("%1 pages").arg(pages)));
    }
};

PERSONNEL_TEST(TrainingPageBreaksTest)
#include "tst_TrainingPageBreaks.moc"
