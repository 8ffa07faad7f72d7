/*
 * Checks how a typed list builds its columns from a heading string, formats cells by type,
 * inserts, deletes and selects rows, and stretches its last column over the spare width. The lists
 * all come from makeList, whose fixed width of 500 pixels is what the column sums rest on. Several
 * tests run twice, once row by row and once inside a fill, where new rows are held back from the
 * widget until the fill ends. The list's own getters must give the same answers in both runs,
 * while the widget's item count and section sizes catch up at the end.
 */
#include "CurrencyEdit.h"
#include "TestMain.h"
#include "TypedListCtrl.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

class TypedListCtrlTest : public QObject
{
    Q_OBJECT

    static constexpr int kClientWidth = 500;

    // A list of a fixed client size, as a list view lays it out before filling it.
    static std::unique_ptr<CTypedListCtrl> makeList(const QString& headings)
    {
        auto list = std::make_unique<CTypedListCtrl>();
        // Without a frame the client width equals the widget's width, so the sums come out
        // exactly. The size is set before the columns because the last column's width depends on
        // it.
        list->setFrameShape(QFrame::NoFrame);
        list->resize(kClientWidth, 200);
        list->SetColumns(headings);
        return list;
    }

private slots:
    void columnsFromHeadings_data()
    {
        QTest::addColumn<QString>("headings");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QList<int>>("widths"); // before the last column is stretched
        QTest::addColumn<QList<int>>("alignments");
        const int left = Qt::AlignLeft;
        // Trailing blanks count towards the width but are cut from the title: "Department" and
        // five blanks are 15 characters, 15 * 9 = 135, and "In Use" gives 6 * 9 = 54.
        QTest::newRow("titles padded with blanks give 9 px per character")
            << "Department     ,Description      ,In Use,"
            << QStringList{"Department", "Description", "In Use"} << QList<int>{135, 153, 54}
            << QList<int>{left, left, left};
        // The characters between the # signs are not counted: "Value" and two blanks are 7
        // characters, so 63 pixels.
        QTest::newRow("alignment letter without width counts the title's characters")
            << "#R#Value  ,Name ," << QStringList{"Value", "Name"} << QList<int>{63, 45}
            << QList<int>{int(Qt::AlignRight), left};
        // A column without a letter is aligned left, and a given width replaces the character
        // count; "Done" has no width, so 4 * 9 = 36.
        QTest::newRow("width without letter")
            << "#75#Action Date,#C#Done," << QStringList{"Action Date", "Done"} << QList<int>{75, 36}
            << QList<int>{left, int(Qt::AlignHCenter)};
        // A comma ends each heading, so the text after the last one makes no column.
        QTest::newRow("letter and width; text after the last comma ignored")
            << "#R70#Cost,#270#Action,ignored" << QStringList{"Cost", "Action"} << QList<int>{70, 270}
            << QList<int>{int(Qt::AlignRight), left};
    }
    void columnsFromHeadings()
    {
        QFETCH(QString, headings);
        QFETCH(QStringList, titles);
        QFETCH(QList<int>, widths);
        QFETCH(QList<int>, alignments);
        auto list = makeList(headings);
        QCOMPARE(list->columnCount(), titles.size());
        int sum = 0;
        for (int i = 0; i < titles.size(); ++i) {
            QCOMPARE(list->headerItem()->text(i), titles[i]);
            // The mask drops the vertical bits, which the expected values do not have.
            QCOMPARE(int(list->headerItem()->textAlignment(i) & Qt::AlignHorizontal_Mask), alignments[i]);
            // The last section is passed over here because it has been stretched; it is checked
            // after the loop.
            if (i + 1 < titles.size())
                QCOMPARE(list->header()->sectionSize(i), widths[i]);
            sum += widths[i];
        }
        // The last column takes up the rest of the client width.
        const int last = int(titles.size()) - 1;
        QCOMPARE(list->GetStretchColumn(), last);
        // For the first data row the sum is 135 + 153 + 54 = 342, which leaves 158 of the 500
        // pixels, so the last column becomes 54 + 158 = 212 wide.
        QCOMPARE(list->GetStretchWidth(), widths[last] + kClientWidth - sum);
        QCOMPARE(list->header()->sectionSize(last), list->GetStretchWidth());
    }

