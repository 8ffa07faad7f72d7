/*
 * Checks what the resource loader made of its files: strings, dialog templates, menus,
 * accelerators, toolbars and the errors it reports. The tests share one CResources instance, to
 * which initTestCase adds the test file. Its error list is shared too, so the test that loads
 * faulty text on purpose cuts the list back to its former length afterwards.
 */
#include "ControlFactory.h"
#include "Resources.h"
#include "TestMain.h"
#include "UpperLayerKinds.h"

#include <QTest>
#include <QTemporaryFile>

// Every resource file of the program (and the tests' own) loads without an error; ids are
// unique (the loader reports duplicates as errors) and every control kind is registered.
class TestResources : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { CResources::Get().AddFile(QStringLiteral(":/test/test.dlg")); }

    void everyFileLoadsWithoutErrors()
    {
        QCOMPARE(CResources::Get().Errors(), QStringList());
        QVERIFY(CResources::Get().FindDialog(242));
        QVERIFY(CResources::Get().FindDialog(249));
        QCOMPARE(LoadResString(186), QStringLiteral("Invalid character entered."));
        QCOMPARE(LoadResString(187), QStringLiteral("'|"));
        QCOMPARE(LoadResString(9900), QStringLiteral("Test text with a \"quote\"\tand a tab"));
    }

    void everyKindIsRegistered()
    {
        // Kinds of the layers above are registered by their own registration; their tests
        // check them. Everything else must be known here.
        const auto& upper = UpperLayerKinds();
        for (const auto& [id, dialog] : CResources::Get().Dialogs())
            for (const ControlTemplate& c : dialog.controls)
                QVERIFY2(IsControlKindRegistered(c.kind) || upper.count(c.kind) != 0,
                         qPrintable(QStringLiteral("%1: kind %2").arg(dialog.source, c.kind)));
    }

    void listFormHasItsButtons()
    {
        const DialogTemplate* form = CResources::Get().FindDialog(242);
        QStringList entries;
        for (const ControlTemplate& c : form->controls)
            entries << QStringLiteral("%1 %2 %3").arg(c.id).arg(c.kind, c.text);
        QCOMPARE(entries,
                 QStringList({"1170 CTypedListCtrl ", "1001 PushButton &Add...", "1064 PushButton U&pdate...",
                              "1002 PushButton D&elete", "2 PushButton C&lose"}));
    }

    void menusAcceleratorsToolbars()
    {
        const MenuTemplate* menu = CResources::Get().FindMenu(9100);
        QVERIFY(menu);
        QCOMPARE(menu->popups.size(), size_t(1));
        const MenuItemTemplate& file = menu->popups[0];
        QVERIFY(file.IsPopup());
        QCOMPARE(file.items.size(), size_t(3));
        QCOMPARE(file.items[0].text, QStringLiteral("&Open...\tCtrl+O"));
        QCOMPARE(file.items[0].command, 9101);
        QVERIFY(file.items[1].separator);
        // The third entry is itself a popup, so its command sits one level further down.
        QCOMPARE(file.items[2].items.at(0).command, 9102);
        // Menu, accelerators and toolbar all use the number 9100: an id has to be unique within
        // its sort of resource, not across them.
        QCOMPARE(CResources::Get().FindAccelerators(9100)->at(0).key, QStringLiteral("Ctrl+O"));
        const auto* toolbar = CResources::Get().FindToolbar(9100);
        QCOMPARE(toolbar->size(), size_t(3));
        QCOMPARE(toolbar->at(2).icon, QStringLiteral("document-open-recent"));
    }

    void mistakesAreReportedWithTheirLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        QTest::newRow("duplicate control") << "dialog 9501 \"\" 10 10\n control 5 Edit \"\" 1 1 1 1\n"
                                              " control 5 Edit \"\" 1 1 1 1\nend\n"
                                           << ":3: control 5 appears twice in template 9501";
        // A single definition is enough for a duplicate here, since string 186 is already loaded.
        QTest::newRow("duplicate string") << "string 186 \"again\"\n"
                                          << ":1: string 186 defined twice";
        QTest::newRow("unknown flag") << "dialog 9502 \"\" 10 10\n control 5 Edit \"\" 1 1 1 1 WS_NOPE\nend\n"
                                      << ":2: unknown style flag \"WS_NOPE\"";
        QTest::newRow("open text") << "string 9503 \"no end\n"
                                   << ":1: unterminated text";
    }
    void mistakesAreReportedWithTheirLine()
    {
        QFETCH(QString, text);
        QFETCH(QString, error);
        QTemporaryFile file;
        QVERIFY(file.open());
        file.write(text.toUtf8());
        // Closing writes the buffered text out before the loader opens the file by name; the file
        // itself lasts as long as the object.
        file.close();
        const qsizetype before = CResources::Get().Errors().size();
        // Has to come before the load that logs the warning. QTest also fails the test if the
        // announced warning does not arrive.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Resource error")));
        CResources::Get().AddFile(file.fileName());
        // Keeps only the errors this file added, so one mistake must give exactly one message.
        const QStringList errors = CResources::Get().Errors().mid(before);
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.at(0), file.fileName() + error);
        // Leave the shared error list as the other tests expect it.
        const_cast<QStringList&>(CResources::Get().Errors()).resize(before);
    }
};

PERSONNEL_TEST(TestResources)
#include "tst_Resources.moc"
