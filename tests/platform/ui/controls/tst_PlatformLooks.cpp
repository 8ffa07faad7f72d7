#include "Dialog.h"
#include "DialogBuilder.h"
#include "MDIChildWnd.h"
#include "MDIFrameWnd.h"
#include "MessageBox.h"
#include "PropertyPage.h"
#include "PropertySheet.h"
#include "Resources.h"
#include "KeepPicture.h"
#include "TestMain.h"

#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QTreeWidget>
#include <QAbstractButton>

namespace {

constexpr int kTemplate = 9002;
constexpr int kCode = 1301;  // read-only in the template
constexpr int kName = 1302;
constexpr int kNotes = 1307; // multi-line

// The colour the window shows at a point of one of its controls.
QColor shownAt(const QImage& shot, const QWidget* window, const QWidget* control, QPoint at)
{
    return shot.pixelColor(control->mapTo(window, at));
}

// Beside a group box's title on both sides, the first mark from the top is the frame's line,
// level with the title's middle; the frame's sides start there too.
void checkGroupTitle(QWidget* window, QGroupBox* box)
{
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect title = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    const QImage shot = window->grab().toImage();
    const QColor background = window->palette().color(QPalette::Window);
    auto at = [&](int x, int y) { return shownAt(shot, window, box, QPoint(x, y)); };

    // The title is drawn where the style says it is: dark strokes on the window's face.
    bool inked = false;
    for (int x = title.left(); x <= title.right() && !inked; ++x)
        for (int y = title.top(); y <= title.bottom() && !inked; ++y)
            inked = at(x, y).lightness() < 100;
    QVERIFY2(inked, qPrintable(box->title()));
    const int middle = title.center().y();
    for (const int x : {title.left() - 2, title.right() + 3}) {
        int line = 0;
        while (line < box->height() && at(x, line) == background)
            ++line;
        QVERIFY2(std::abs(line - middle) <= 1, qPrintable(QStringLiteral("%1, x %2: line at %3, title middle %4")
                                                              .arg(box->title()).arg(x).arg(line).arg(middle)));
    }
    QCOMPARE(at(0, middle - 2), background);
    QVERIFY(at(0, middle + 3) != background);
}

// Labels, edits, drop-downs, group boxes and lists of the window show its font.
void checkOneFont(QWidget* window)
{
    const QFontInfo expected(DialogFont());
    for (QWidget* w : window->findChildren<QWidget*>()) {
        const bool shown = qobject_cast<QLabel*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
                           qobject_cast<QComboBox*>(w) || qobject_cast<QGroupBox*>(w) ||
                           qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractItemView*>(w) ||
                           qobject_cast<QHeaderView*>(w) ||
                           (qobject_cast<QLineEdit*>(w) && !qobject_cast<QAbstractSpinBox*>(w->parentWidget()));
        if (!shown)
            continue;
        const QFontInfo font(w->font());
        QVERIFY2(font.family() == expected.family() && font.pixelSize() == expected.pixelSize(),
                 qPrintable(QStringLiteral("%1: %2 %3 px")
                                .arg(QString::fromLatin1(w->metaObject()->className()), font.family())
                                .arg(font.pixelSize())));
    }
}

// The columns of a child window's title bar that its caption inks: from the first to the last
// column whose colour differs from the bar's own at the caption's left edge.
std::pair<int, int> captionInk(QMdiSubWindow* frame, const QRect& caption)
{
    const QImage shot = frame->grab().toImage();
    int first = -1;
    int last = -1;
    for (int x = caption.left() + 1; x <= caption.right(); ++x)
        for (int y = caption.top(); y <= caption.bottom(); ++y)
            if (shot.pixelColor(x, y) != shot.pixelColor(caption.left(), y)) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first, last};
}

QRect captionRect(QMdiSubWindow* frame)
{
    QStyleOptionTitleBar bar;
    bar.initFrom(frame);
    bar.rect = QRect(0, 0, frame->width(), frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, frame));
    bar.titleBarFlags = frame->windowFlags();
    bar.titleBarState = frame->windowState();
    bar.text = frame->windowTitle();
    bar.subControls = QStyle::SC_All;
    return frame->style()->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarLabel, frame);
}

} // namespace

