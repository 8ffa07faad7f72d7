/*
 * Drives the list of advertising providers and its two-page sheet as a user would: commands are
 * called on the list, the modal sheet is filled from a callback, and the outcome is read from the
 * list's rows, the boxes shown and the database. Because a command does not return while its sheet
 * is up, the callback has to be registered before the command is called. One test also starts a
 * second process of this program, which runs anotherUserAdvertises on the same database while the
 * first user's delete question is open.
 */
#include "CodeListHarness.h"
#include "MessageBox.h"
#include "OtherUserProcess.h"
#include "RecruitmentRules.h"
#include "TestMain.h"
#include "VRTransaction.h"
#include "VRProviderList.h"
#include "VRProviderMaintSheet.h"

#include <QTest>

using namespace CodeListHarness;

namespace {
// Runs the list's command with the sheet filled page by page; gives whether it stayed open.
bool RunSheet(CVRProviderList& list, void (CVRProviderList::*command)(), const Values& main,
              const Values& address = {})
{
    bool stayedOpen = false;
    whenModalUp([&] {
        auto* sheet = qobject_cast<CPropertySheet*>(QApplication::activeModalWidget());
        fill(main);
        // The address fields are filled after their page, index 1, has been made the active one.
        if (!address.isEmpty() && sheet->SetActivePage(1))
            fill(address);
        // A sheet still up after OK has refused the entry. It is cancelled here, since otherwise
        // the command below would not return and the test would hang.
        press(IDOK);
        stayedOpen = QApplication::activeModalWidget() != nullptr;
        if (stayedOpen)
            press(IDCANCEL);
    });
    (list.*command)();
    return stayedOpen;
}

// Each row is one text with its cells joined by a bar, such as "Alpha Ads|No".
QStringList Rows(CVRProviderList& list)
{
    QStringList rows;
    for (int i = 0; i < list.GetListCtrl()->GetRowCount(); ++i)
        rows << rowText(list.GetListCtrl(), i);
    return rows;
}
} // namespace

