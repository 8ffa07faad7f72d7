/*
 * Shows three kinds of window filled with known data, grabs each as an image and tests single
 * pixels and fonts rather than stored pictures. Each test waits until its window is exposed before
 * grabbing it, and also hands the window to KeepPicture under a file name. The list and dialog
 * tests share checkOneFont(), while the calendar test looks only at its day cells. The dialog
 * resources and control classes are registered once, before the first window is built.
 */
#include "CalendarDlg.h"
#include "ChildFrame.h"
#include "DeptList.h"
#include "DialogBuilder.h"
#include "DocTemplate.h"
#include "FrameworkControls.h"
#include "MDIFrameWnd.h"
#include "MaskedEdit.h"
#include "Resources.h"
#include "KeepPicture.h"
#include "TestMain.h"

#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>

namespace {

// Every label, edit, button and list of the window shows the window's font.
void checkOneFont(QWidget* window)
{
    // QFontInfo describes the font really used after matching, so two differently specified fonts
    // still compare equal if they resolve to the same family and pixel size.
    const QFontInfo expected(DialogFont());
    // The search goes through all levels of children, but the window itself is not among them.
    // Widgets of other kinds, such as plain containers, are skipped below.
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!qobject_cast<QLabel*>(w) && !qobject_cast<QLineEdit*>(w) && !qobject_cast<QAbstractButton*>(w) &&
            !qobject_cast<QAbstractItemView*>(w) && !qobject_cast<QHeaderView*>(w))
            continue;
        if (qobject_cast<QLineEdit*>(w) && qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
            continue; // the hidden number field of an up-down control
        const QFontInfo shown(w->font());
        QVERIFY2(shown.family() == expected.family() && shown.pixelSize() == expected.pixelSize(),
                 qPrintable(QStringLiteral("%1 shows %2 at %3 px").arg(QString::fromLatin1(w->metaObject()->className()),
                                                                      shown.family()).arg(shown.pixelSize())));
    }
}

} // namespace

