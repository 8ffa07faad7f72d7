#include "CatalogueHarness.h"
#include "OtherUserProcess.h"
#include "Resources.h"
#include "TestMain.h"
#include "TrainingProviderList.h"
#include "TrainingProviderMaintSheet.h"

#include <QTest>

using namespace CodeListHarness;
using namespace TrainingHarness;
using namespace CatalogueHarness;

namespace {

using Main = CTrainingProviderMainPage;
using Address = CTrainingProviderAddressPage;

const QString kProviders =
    QStringLiteral("SELECT Provider, Telephone FROM ValidTrainingProvider ORDER BY Provider");

} // namespace

// Training providers: added, changed and deleted through their sheet; a provider that a
// course names stays, in use or not.
class TrainingProvidersTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Fixture> fx;
    std::unique_ptr<CTrainingProviderList> list;

    void provider(const QString& name, bool inUse)
    {
        fx->exec(QStringLiteral(
                     "INSERT INTO ValidTrainingProvider (Provider, Telephone, Address1, Postcode, InUse) "
                     "VALUES ('%1', '0113 496 0000', '1 High Street', 'LS1 1AA', %2)")
                     .arg(q(name), inUse ? "TRUE" : "FALSE"));
    }
    void reopen()
    {
        list = std::make_unique<CTrainingProviderList>();
        list->OnInitialUpdate();
    }
    int rowOf(const QString& name)
    {
        for (int row = 0; row < list->GetListCtrl()->GetRowCount(); ++row)
            if (list->GetListCtrl()->GetCellText(row, 0) == name)
                return row;
        return -1;
    }
    // Runs the sheet that the command opens; body works on it, then OK, and Cancel when the
    // sheet stays open. The messages shown on the way.
    QStringList runSheet(void (CCodeList::*command)(), std::function<void(CTrainingProviderMaintSheet*)> body)
    {
        const qsizetype before = fx->messages.size();
        whenUp<CTrainingProviderMaintSheet>([body](CTrainingProviderMaintSheet* sheet) {
            body(sheet);
            press(IDOK);
            if (Sheet())
                press(IDCANCEL);
        });
        (list.get()->*command)();
        return fx->messages.mid(before);
    }

