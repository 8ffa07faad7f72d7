#include "ApplicationPrinter.h"
#include "CommonDialogs.h"
#include "DC.h"
#include "Font.h"
#include "MessageBox.h"
#include "PrintInfo.h"
#include "Printable.h"
#include "TestMain.h"
#include "TestWait.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Pages of text down the printable area: as many as the paper's length makes them.
class TextDown : public CPrintable
{
public:
    int lines = 60;
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override
    {
        pDC->SetMapMode(MM_HIENGLISH);
        pInfo->m_bContinuePrinting = int(pInfo->m_nCurPage) <= pages;
    }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        const int perPage = std::max(1, int(-pInfo->m_rectDraw.Height() / 250));
        pages = (lines + perPage - 1) / perPage;
        pInfo->SetMaxPage(pages);
        pDC->SelectObject(&font);
        for (int i = 0; i < perPage; ++i)
            pDC->TextOut(0, -250 * i,
                         QStringLiteral("Line%1").arg((pInfo->m_nCurPage - 1) * perPage + i + 1));
    }
    int pages = 1;
    CFont font;
    TextDown() { font.CreateFont(-200, FW_NORMAL, false, false, QStringLiteral("Arial")); }
};

// The left and top of the first word printed, in points from the paper's corner.
QPointF firstWordAt(const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                                QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
    process.waitForFinished(TestWait::kBoundMs);
    const QRegularExpressionMatch word =
        QRegularExpression(QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)")re"))
            .match(QString::fromUtf8(process.readAllStandardOutput()));
    return word.hasMatch() ? QPointF(word.captured(1).toDouble(), word.captured(2).toDouble()) : QPointF(-1, -1);
}

// Types into a spin box of Qt's page set-up as the user does: its text replaced, key by key.
void typeInto(QWidget& pageSetup, const char* box, double value)
{
    auto* spin = pageSetup.findChild<QDoubleSpinBox*>(QLatin1String(box));
    QVERIFY2(spin, box);
    spin->selectAll();
    QTest::keyClicks(spin, QString::number(value));
    QTest::keyClick(spin, Qt::Key_Tab);
}

QString pdfinfo(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {path});
    process.waitForFinished(TestWait::kBoundMs);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