// The advertising providers, kept through the recruitment rules.
class VRProviderListTest : public QObject
{
    Q_OBJECT

private slots:
    void addUpdateDelete()
    {
        Fixture fx;
        fx.exec(QStringLiteral(
            "INSERT INTO [validVRProvider] ([Provider], [InUse]) VALUES ('Zeta Press', TRUE)"));
        fx.exec(QStringLiteral(
            "INSERT INTO [validVRProvider] ([Provider], [InUse]) VALUES ('Alpha Ads', FALSE)"));
        CVRProviderList list;
        list.OnInitialUpdate();
        // Zeta was stored first but is listed second: loading the list sorts it by name.
        QCOMPARE(Rows(list), (QStringList{"Alpha Ads|No", "Zeta Press|Yes"}));

        QVERIFY(RunSheet(list, &CVRProviderList::OnAdd, {{1012, ""}}));
        QCOMPARE(fx.messages.last(), QStringLiteral("Provider must be entered."));
        QVERIFY(RunSheet(list, &CVRProviderList::OnAdd, {{1012, "Ads|Co"}}));
        QCOMPARE(fx.messages.last(), QStringLiteral("Invalid character entered."));
        // The apostrophe in the name must survive both the write and the later lookups, and the
        // postcode typed as "ls1 4ab" is stored in capitals.
        QVERIFY(!RunSheet(list, &CVRProviderList::OnAdd, {{1012, "O'Neill Media"}, {1013, "Pat"}},
                          {{1450, "1 High St"}, {1455, "ls1 4ab"}}));
        // The new provider is added at the end, after Zeta Press, and not in its place by name.
        // The later steps rely on this when they select row 2.
        QCOMPARE(Rows(list).last(), QStringLiteral("O'Neill Media|Yes"));
        QCOMPARE(
            fx.count(QStringLiteral("[validVRProvider] WHERE [Provider] = 'O''Neill Media' AND [Contact] = "
                                    "'Pat' AND [Address1] = '1 High St' AND [Postcode] = 'LS1 4AB'")),
            1L);

        // A second provider of the same name: the database's refusal is shown, the sheet opens
        // again, and cancelling it adds nothing.
        const qsizetype before = list.GetListCtrl()->GetRowCount();
        const qsizetype shown = fx.messages.size();
        // The inner callback is registered after OK is pressed, so it meets the sheet that opens
        // again after the refusal and not the first one.
        whenModalUp([&] {
            fill({{1012, "Zeta Press"}});
            press(IDOK);
            whenModalUp([] { press(IDCANCEL); });
        });
        list.OnAdd();
        QCOMPARE(fx.messages.size(), shown + 1);
        QCOMPARE(list.GetListCtrl()->GetRowCount(), before);

        list.GetListCtrl()->SelectRow(2);
        bool nameLocked = false;
        whenModalUp([&] {
            // The name identifies the provider, so editing an existing one shows it read-only.
            nameLocked = qobject_cast<QLineEdit*>(control(1012))->isReadOnly();
            fill({{1202, "0"}});
            press(IDOK);
        });
        list.OnEdit();
        QVERIFY(nameLocked);
        QCOMPARE(rowText(list.GetListCtrl(), 2), QStringLiteral("O'Neill Media|No"));

        // One advert naming the provider is enough for the delete to be refused before its
        // question is asked; once the advert is gone the question appears.
        fx.exec(QStringLiteral(
            "INSERT INTO [Vacancy_Advert] ([AdvertID], [Provider]) VALUES (1, 'O''Neill Media')"));
        list.OnDelete();
        QCOMPARE(fx.messages.last(), QStringLiteral("This Advertising Provider is in use. Cannot delete."));
        fx.exec(QStringLiteral("DELETE FROM [Vacancy_Advert]"));
        list.OnDelete();
        QCOMPARE(fx.messages.last(),
                 QStringLiteral("Do you want to permanently delete this Advertising Provider?"));
        QCOMPARE(Rows(list), (QStringList{"Alpha Ads|No", "Zeta Press|Yes"}));
        QCOMPARE(list.GetListCtrl()->GetSelectedRow(), 1); // the new last row
        QCOMPARE(fx.count(QStringLiteral("[validVRProvider] WHERE [Provider] = 'O''Neill Media'")), 0L);
    }

    // A write the database refuses shows why and opens the sheet again with everything typed,
    // so a duplicate name can be corrected instead of typed afresh.
    void refusedAddKeepsWhatWasTyped()
    {
        Fixture fx;
        fx.exec(QStringLiteral(
            "INSERT INTO [validVRProvider] ([Provider], [InUse]) VALUES ('Zeta Press', TRUE)"));
        CVRProviderList list;
        list.OnInitialUpdate();

        QString reopenedName, reopenedContact, reopenedAddress;
        whenModalUp([&] {
            auto* sheet = qobject_cast<CPropertySheet*>(QApplication::activeModalWidget());
            fill({{1012, "Zeta Press"}, {1013, "Pat"}});
            sheet->SetActivePage(1);
            fill({{1450, "1 High St"}});
            press(IDOK);
            // The refusal has been shown; the sheet that is up now holds what was typed.
            whenModalUp([&] {
                auto* again = qobject_cast<CPropertySheet*>(QApplication::activeModalWidget());
                // Without a sheet to look at, the three strings stay empty and the comparisons
                // after OnAdd fail, instead of the test crashing on a null pointer.
                if (!again)
                    return;
                reopenedName = qobject_cast<QLineEdit*>(control(1012))->text();
                reopenedContact = qobject_cast<QLineEdit*>(control(1013))->text();
                again->SetActivePage(1);
                reopenedAddress = qobject_cast<QLineEdit*>(control(1450))->text();
                // Both pages are changed before the second OK, so the stored row shows that the
                // reopened sheet's fields are what gets saved. The contact is left alone and must
                // still be Pat.
                fill({{1450, "2 Low St"}});
                again->SetActivePage(0);
                fill({{1012, "Zeta Press North"}});
                press(IDOK);
            });
        });
        list.OnAdd();
        // The single box is the refusal of the duplicate; the corrected save shows none.
        QCOMPARE(fx.messages.size(), 1);
        QCOMPARE(reopenedName, QStringLiteral("Zeta Press"));
        QCOMPARE(reopenedContact, QStringLiteral("Pat"));
        QCOMPARE(reopenedAddress, QStringLiteral("1 High St"));
        QCOMPARE(Rows(list), (QStringList{"Zeta Press|Yes", "Zeta Press North|Yes"}));
        QCOMPARE(
            fx.count(QStringLiteral("[validVRProvider] WHERE [Provider] = 'Zeta Press North' AND [Contact] = "
                                    "'Pat' AND [Address1] = '2 Low St'")),
            1L);
    }