private slots:
    void init()
    {
        if (const QStringList other = OtherUserProcess::Lines(); !other.isEmpty()) {
            fx = std::make_unique<Fixture>(other.at(0));
            reopen();
            return;
        }
        fx = std::make_unique<Fixture>();
        answerByText(*fx, {});
        provider("Northgate Training", true);
        reopen();
    }
    void cleanup()
    {
        list.reset();
        fx.reset();
    }

    // A new provider saved from its first tab is in use and has no address; a name is
    // required, and one that exists already is refused by the save.
    void adding_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("new") << "O'Neil Training"
                             << "";
        QTest::newRow("no name") << ""
                                 << "The name of the provider must be entered.";
        QTest::newRow("existing name") << "Northgate Training"
                                       << "Record already exists";
    }
    void adding()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        bool inUse = false;
        QCOMPARE(runSheet(&CCodeList::OnAdd,
                          [&](CTrainingProviderMaintSheet*) {
                              inUse = qobject_cast<QCheckBox*>(control(Main::IDC_IN_USE))->isChecked();
                              fill({{Main::IDC_PROVIDER, name}, {Main::IDC_TELEPHONE, "01904 496 456"}});
                          }),
                 shown.isEmpty() ? QStringList() : QStringList{shown});
        QVERIFY(inUse);
        if (!shown.isEmpty()) {
            QCOMPARE(pairs(kProviders), QStringList{"Northgate Training|0113 496 0000"});
            return;
        }
        QCOMPARE(pairs(kProviders),
                 (QStringList{"Northgate Training|0113 496 0000", name + "|01904 496 456"}));
        QCOMPARE(fx->count(QStringLiteral(
                               "ValidTrainingProvider WHERE Provider = '%1' AND InUse = TRUE AND Address1 "
                               "IS NULL AND Postcode IS NULL")
                               .arg(q(name))),
                 1L);
        QCOMPARE(rowText(list->GetListCtrl(), 1), name + "|Yes");
    }

    // Editing loads both tabs; the name stays as stored, the postcode is typed in capitals,
    // and a tab never opened keeps what it holds.
    void editing_data()
    {
        QTest::addColumn<bool>("address");
        QTest::newRow("address changed") << true;
        QTest::newRow("address tab not opened") << false;
    }
    void editing()
    {
        QFETCH(bool, address);
        bool nameReadOnly = false;
        QString firstLine;
        QCOMPARE(runSheet(&CCodeList::OnEdit,
                          [&](CTrainingProviderMaintSheet* sheet) {
                              nameReadOnly =
                                  qobject_cast<QLineEdit*>(control(Main::IDC_PROVIDER))->isReadOnly();
                              fill({{Main::IDC_IN_USE, "0"}, {Main::IDC_CONTACT, "Helen Price"}});
                              if (!address)
                                  return;
                              sheet->SetActivePage(1);
                              firstLine = qobject_cast<QLineEdit*>(control(Address::IDC_ADDRESS1))->text();
                              fill({{Address::IDC_ADDRESS1 + 1, "Leeds"}, {Address::IDC_POSTCODE, ""}});
                              QTest::keyClicks(control(Address::IDC_POSTCODE), "ls2 9jt");
                          }),
                 QStringList());
        QVERIFY(nameReadOnly);
        if (address)
            QCOMPARE(firstLine, QStringLiteral("1 High Street"));
        QCOMPARE(fx->count(QStringLiteral(
                               "ValidTrainingProvider WHERE InUse = FALSE AND Contact = 'Helen Price' AND "
                               "Address1 = '1 High Street' AND %1")
                               .arg(address ? "Address2 = 'Leeds' AND Postcode = 'LS2 9JT'"
                                            : "Address2 IS NULL AND Postcode = 'LS1 1AA'")),
                 1L);
        QCOMPARE(rowText(list->GetListCtrl(), 0), QStringLiteral("Northgate Training|No"));
    }

    // A provider that a diaried or standard course names stays, whatever its or their
    // state; one that nothing names goes after the question, in use or not.
    void deleting_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("inUse");
        QTest::addColumn<QString>("namedBy"); // statement naming the provider, or empty
        QTest::addColumn<int>("shown");       // string id
        QTest::addColumn<bool>("deleted");
        QTest::newRow("named by a cancelled diaried course")
            << "Safe Hands" << true
            << "INSERT INTO DiariedCourse (DiariedCourseID, CourseCode, Provider, Status) VALUES (1, 'FA1', "
               "'%1', "
               "'Cancelled')"
            << 195 << false;
        QTest::newRow("named by a standard course not in use")
            << "Safe Hands" << true
            << "INSERT INTO ValidStandardCourse (CourseCode, Description, Provider, InUse) VALUES ('FA1', "
               "'First Aid', "
               "'%1', FALSE)"
            << 195 << false;
        QTest::newRow("not in use, named by nothing") << "Safe Hands" << false << "" << 196 << true;
        QTest::newRow("apostrophe, named")
            << "O'Neil Training" << false
            << "INSERT INTO DiariedCourse (DiariedCourseID, Provider) VALUES (1, '%1')" << 195 << false;
        QTest::newRow("apostrophe, named by nothing") << "O'Neil Training" << true << "" << 196 << true;
    }
    void deleting()
    {
        QFETCH(QString, name);
        QFETCH(bool, inUse);
        QFETCH(QString, namedBy);
        QFETCH(int, shown);
        QFETCH(bool, deleted);
        provider(name, inUse);
        if (!namedBy.isEmpty())
            fx->exec(namedBy.arg(q(name)));
        reopen();
        list->GetListCtrl()->SelectRow(rowOf(name));
        list->OnDelete();
        QCOMPARE(fx->messages, QStringList{LoadResString(shown)});
        QCOMPARE(fx->count(QStringLiteral("ValidTrainingProvider WHERE Provider = '%1'").arg(q(name))),
                 deleted ? 0L : 1L);
        QCOMPARE(rowOf(name) < 0, deleted);
        QCOMPARE(rowOf("Northgate Training"), 0);
    }

    // An in-use check that cannot run keeps the provider: it might be named.
    void unreadableInUseCheckKeepsTheProvider()
    {
        fx->exec(QStringLiteral("DROP TABLE [ValidStandardCourse]"));
        list->OnDelete();
        QCOMPARE(fx->messages.size(), 1);
        QVERIFY(fx->messages.first() != LoadResString(196));
        QCOMPARE(fx->count("ValidTrainingProvider"), 1L);
        QCOMPARE(rowOf("Northgate Training"), 0);
    }

    // Another user's delete of a provider from his list, for the tests of windows that stood
    // meanwhile; nothing to do in a run of its own.
    void anotherUserDeletesAProvider()
    {
        const QStringList other = OtherUserProcess::Lines();
        if (other.size() != 2)
            QSKIP("The other user of a test whose provider is deleted, run by it");
        list->GetListCtrl()->SelectRow(rowOf(other.at(1)));
        list->OnDelete();
        QVERIFY(rowOf(other.at(1)) < 0);
    }
};

PERSONNEL_TEST(TrainingProvidersTest)
#include "tst_TrainingProviders.moc"