    void cellFormats_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("number");
        QTest::addColumn<QString>("shown");
        // NaN marks a data row that goes through the text setter. Zero could not serve as the
        // mark, since it is a real value in the BOOL rows.
        const double none = qQNaN();
        QTest::newRow("date in stored form shows day/month/year")
            << "DATE"
            << "2001-02-03 00:00:00" << none << "03/02/2001";
        QTest::newRow("empty stored date shows nothing") << "DATE"
                                                         << "1899-12-30 00:00:00" << none << "";
        QTest::newRow("empty date text shows nothing") << "DATE"
                                                       << "" << none << "";
        QTest::newRow("string shows its first line of CR LF")
            << "STRING"
            << "first line\r\nsecond" << none << "first line";
        // A cut made one character before the line feed, as fits CR LF, would leave just "a" here.
        QTest::newRow("string with a bare line feed keeps the whole first line") << "STRING"
                                                                                 << "ab\ncd" << none << "ab";
        QTest::newRow("any other type with text is a string") << "CODE"
                                                              << "X1" << none << "X1";
        // -2.7 tells truncation from the other ways: rounding and rounding down would both give
        // -3.
        QTest::newRow("number truncates toward zero") << "NUMBER"
                                                      << "" << -2.7 << "-2";
        QTest::newRow("currency has two decimals") << "CURRENCY"
                                                   << "" << 1234.5 << "1234.50";
        QTest::newRow("bool of 0 is the false text") << "BOOL"
                                                     << "" << 0.0 << "No";
        QTest::newRow("bool of non-zero is the true text") << "BOOL"
                                                           << "" << -1.0 << "Yes";
    }
    void cellFormats()
    {
        QFETCH(QString, type);
        QFETCH(QString, text);
        QFETCH(double, number);
        QFETCH(QString, shown);
        auto list = makeList(QStringLiteral("Code  ,Value     ,"));
        // Setting column 0 is what creates the row; a text set in column 1 of a missing row would
        // be ignored.
        list->SetTextCell(0, 0, QStringLiteral("row"));
        if (qIsNaN(number))
            list->SetTextCell(0, 1, text, type);
        else
            list->SetNumericCell(0, 1, number, type, QStringLiteral("Yes"), QStringLiteral("No"));
        QCOMPARE(list->GetCellText(0, 1), shown);
    }

    void moneyUsesTheLocaleCurrencyFormat()
    {
        // A QLocale built without arguments is a copy of the current default, kept here to be put
        // back at the end, because the default holds for the whole process.
        const QLocale saved;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        auto list = makeList(QStringLiteral("Amount    ,"));
        // The empty text makes the row, and the amount then goes into the same column 0 without
        // inserting another.
        list->SetTextCell(0, 0, QString());
        list->SetNumericCell(0, 0, 1234.5, CTypedListCtrl::kMoney);
        list->SetTextCell(1, 0, QString());
        list->SetNumericCell(1, 0, -7, CTypedListCtrl::kMoney);
        list->SetNumericCell(1, 0, 5, QStringLiteral("OTHER")); // sets nothing
        QCOMPARE(list->GetCellText(0, 0), QStringLiteral("£1,234.50"));
        // The negative form is the locale's own (a sign or brackets); it reads back negative.
        QVERIFY(list->GetCellText(1, 0).contains(QStringLiteral("£7.00")));
        // Parsing the text back checks the sign whichever negative form the locale uses. It also
        // shows that the 5 of unknown type did not replace the -7.
        QCOMPARE(CCurrencyEdit::ParseCurrency(list->GetCellText(1, 0)), -7.0);
        QLocale::setDefault(saved);
    }

    // Every service works the same on rows set inside a fill, before the fill shows them.
    void rowByRowOrInAFill_data()
    {
        QTest::addColumn<bool>("inAFill");
        QTest::newRow("row by row") << false;
        QTest::newRow("in a fill") << true;
    }

    // Qt Test finds a test's data by the name with _data added, so each test that runs both ways
    // needs its own function that passes on to the shared rows.
    void cellsByColumn_data() { rowByRowOrInAFill_data(); }
    void cellsByColumn()
    {
        QFETCH(bool, inAFill);
        auto list = makeList(QStringLiteral("A   ,B   ,"));
        // In the row by row run the scope gets a null list and the rows show at once, so one body
        // serves both runs.
        CTypedListCtrl::FillScope fill(inAFill ? list.get() : nullptr);
        list->SetTextCell(0, 0, QStringLiteral("second"));
        // The insert at index 0 pushes "second" down to row 1, the row that the next lines
        // address.
        list->SetTextCell(0, 0, QStringLiteral("first")); // column 0 inserts at the index
        list->SetTextCell(1, 1, QStringLiteral("b of second"));
        // This constant renames column 0 of an existing row, where a plain 0 would insert a new
        // row.
        list->SetTextCell(1, CTypedListCtrl::kFirstColumnOfRow, QStringLiteral("renamed"));
        list->SetTextCell(5, 1, QStringLiteral("no such row")); // ignored
        list->SetTextCell(2, 0, QStringLiteral("third"));
        QVERIFY(list->DeleteRow(2));
        // During the fill the widget holds no items yet, while GetRowCount already counts the two
        // that are waiting. Code that must work in a fill has to ask the list and not the widget.
        QCOMPARE(list->topLevelItemCount(), inAFill ? 0 : 2);
        QCOMPARE(list->GetRowCount(), 2);
        QCOMPARE(list->GetCellText(0, 0), QStringLiteral("first"));
        QCOMPARE(list->GetCellText(1, 0), QStringLiteral("renamed"));
        QCOMPARE(list->GetCellText(1, 1), QStringLiteral("b of second"));
        fill.End();
        QCOMPARE(list->topLevelItemCount(), 2);

        QCOMPARE(list->GetSelectedRow(), -1);
        QCOMPARE(list->GetSelectedText(0), QString());
        // A negative index is taken as the first row.
        list->SelectRow(-3);
        QCOMPARE(list->GetSelectedRow(), 0);
        list->SelectRow(1);
        QCOMPARE(list->GetSelectedText(1), QStringLiteral("b of second"));
        QVERIFY(list->DeleteRow(0));
        QVERIFY(!list->DeleteRow(7));
        // Row 1 was selected; with row 0 gone the one row left has index 0 and is the selected
        // one. The delete of the missing row 7 answers false and changes nothing.
        QCOMPARE(list->GetSelectedRow(), 0);
    }

    void stretchColumnLeavesRoomForTheScrollBar_data() { rowByRowOrInAFill_data(); }
    void stretchColumnLeavesRoomForTheScrollBar()
    {
        QFETCH(bool, inAFill);
        auto list = makeList(QStringLiteral("Department     ,Description      ,In Use,"));
        // The width without a scroll bar is 500 - 135 - 153 = 212 pixels, the measure for all that
        // follows.
        const int full = list->GetStretchWidth();
        list->SetTextCell(0, 0, QStringLiteral("one row"));
        QCOMPARE(list->header()->sectionSize(2), full);
        if (inAFill)
            list->BeginFill();
        // Forty rows do not fit into a height of 200 pixels, so the list needs a vertical scroll
        // bar.
        for (int i = 1; i < 40; ++i)
            list->SetTextCell(i, 0, QStringLiteral("row %1").arg(i));
        if (inAFill) {
            QCOMPARE(list->header()->sectionSize(2), full); // fitted once, when the fill ends
            list->EndFill();
        }
        // The last column gives up 16 pixels to the scroll bar, 212 - 16 = 196, so that no
        // horizontal one is needed.
        QCOMPARE(list->header()->sectionSize(2), full - 16);
        // Deleting from the top down to one row takes away the need for the scroll bar, and the
        // column must get its 16 pixels back.
        while (list->GetRowCount() > 1)
            list->DeleteRow(0);
        QCOMPARE(list->header()->sectionSize(2), full);
    }

    void insertSortedRowKeepsKeysAscending_data() { rowByRowOrInAFill_data(); }
    void insertSortedRowKeepsKeysAscending()
    {
        QFETCH(bool, inAFill);
        auto list = makeList(QStringLiteral("Number ,"));
        list->SetTextCell(0, 0, QStringLiteral("0")); // a shown row before the filled ones
        CTypedListCtrl::FillScope fill(inAFill ? list.get() : nullptr);
        // The largest key has its top bit set: compared as a signed number it would be -16 and
        // come first. It is shown as 99, so the text tells where it went.
        for (quint32 key : {5u, 1u, 3u, 0xFFFFFFF0u, 2u})
            QVERIFY(list->InsertSortedRow(key, key == 0xFFFFFFF0u ? 99 : key, true) >= 0);
        // With the unique flag a key already there answers -1 and adds nothing, so the count is
        // the first row and five keys, 6.
        QCOMPARE(list->InsertSortedRow(3, 3, true), -1);
        QCOMPARE(list->GetRowCount(), 6);
        // Without the unique flag an equal key goes at its place.
        QCOMPARE(list->InsertSortedRow(3, 33, false), 3);
        fill.End();
        QStringList shown;
        for (int i = 0; i < list->GetRowCount(); ++i)
            shown << list->GetCellText(i, 0);
        QCOMPARE(shown, (QStringList{"0", "1", "2", "33", "3", "5", "99"}));
        // The key is read back from the item unsigned and whole, at index 6 as the last of seven
        // rows.
        QCOMPARE(CTypedListCtrl::RowKey(list->topLevelItem(6)), 0xFFFFFFF0u);
    }

    void doubleClickAsksForTheEditCommand()
    {
        auto list = makeList(QStringLiteral("Code  ,"));
        list->SetTextCell(0, 0, QStringLiteral("A"));
        list->show();
        // The window has to be exposed before the item has a rectangle on screen that a click can
        // hit.
        QVERIFY(QTest::qWaitForWindowExposed(list.get()));
        QSignalSpy spy(list.get(), &CTypedListCtrl::commandRequested);
        const QRect cell = list->visualItemRect(list->topLevelItem(0));
        // visualItemRect answers in viewport coordinates, so the click goes to the viewport and
        // not to the list itself.
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), CTypedListCtrl::kEditCommand);
    }
};

PERSONNEL_TEST(TypedListCtrlTest)
#include "tst_TypedListCtrl.moc"