// What every template window looks like, by what it draws.
class PlatformLooksTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { CResources::Get().AddFile(QStringLiteral(":/test/test.dlg")); }

    void readOnlyEditsShowTheButtonFace_data()
    {
        QTest::addColumn<int>("control");
        QTest::addColumn<int>("makeReadOnly"); // -1 as the template says, 0 editable, 1 read-only
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("read-only in the template") << kCode << -1 << true;
        QTest::newRow("editable in the template") << kName << -1 << false;
        QTest::newRow("made read-only") << kName << 1 << true;
        QTest::newRow("made editable") << kCode << 0 << false;
        QTest::newRow("multi-line made read-only") << kNotes << 1 << true;
        QTest::newRow("multi-line editable") << kNotes << -1 << false;
    }
    void readOnlyEditsShowTheButtonFace()
    {
        QFETCH(int, control);
        QFETCH(int, makeReadOnly);
        QFETCH(bool, readOnly);
        CDialog dlg(kTemplate);
        dlg.Create();
        QWidget* edit = dlg.GetDlgItem(control);
        if (makeReadOnly >= 0) {
            if (auto* line = qobject_cast<QLineEdit*>(edit))
                line->setReadOnly(makeReadOnly);
            else
                qobject_cast<QPlainTextEdit*>(edit)->setReadOnly(makeReadOnly);
        }
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        const QImage shot = dlg.grab().toImage();
        const QColor inside = shownAt(shot, &dlg, edit, QPoint(edit->width() - 6, edit->height() / 2));
        const QColor face = dlg.palette().color(QPalette::Button);
        const QColor base = dlg.palette().color(QPalette::Base);
        QVERIFY(face != base);
        QCOMPARE(inside, readOnly ? face : base);
        KeepPicture(&dlg, QStringLiteral("read-only-edits.png"));
        dlg.EndDialog(IDCANCEL);
    }

    void readOnlyTextCanBeSelectedAndCopied()
    {
        CDialog dlg(kTemplate);
        dlg.Create();
        dlg.SetDlgItemText(kCode, QStringLiteral("EMP042"));
        auto* code = dlg.GetDlgItem<QLineEdit>(kCode);
        QTest::mouseClick(code, Qt::LeftButton, {}, QPoint(4, code->height() / 2));
        QCOMPARE(dlg.focusWidget(), code);
        QTest::keyClick(code, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(code, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("EMP042"));
        QCOMPARE(code->text(), QStringLiteral("EMP042"));
        dlg.EndDialog(IDCANCEL);
    }

    // The frame's top line runs behind the middle of the title, not below it.
    void groupTitleSitsOnItsFrame()
    {
        CDialog dlg(kTemplate);
        dlg.Create();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        checkGroupTitle(&dlg, dlg.findChild<QGroupBox*>());
        KeepPicture(&dlg, QStringLiteral("group-title.png"));
        dlg.EndDialog(IDCANCEL);
    }

    // Labels, edits, drop-downs, group titles and list rows of a window share one font.
    void oneFontInTheWindow()
    {
        CDialog dlg(kTemplate);
        dlg.Create();
        auto* list = dlg.findChild<QTreeWidget*>();
        list->setColumnCount(1);
        list->addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("Row")}));
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        checkOneFont(&dlg);
        const QModelIndex row = list->model()->index(0, 0);
        const QFontInfo rowFont(list->model()->data(row, Qt::FontRole).value<QFont>().resolve(list->font()));
        QCOMPARE(rowFont.pixelSize(), QFontInfo(DialogFont()).pixelSize());
        dlg.EndDialog(IDCANCEL);
    }

    // The program's own System Parameters pages, as the platform draws them.
    void systemParametersPages()
    {
        CPropertySheet sheet(QStringLiteral("System Parameters"));
        for (const int page : {367, 508, 419, 420})
            sheet.AddPage(new CPropertyPage(page));
        sheet.Create();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        for (const int page : {1, 0}) {
            QVERIFY(sheet.SetActivePage(page));
            QTest::qWait(10);
            checkOneFont(sheet.GetActivePage());
            for (QGroupBox* box : sheet.GetActivePage()->findChildren<QGroupBox*>())
                checkGroupTitle(&sheet, box);
        }
        KeepPicture(&sheet, QStringLiteral("system-parameters.png"));
        sheet.EndDialog(IDCANCEL);
    }

    // A child window's caption shows whole as long as the title bar has room for it.
    void captionIsNotCutWhileThereIsRoom()
    {
        CMDIFrameWnd main;
        main.resize(900, 400);
        auto* frame = new CMDIChildWnd;
        frame->Create(&main, nullptr);
        frame->SetWindowText(QStringLiteral("Employee Maintenance - Select Employee"));
        main.show();
        frame->ActivateFrame();
        frame->resize(800, 120);
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        const auto [wideFirst, wideLast] = captionInk(frame, captionRect(frame));
        QVERIFY(wideFirst > 0);
        const int inkWidth = wideLast - wideFirst + 1;

        // Narrowed until the caption's place is only a little wider than the caption.
        const QRect wide = captionRect(frame);
        frame->resize(frame->width() - (wide.width() - (wideLast - wide.left() + 4)), frame->height());
        QTest::qWait(20);
        const QRect narrow = captionRect(frame);
        QVERIFY(narrow.right() > wideLast - wide.left() + narrow.left());
        const auto [first, last] = captionInk(frame, narrow);
        QCOMPARE(last - first + 1, inkWidth);
        KeepPicture(frame, QStringLiteral("child-caption.png"));
        frame->DestroyWindow();
    }
};

PERSONNEL_TEST(PlatformLooksTest)
#include "tst_PlatformLooks.moc"
