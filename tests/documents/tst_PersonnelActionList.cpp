/*
 * Drives the personnel action list through its own add and delete handlers against a fixture
 * database, then checks the row count or remaining rows and the exact message boxes recorded. The
 * add test is data-driven: each name is typed into the modal sheet that OnAdd opens, and whether
 * the sheet stays open shows a refusal. The delete test seeds its rows before the list loads, then
 * tries three deletions whose messages must arrive in the same order.
 */
#include "DiaryFixture.h"
#include "FrameworkControls.h"
#include "PersonnelActionList.h"
#include "PropertyPage.h"
#include "PropertySheet.h"
#include "TestMain.h"
#include "TypedListCtrl.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>


// The action names of the diary: system actions' names are refused, a name in use by the
// diary or marked in use is kept.
class PersonnelActionListTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { RegisterFrameworkControls(); }

    void systemNamesCannotBeAdded_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("refused");
        // Three casings of one name show that the check ignores case.
        QTest::newRow("Notes") << "Notes" << true;
        QTest::newRow("notes") << "notes" << true;
        QTest::newRow("NOTES") << "NOTES" << true;
        QTest::newRow("company car") << "company car" << true;
        QTest::newRow("an ordinary name") << "Home Visit" << false;
    }
    void systemNamesCannotBeAdded()
    {
        QFETCH(QString, name);
        QFETCH(bool, refused);
        DiaryFixture fx;
        CPersonnelActionList list;
        list.OnInitialUpdate();
        const int before = list.GetListCtrl()->GetRowCount();
        bool keptOpen = false;
        // Queued before OnAdd because that call blocks in the sheet's modal loop, where this
        // lambda then runs; the locals captured by reference are still alive.
        QTimer::singleShot(0, [&] {
            auto* sheet = qobject_cast<CPropertySheet*>(QApplication::activeModalWidget());
            QVERIFY(sheet);
            auto* edit = qobject_cast<QLineEdit*>(sheet->GetPage(0)->GetDlgItem(155));
            edit->setText(name);
            sheet->GetButton(IDOK)->click();
            keptOpen = QApplication::activeModalWidget() == sheet;
            // A refused sheet must be cancelled here, or OnAdd would not return.
            if (keptOpen)
                sheet->GetButton(IDCANCEL)->click();
        });
        list.OnAdd();
        QCOMPARE(keptOpen, refused);
        QCOMPARE(list.GetListCtrl()->GetRowCount(), before + (refused ? 0 : 1));
        QCOMPARE(fx.messages,
                 refused ? QStringList{"This action is a system action and cannot be added."} : QStringList{});
    }

    // A name the diary uses cannot go, nor one still marked in use.
    void deleteRefusals()
    {
        DiaryFixture fx;
        // InUse is FALSE, so only the diary entry added below can block deleting this name.
        fx.exec(QStringLiteral("INSERT INTO [validPersonnelAction] ([Action], [InUse]) VALUES ('Used', FALSE)"));
        fx.exec(QStringLiteral("INSERT INTO [validPersonnelAction] ([Action], [InUse]) VALUES ('Spare', FALSE)"));
        fx.action(1, QStringLiteral("JS"), QStringLiteral("2024-01-01"), 0, QStringLiteral("Used"), true);
        CPersonnelActionList list;
        list.OnInitialUpdate();
        CTypedListCtrl* rows = list.GetListCtrl();
        auto rowOf = [&](const QString& name) {
            for (int row = 0; row < rows->GetRowCount(); ++row)
                if (rows->GetCellText(row, 0) == name)
                    return row;
            return -1;
        };
        // The row is looked up afresh for each name, since a deletion shifts the rows after it.
        for (const char* name : {"Used", "Follow Up", "Spare"}) {
            rows->SelectRow(rowOf(QLatin1String(name)));
            list.OnDelete();
        }
        // Only Spare gets as far as the confirmation question.
        QCOMPARE(fx.messages, (QStringList{"This action is being used by entries in the Action Diary and cannot be deleted.",
                                           "This action is marked as in use and cannot be deleted.",
                                           "Are you sure you wish to delete this record?"}));
        QCOMPARE(rowOf(QStringLiteral("Spare")), -1);
        QVERIFY(rowOf(QStringLiteral("Used")) >= 0 && rowOf(QStringLiteral("Follow Up")) >= 0);
    }
};

PERSONNEL_TEST(PersonnelActionListTest)
#include "tst_PersonnelActionList.moc"