// The page chosen in File, Print Setup is the page the print dialog prints, on paper of a
// standard size or of the user's own, whether the dialog's Properties were opened or not; and
// Print Setup opened again keeps it.
class PrintSetupTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Presses OK in the dialog of that class that is about to open, once it shows.
    template <class Dialog> static void acceptNext(const std::function<void(Dialog*)>& before = {})
    {
        QTimer::singleShot(0, [before] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            if (before)
                before(dialog);
            dialog->template findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
    }

private slots:
    void cleanup()
    {
        ApplicationPrinter().setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                                       QMarginsF(6.35, 6.35, 6.35, 6.35),
                                                       QPageLayout::Millimeter));
    }

    // A paper chosen in Print Setup, a named one or one of the user's own size typed there,
    // keeps the margins set up unless the user types others: the first line printed starts
    // that far in from the paper's edges.
    void theMarginsSetUpStayWithThePaper_data()
    {
        QTest::addColumn<QSizeF>("own"); // millimetres typed; empty: A5 chosen from the list
        QTest::addColumn<double>("typed"); // millimetres typed in every margin box; 0: none
        QTest::addColumn<double>("margin");
        QTest::newRow("A5 chosen") << QSizeF() << 0.0 << 6.35;
        QTest::newRow("130 x 200 mm typed") << QSizeF(130, 200) << 0.0 << 6.35;
        QTest::newRow("210 x 95 mm typed") << QSizeF(210, 95) << 0.0 << 6.35;
        QTest::newRow("130 x 200 mm and 12 mm margins typed") << QSizeF(130, 200) << 12.0 << 12.0;
    }
    void theMarginsSetUpStayWithThePaper()
    {
        QFETCH(QSizeF, own);
        QFETCH(double, typed);
        QFETCH(double, margin);
        QPrinter& printer = ApplicationPrinter();
        // What the margin boxes show when OK is pressed: the margins the paper gets.
        QStringList shown;
        acceptNext<QPageSetupDialog>([own, typed, &shown](QPageSetupDialog* dialog) {
            auto* sizes = dialog->findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
            auto* units = dialog->findChild<QComboBox*>(QStringLiteral("unitCombo"));
            QVERIFY(sizes && units);
            units->setCurrentIndex(units->findData(QVariant::fromValue(QPageLayout::Millimeter)));
            if (own.isEmpty()) {
                sizes->setCurrentIndex(sizes->findData(QVariant::fromValue(QPageSize(QPageSize::A5))));
            } else {
                for (int i = 0; i < sizes->count(); ++i)
                    if (!sizes->itemData(i).isValid())
                        sizes->setCurrentIndex(i);
                typeInto(*dialog, "pageWidth", own.width());
                typeInto(*dialog, "pageHeight", own.height());
            }
            if (typed > 0)
                for (const char* box : {"topMargin", "bottomMargin", "leftMargin", "rightMargin"})
                    typeInto(*dialog, box, typed);
            for (const char* box : {"topMargin", "bottomMargin", "leftMargin", "rightMargin"})
                shown << QString::number(dialog->findChild<QDoubleSpinBox*>(QLatin1String(box))->value(), 'f', 2);
        });
        QCOMPARE(PageSetupDialog(printer, nullptr), int(IDOK));
        const QSizeF paper = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
        if (!own.isEmpty())
            QVERIFY2(std::abs(paper.width() - own.width()) < 0.5 && std::abs(paper.height() - own.height()) < 0.5,
                     qPrintable(QStringLiteral("%1 x %2 mm set up").arg(paper.width()).arg(paper.height())));
        const QMarginsF set = printer.pageLayout().margins(QPageLayout::Millimeter);
        QVERIFY2(std::abs(set.left() - margin) < 0.1 && std::abs(set.top() - margin) < 0.1 &&
                     std::abs(set.right() - margin) < 0.1 && std::abs(set.bottom() - margin) < 0.1,
                 qPrintable(QStringLiteral("margins set up: %1, %2, %3, %4 mm")
                                .arg(set.left())
                                .arg(set.top())
                                .arg(set.right())
                                .arg(set.bottom())));
        QCOMPARE(shown, QStringList(4, QString::number(margin, 'f', 2)));

        const QString pdf =
            m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".pdf"));
        acceptNext<QPrintDialog>(
            [pdf](QPrintDialog* dialog) { dialog->findChild<QLineEdit*>(QStringLiteral("filename"))->setText(pdf); });
        TextDown document;
        document.DoFilePrint(nullptr);
        const QPointF at = firstWordAt(pdf);
        const double points = margin * 72 / 25.4;
        QVERIFY2(std::abs(at.x() - points) < 1 && at.y() >= points - 1 && at.y() < points + 6,
                 qPrintable(QStringLiteral("the first line printed at %1, %2 pt; the margins are %3 pt")
                                .arg(at.x())
                                .arg(at.y())
                                .arg(points)));
    }

    void thePageSetUpIsThePagePrinted_data()
    {
        QTest::addColumn<QPageSize>("paper");
        QTest::addColumn<QPageLayout::Orientation>("orientation");
        // Properties opened in the print dialog and closed with OK.
        QTest::addColumn<bool>("properties");
        const QPageSize own(QSizeF(210, 95), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
        QTest::newRow("210 x 95 mm") << own << QPageLayout::Portrait << false;
        QTest::newRow("210 x 95 mm, properties opened") << own << QPageLayout::Portrait << true;
        QTest::newRow("A5") << QPageSize(QPageSize::A5) << QPageLayout::Portrait << false;
        QTest::newRow("letter across, properties opened")
            << QPageSize(QPageSize::Letter) << QPageLayout::Landscape << true;
    }
    void thePageSetUpIsThePagePrinted()
    {
        QFETCH(QPageSize, paper);
        QFETCH(QPageLayout::Orientation, orientation);
        QFETCH(bool, properties);
        QPrinter& printer = ApplicationPrinter();
        printer.setPageSize(paper);
        printer.setPageOrientation(orientation);
        const QPageLayout page = printer.pageLayout();
        const QSizeF points = page.fullRectPoints().size();

        // Print Setup opened again and closed with OK.
        acceptNext<QPageSetupDialog>();
        QCOMPARE(PageSetupDialog(printer, nullptr), int(IDOK));
        QCOMPARE(printer.pageLayout().fullRectPoints().size(), points);

        // Printed to a file through Qt's print dialog.
        const QString pdf =
            m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".pdf"));
        acceptNext<QPrintDialog>([pdf, properties](QPrintDialog* dialog) {
            if (properties) {
                acceptNext<QDialog>();
                dialog->findChild<QPushButton*>(QStringLiteral("properties"))->click();
            }
            dialog->findChild<QLineEdit*>(QStringLiteral("filename"))->setText(pdf);
        });
        TextDown document;
        document.DoFilePrint(nullptr);
        const QString info = pdfinfo(pdf);
        const QRegularExpressionMatch size =
            QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(info);
        QVERIFY2(size.hasMatch(), qPrintable(info));
        QVERIFY2(std::abs(size.captured(1).toDouble() - points.width()) < 1 &&
                     std::abs(size.captured(2).toDouble() - points.height()) < 1,
                 qPrintable(QStringLiteral("%1 x %2 points set up, printed: %3")
                                .arg(points.width())
                                .arg(points.height())
                                .arg(size.captured(0))));
        // As many pages as the page set up holds the lines in.
        const int perPage = int(page.paintRect(QPageLayout::Inch).height() * 1000 / 250);
        const int pages = (document.lines + perPage - 1) / perPage;
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages))),
                 qPrintable(info));
    }
};

PERSONNEL_TEST(PrintSetupTest)
#include "tst_PrintSetup.moc"