    // Another user advertises with the provider while the delete's question stands: the
    // delete counts the provider's uses again under its hold and refuses in the same words,
    // the provider and his advert kept; with nothing saved meanwhile the provider goes.
    void advertSavedWhileTheDeleteQuestionStands_data()
    {
        QTest::addColumn<bool>("advertised");
        QTest::newRow("advert saved meanwhile: refused, kept") << true;
        QTest::newRow("nothing saved meanwhile: deleted") << false;
    }
    void advertSavedWhileTheDeleteQuestionStands()
    {
        QFETCH(bool, advertised);
        Fixture fx;
        fx.exec(QStringLiteral("INSERT INTO [validVRProvider] ([Provider], [InUse]) VALUES ('Zeta Press', TRUE)"));
        fx.exec(QStringLiteral("INSERT INTO [Vacancy] ([VacancyRef], [Status]) VALUES ('V1', 'OPEN')"));
        CVRProviderList list;
        list.OnInitialUpdate();
        list.GetListCtrl()->SelectRow(0);
        const QString question = QStringLiteral("Do you want to permanently delete this Advertising Provider?");
        QStringList shown;
        QString theirs;
        // The hook stands in for the message boxes. The other user's process runs to its end
        // inside it, so his advert is stored before Yes is returned and the delete goes on. Any
        // box other than the question is answered OK.
        SetMessageBoxHook([&](const QString& text, unsigned) {
            shown << text;
            if (text != question)
                return int(IDOK);
            if (advertised)
                theirs = OtherUserProcess::Run(QStringLiteral("VRProviderListTest"),
                                               QStringLiteral("anotherUserAdvertises"),
                                               {fx.app->GetDataSourceName(), QStringLiteral("Zeta Press")});
            return int(IDYES);
        });
        list.OnDelete();
        // The hook refers to this function's locals, and a failing check returns at once, so it is
        // taken off before the first check.
        SetMessageBoxHook({});
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        if (advertised)
            QCOMPARE(shown, (QStringList{question, QStringLiteral("This Advertising Provider is in use. Cannot delete.")}));
        else
            QCOMPARE(shown, QStringList{question});
        QCOMPARE(fx.count(QStringLiteral("[validVRProvider] WHERE [Provider] = 'Zeta Press'")), advertised ? 1L : 0L);
        QCOMPARE(fx.count(QStringLiteral("[Vacancy_Advert] WHERE [Provider] = 'Zeta Press'")), advertised ? 1L : 0L);
        QCOMPARE(Rows(list), advertised ? QStringList{"Zeta Press|Yes"} : QStringList());
    }

    // Another user's advert with a provider, saved through the vacancy's rules, for the
    // test above; nothing to do in a run of its own.
    void anotherUserAdvertises()
    {
        // The two lines are the data source and the provider's name. In an ordinary run of the
        // program there are none, and the test is skipped.
        const QStringList other = OtherUserProcess::Lines();
        if (other.size() != 2)
            QSKIP("The other user of a test whose provider is used meanwhile, run by it");
        // Opens the first user's database instead of making a new one; vacancy V1, which the
        // advert names, was stored there by him.
        Fixture fx(other.at(0));
        CVRVacancyAdvert advert;
        advert.VacancyRef = QStringLiteral("V1");
        advert.Provider = other.at(1);
        advert.Description = QStringLiteral("Jobs page");
        QVERIFY(CVRTransaction::Run([&] { return CRecruitmentRules().AddAdvert(advert); }));
    }
};

PERSONNEL_TEST(VRProviderListTest)
#include "tst_VRProviderList.moc"
