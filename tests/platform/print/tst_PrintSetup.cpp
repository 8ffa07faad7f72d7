#include "ApplicationPrinter.h"
#include "CommonDialogs.h"
#include "DC.h"
#include "Font.h"
#include "MessageBox.h"
#include "PrintInfo.h"
#include "Printable.h"
#include "TestMain.h"

#include <QApplication>
#include <QDialogButtonBox>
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

QString pdfinfo(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {path});
    process.waitForFinished(30000);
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
