/*
 * Runs the delete, add and edit commands of the document group list and checks the result from
 * three sides: the messages recorded, the rows of [v-doccat] and the rows on screen. The fixture
 * starts before each test and each data row and stops after it, so every run begins with the same
 * three groups. Dialogs are answered by steps given in advance, and the table is read over the
 * other user's connection, not the window's own.
 */
#include "DocList.h"
#include "StandardFixture.h"
#include "TestMain.h"
#include "TypedListCtrl.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

// The document groups window: Letters is named by a standard document, Contracts by an
// employee's document.
class DocGroupsTest : public QObject, StandardFixture
{
    Q_OBJECT

    CDocList* openList() { return open<CDocList>(32888); }
    // Matches the whole text of the first column, so the tests need not know the order of the
    // list; -1 means no such row.
    int rowOf(CDocList* list, const QString& group)
    {
        for (int row = 0; row < list->GetListCtrl()->GetRowCount(); ++row)
            if (list->GetListCtrl()->GetCellText(row, 0) == group)
                return row;
        return -1;
    }

private slots:
    void initTestCase() { RegisterFrameworkControls(); }
    void init() { QVERIFY(start()); }
    void cleanup() { stop(); }

    // A group named by a standard document or an employee's document stays; a free one goes.
    void deleteKeepsGroupsInUse_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QStringList>("messages");
        // Held as text because the count read by text() is a string; the list's row count is
        // converted to match.
        QTest::addColumn<QString>("left");
        const QString inUse = QStringLiteral("This group is in use. Cannot delete.");
        QTest::newRow("standard document") << "Letters" << QStringList{inUse} << "3";
        QTest::newRow("employee document") << "Contracts" << QStringList{inUse} << "3";
        // The one message here is the question, which the recorder answers Yes, so 3 groups become
        // 2. A group in use gets only the refusal, with no question before it.
        QTest::newRow("free") << "Forms"
                              << QStringList{QStringLiteral("Do you want to permanently delete this group ?")}
                              << "2";
    }
    void deleteKeepsGroupsInUse()
    {
        QFETCH(QString, group);
        QFETCH(QStringList, messages);
        QFETCH(QString, left);
        CDocList* list = openList();
        QVERIFY(list);
        QCOMPARE(list->GetListCtrl()->GetRowCount(), 3);
        list->GetListCtrl()->SelectRow(rowOf(list, group));
        list->OnDelete();
        QCOMPARE(boxes->messages, messages);
        QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM [v-doccat]")), left);
        QCOMPARE(QString::number(list->GetListCtrl()->GetRowCount()), left);
    }

    // A new group is saved with its flag; names with a quote or a bar, or none, are refused
    // with the dialog kept open; an edit cannot rename.
    void addAndUpdate()
    {
        CDocList* list = openList();
        QVERIFY(list);
        // The bar, the quote and the empty name each use up one step, and the fourth is stored: 3
        // groups become 4. run() fails if a step is left over.
        QVERIFY(run({typeAndOk(CDocGroupDlg::IDC_DESCRIPTION, QStringLiteral("Policy | 2024")),
                     typeAndOk(CDocGroupDlg::IDC_DESCRIPTION, QStringLiteral("Smith's")),
                     typeAndOk(CDocGroupDlg::IDC_DESCRIPTION, QString()),
                     typeAndOk(CDocGroupDlg::IDC_DESCRIPTION, QStringLiteral("Policies"))},
                    [&] { list->OnAdd(); }));
        QCOMPARE(boxes->messages, (QStringList{QStringLiteral("Invalid character entered."),
                                               QStringLiteral("Invalid character entered."),
                                               QStringLiteral("Group name must be entered.")}));
        QCOMPARE(list->GetListCtrl()->GetRowCount(), 4);
        QVERIFY(rowOf(list, QStringLiteral("Policies")) >= 0);
        // text() gives an empty string when no row is found, so this proves the row exists with a
        // flag.
        QVERIFY(
            !text(QStringLiteral("SELECT [InUse] FROM [v-doccat] WHERE [DocCat] = 'Policies'")).isEmpty());
        QCOMPARE(text(QStringLiteral(
                     "SELECT COUNT(*) FROM [v-doccat] WHERE [DocCat] = 'Policies' AND [InUse] = TRUE")),
                 QStringLiteral("1"));

        // Drops the three refusals so that the last check covers the edit alone.
        boxes->messages.clear();
        list->GetListCtrl()->SelectRow(rowOf(list, QStringLiteral("Policies")));
        bool readOnly = false;
        QVERIFY(run({[&readOnly](CDialog* dialog) {
                        // Read while the dialog is open and verified after run(), since a QVERIFY
                        // in here would only leave the lambda.
                        readOnly = dialog->GetDlgItem<QLineEdit>(CDocGroupDlg::IDC_DESCRIPTION)->isReadOnly();
                        dialog->CheckDlgButton(CDocGroupDlg::IDC_INUSE, 0);
                        pressOk(dialog);
                    }},
                    [&] { list->OnEdit(); }));
        QVERIFY(readOnly);
        QCOMPARE(text(QStringLiteral(
                     "SELECT COUNT(*) FROM [v-doccat] WHERE [DocCat] = 'Policies' AND [InUse] = FALSE")),
                 QStringLiteral("1"));
        QVERIFY(boxes->messages.isEmpty());
    }
};

PERSONNEL_TEST(DocGroupsTest)
#include "tst_DocGroups.moc"