// The list window, a record dialog and the calendar as they draw themselves.
class ScreenLooksTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        RegisterFrameworkControls();
        CResources::Get().AddFile(QStringLiteral(":/test/bases.dlg"));
    }

    void listWindowRowsFitTheirText()
    {
        QStringList codes;
        const char* names[] = {"Accounts",   "Administration", "Catering",        "Cleaning",   "Customer Service",
                               "Despatch",   "Distribution",   "Estates",         "Facilities", "Finance",
                               "Legal",      "Logistics",      "Maintenance",     "Marketing",  "Payroll",
                               "Production", "Purchasing",     "Quality",         "Reception",  "Research",
                               "Security",   "Stores",         "Human Resources", "Training",   "Transport"};
        // Codes are the names in capitals, without spaces and cut to ten characters: "Customer
        // Service" becomes CUSTOMERSE and "Human Resources" becomes HUMANRESOU. They must stay
        // distinct, since the update below finds each row by its code. Order is kept, so names[i]
        // belongs to codes.at(i).
        for (const char* name : names)
            codes << QString::fromLatin1(name).toUpper().remove(QLatin1Char(' ')).left(10);
        DeptFixture fx(codes);
        for (int i = 0; i < codes.size(); ++i)
            fx.Execute(QStringLiteral("UPDATE [v-dept] SET [DeptDesc] = '%1' WHERE [DeptCode] = '%2'")
                           .arg(QString::fromLatin1(names[i]), codes.at(i)));

        CMDIFrameWnd main;
        main.resize(760, 460);
        main.show();
        auto* lists = new CMultiDocTemplate(128, Factory<CDocument>(), Factory<CChildFrame>(), Factory<DeptList>());
        fx.app->AddDocTemplate(lists);
        lists->OpenDocumentFile();
        auto* view = static_cast<DeptList*>(main.MDIGetActive()->GetActiveView());
        CTypedListCtrl* list = view->m_list;
        // A row in the middle, so that there are unselected rows directly above and below for the
        // pixel test.
        list->SelectRow(3);
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        KeepPicture(&main, QStringLiteral("list-window.png"));

        checkOneFont(view);
        const int textHeight = QFontMetrics(list->font()).height();
        const QRect row = list->visualItemRect(list->topLevelItem(3));
        // Asks for at least four pixels beyond the font height, so a 15 pixel font needs a row of
        // 19 or more.
        QVERIFY2(row.height() >= textHeight + 4,
                 qPrintable(QStringLiteral("row %1 px for text of %2 px").arg(row.height()).arg(textHeight)));
        // The selected row is painted as high as the row, around its whole text.
        const QImage shot = list->viewport()->grab().toImage();
        // Reads one column, two pixels in from the row's right edge. The pixel just below the row
        // gives the unselected colour and the one just above must match it, while every pixel from
        // top to bottom must differ. A highlight that is too short, or spills over the row, fails.
        // Both the rectangle and the image use viewport coordinates.
        const int x = row.right() - 2;
        const QColor unselected = shot.pixelColor(x, row.bottom() + 1);
        QCOMPARE(shot.pixelColor(x, row.top() - 1), unselected);
        for (int y = row.top(); y <= row.bottom(); ++y)
            QVERIFY(shot.pixelColor(x, y) != unselected);
        // main was declared after fx and is destroyed before it, so the documents are closed here
        // while their window still exists.
        fx.app->CloseAllDocuments(true);
    }

    // A record opened for update shows its locked key on the button face, beside editable
    // fields on the window's base.
    void recordDialogShowsItsLockedKeyReadOnly()
    {
        DeptFixture fx({QStringLiteral("SALES")});
        DeptSet set;
        QVERIFY(OpenSet(QStringLiteral("[v-dept] WHERE [DeptCode] = 'SALES'"), &set));
        DeptDlg dlg;
        dlg.m_pSet = &set;
        dlg.m_strMode = QStringLiteral("UPDATE");
        dlg.Create();
        dlg.SetDlgItemText(DeptDlg::kStarted, QStringLiteral("05/03/1999"));
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        KeepPicture(&dlg, QStringLiteral("record-dialog.png"));

        checkOneFont(&dlg);
        const QImage shot = dlg.grab().toImage();
        // Samples a point five pixels in from the edit's right edge at half its height, away from
        // short left-aligned text. mapTo() converts it to dialog coordinates, which the grabbed
        // image uses.
        auto background = [&](int id) {
            QWidget* edit = dlg.GetDlgItem(id);
            return shot.pixelColor(edit->mapTo(&dlg, QPoint(edit->width() - 5, edit->height() / 2)));
        };
        // The expected colours come from the dialog's own palette, so the test does not depend on
        // fixed colour values.
        QCOMPARE(background(DeptDlg::kCode), dlg.palette().color(QPalette::Button));
        QCOMPARE(background(DeptDlg::kDesc), dlg.palette().color(QPalette::Base));
        dlg.EndDialog(IDCANCEL);
    }

    void calendarPaintsTheChosenDay()
    {
        CMaskedEdit field;
        field.SetMask(CMaskedEdit::kDateMask);
        // The year 2000 is divisible by 400 and so a leap year, which makes 29 February a real day
        // that the calendar must be able to select.
        field.SetData(QStringLiteral("29/02/2000"));
        CCalendarDlg calendar;
        // The field is declared before the calendar and therefore outlives it.
        calendar.SetTargetEdit(&field, true);
        calendar.Create();
        QVERIFY(QTest::qWaitForWindowExposed(&calendar));
        KeepPicture(&calendar, QStringLiteral("calendar.png"));

        const QImage shot = calendar.grab().toImage();
        const int chosen = calendar.GetSelectedCell();
        QCOMPARE(calendar.GetDayCellText(chosen), QStringLiteral("29"));
        const QRect cell = calendar.GetDayCellRect(chosen);
        const QColor grey(128, 128, 128);
        QCOMPARE(shot.pixelColor(cell.topLeft() + QPoint(3, 3)), grey);
        // The cell before the chosen one is sampled at the same offset and must not be grey, which
        // shows that the grey marks the chosen day and is not the background of all cells.
        QVERIFY(shot.pixelColor(calendar.GetDayCellRect(chosen - 1).topLeft() + QPoint(3, 3)) != grey);
        calendar.EndDialog(IDCANCEL);
    }
};

PERSONNEL_TEST(ScreenLooksTest)
#include "tst_ScreenLooks.moc"
