#include "DocumentMark.h"
#include "DocumentRow.h"
#include "InsertObjectDlg.h"
#include "MessageBox.h"
#include "OleContainer.h"
#include "StandardDocsView.h"
#include "StandardFixture.h"
#include "StdDocNameDlg.h"
#include "StandInOpener.h"
#include "TakenMeanwhile.h"
#include "TestMain.h"
#include "TypedListCtrl.h"

#include <QComboBox>
#include <QTemporaryDir>

// The personnel standard documents window.
class StandardDocsTest : public QObject, StandardFixture
{
    Q_OBJECT

    QTemporaryDir files;

    ModalScript::Step name(const QString& text, const QString& group)
    {
        return [text, group](CDialog* dialog) {
            auto* types = dialog->GetDlgItem<QComboBox>(CStdDocNameDlg::IDC_TYPE);
            types->setCurrentIndex(types->findText(group));
            typeAndOk(CStdDocNameDlg::IDC_NAME, text)(dialog);
        };
    }
    ModalScript::Step fromFile(const QString& path)
    {
        return [path](CDialog* dialog) {
            dialog->CheckRadioButton(CInsertObjectDlg::IDC_CREATE_NEW, CInsertObjectDlg::IDC_CREATE_FROM_FILE,
                                     CInsertObjectDlg::IDC_CREATE_FROM_FILE);
            dialog->SetDlgItemText(CInsertObjectDlg::IDC_FILE, path);
            pressOk(dialog);
        };
    }
    QByteArray stored(const QString& description)
    {
        const auto bytes = CDocumentRow(QStringLiteral("[StdDocs]"), QStringLiteral("[Document]"),
                                        {{QStringLiteral("[Description]"), description}})
                               .ReadDocument(*other);
        COleContainer c;
        return bytes && c.Read(*bytes) && !c.items.isEmpty() ? c.items.front().data : QByteArray();
    }

private slots:
    void initTestCase() { RegisterFrameworkControls(); }
    void init() { QVERIFY(start()); }
    void cleanup() { stop(); }

    // A document is added from a file into its group and copied under a new name with its
    // own bytes; a name already used is refused.
    void addAndCopy()
    {
        auto* view = open<CStandardDocsView>(32887);
        QVERIFY(view);
        QCOMPARE(view->List()->GetRowCount(), 1);
        QFile file(files.filePath(QStringLiteral("contract.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Terms of employment");
        file.close();
        QVERIFY(
            run({name(QStringLiteral("Offer"), QStringLiteral("Contracts")),
                 name(QStringLiteral("Contract"), QStringLiteral("Contracts")), fromFile(file.fileName())},
                [&] { view->OnAdd(); }));
        QCOMPARE(boxes->messages,
                 QStringList{QStringLiteral("A document already exists with the specified name")});
        QCOMPARE(text(QStringLiteral("SELECT [Group] FROM [StdDocs] WHERE [Description] = 'Contract'")),
                 QStringLiteral("Contracts"));
        QCOMPARE(stored(QStringLiteral("Contract")), QByteArray("Terms of employment"));
        QCOMPARE(view->List()->GetRowCount(), 2);
        QCOMPARE(view->List()->GetCellText(1, 1), QStringLiteral("Contracts"));

        view->List()->SelectRow(1);
        QVERIFY(run({name(QStringLiteral("Contract 2"), QStringLiteral("Forms"))}, [&] { view->OnCopy(); }));
        QCOMPARE(stored(QStringLiteral("Contract 2")), QByteArray("Terms of employment"));
        QCOMPARE(text(QStringLiteral("SELECT [Group] FROM [StdDocs] WHERE [Description] = 'Contract 2'")),
                 QStringLiteral("Forms"));
        QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM [StdDocs] WHERE [InUse] = TRUE")),
                 QStringLiteral("0"));
    }

    // A document another user deletes while this user names its copy is not copied: the
    // copy says so, stores nothing and the list is read again.
    void copyOfADocumentAnotherUserDeleted()
    {
        auto* view = open<CStandardDocsView>(32887);
        QVERIFY(view);
        QCOMPARE(view->List()->GetRowCount(), 1);
        view->List()->SelectRow(0);
        const ModalScript::Step named = name(QStringLiteral("Copy"), QStringLiteral("Forms"));
        QVERIFY(run({[&](CDialog* dialog) {
                        other->ExecuteSQL(QStringLiteral("DELETE FROM [StdDocs]"));
                        named(dialog);
                    }},
                    [&] { view->OnCopy(); }));
        QCOMPARE(boxes->messages, QStringList{QStringLiteral("The document has been deleted by another user.")});
        QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM [StdDocs]")), QStringLiteral("0"));
        QCOMPARE(view->List()->GetRowCount(), 0);
    }

    // A document added or copied into a group another user deletes while its name dialog
    // stands (no document used the group, so his delete passes) is refused in words and
    // stored nothing; the name dialog then stands again with the name typed, so that another
    // group may be chosen (stored once, in it) or the command cancelled (nothing stored). The
    // group still there, it is stored in it.
    void documentIntoAGroupAnotherUserDeleted_data()
    {
        QTest::addColumn<bool>("copy");
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<QString>("then"); // the group chosen when asked again; empty: Cancel
        QTest::newRow("added, group there: stored") << false << false << "";
        QTest::newRow("added, group deleted meanwhile: refused, cancelled") << false << true << "";
        QTest::newRow("added, group deleted meanwhile: refused, stored in another") << false << true << "Forms";
        QTest::newRow("copied, group there: stored") << true << false << "";
        QTest::newRow("copied, group deleted meanwhile: refused, cancelled") << true << true << "";
        QTest::newRow("copied, group deleted meanwhile: refused, stored in another") << true << true << "Forms";
    }
    void documentIntoAGroupAnotherUserDeleted()
    {
        QFETCH(bool, copy);
        QFETCH(bool, deleted);
        QFETCH(QString, then);
        other->ExecuteSQL(QStringLiteral("INSERT INTO [v-doccat] ([DocCat], [InUse]) VALUES ('Notices', TRUE)"));
        auto* view = open<CStandardDocsView>(32887);
        QVERIFY(view);
        QCOMPARE(view->List()->GetRowCount(), 1);
        view->List()->SelectRow(0);
        QFile file(files.filePath(QStringLiteral("letter.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Dear Sir");
        file.close();
        const ModalScript::Step named = name(QStringLiteral("Letter"), QStringLiteral("Notices"));
        QList<ModalScript::Step> steps{[&](CDialog* dialog) {
            if (deleted)
                other->ExecuteSQL(QStringLiteral("DELETE FROM [v-doccat] WHERE [DocCat] = 'Notices'"));
            named(dialog);
        }};
        if (!copy)
            steps << fromFile(file.fileName());
        QString typedAgain;
        if (deleted)
            steps << [&](CDialog* dialog) {
                typedAgain = dialog->GetDlgItemText(CStdDocNameDlg::IDC_NAME);
                if (then.isEmpty())
                    cancel()(dialog);
                else
                    name(typedAgain, then)(dialog);
            };
        QVERIFY(run(steps, [&] {
            if (copy)
                view->OnCopy();
            else
                view->OnAdd();
        }));
        const QString group = text(QStringLiteral("SELECT [Group] FROM [StdDocs] WHERE [Description] = 'Letter'"));
        const QString letters = text(QStringLiteral("SELECT COUNT(*) FROM [StdDocs] WHERE [Description] = 'Letter'"));
        if (deleted) {
            QCOMPARE(boxes->messages, QStringList{QStringLiteral("This document group has been deleted by another user.")});
            QCOMPARE(typedAgain, QStringLiteral("Letter"));
        } else {
            QCOMPARE(boxes->messages, QStringList{});
        }
        if (deleted && then.isEmpty()) {
            QCOMPARE(letters, QStringLiteral("0"));
            QCOMPARE(view->List()->GetRowCount(), 1);
        } else {
            QCOMPARE(letters, QStringLiteral("1"));
            QCOMPARE(group, deleted ? then : QStringLiteral("Notices"));
            QCOMPARE(view->List()->GetRowCount(), 2);
            if (!copy)
                QCOMPARE(stored(QStringLiteral("Letter")), QByteArray("Dear Sir"));
        }
    }

    // A copy refused at its write asks again with what was chosen: the name typed and the
    // group, whichever of the list it is (another user stored a document of the name after
    // the name dialog passed it). When the refusal was of the group (another user deleted
    // it), no group is chosen for the user: OK then asks for one, and the copy is stored in
    // the one he chooses.
    void copyRefusedAsksAgainWithItsGroup_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<bool>("groupDeleted");
        QTest::newRow("name taken, the first group") << "Contracts" << false;
        QTest::newRow("name taken, a later group") << "Letters" << false;
        QTest::newRow("name taken, the last group") << "Notices" << false;
        QTest::newRow("group deleted") << "Notices" << true;
    }
    void copyRefusedAsksAgainWithItsGroup()
    {
        QFETCH(QString, group);
        QFETCH(bool, groupDeleted);
        other->ExecuteSQL(QStringLiteral("INSERT INTO [v-doccat] ([DocCat], [InUse]) VALUES ('Notices', TRUE)"));
        auto* view = open<CStandardDocsView>(32887);
        QVERIFY(view);
        view->List()->SelectRow(0);
        const ModalScript::Step named = name(QStringLiteral("Copy"), group);
        QString nameAgain;
        QString groupAgain;
        QStringList askedAgain;
        QVERIFY(run({[&](CDialog* dialog) {
                         if (groupDeleted)
                             other->ExecuteSQL(QStringLiteral("DELETE FROM [v-doccat] WHERE [DocCat] = 'Notices'"));
                         named(dialog);
                         if (!groupDeleted)
                             other->ExecuteSQL(QStringLiteral("INSERT INTO [StdDocs] ([Description], [InUse], "
                                                              "[Group]) VALUES ('Copy', FALSE, 'Forms')"));
                     },
                     [&](CDialog* dialog) {
                         nameAgain = dialog->GetDlgItemText(CStdDocNameDlg::IDC_NAME);
                         groupAgain = dialog->GetDlgItem<QComboBox>(CStdDocNameDlg::IDC_TYPE)->currentText();
                         boxes->messages.clear();
                         if (groupDeleted) {
                             typeAndOk(CStdDocNameDlg::IDC_NAME, QStringLiteral("Copy 2"))(dialog);
                             askedAgain = boxes->messages;
                         }
                         name(QStringLiteral("Copy 2"), groupDeleted ? QStringLiteral("Forms") : group)(dialog);
                     }},
                    [&] { view->OnCopy(); }));
        QCOMPARE(nameAgain, QStringLiteral("Copy"));
        QCOMPARE(groupAgain, groupDeleted ? QString() : group);
        QCOMPARE(askedAgain, groupDeleted ? QStringList{QStringLiteral("You must select a document type.")} : QStringList());
        QCOMPARE(text(QStringLiteral("SELECT [Group] FROM [StdDocs] WHERE [Description] = 'Copy 2'")),
                 groupDeleted ? QStringLiteral("Forms") : group);
    }

    // A name another user gives his document while this user chooses the file is refused in
    // words; the name dialog stands again with the name and group typed, and a new name is
    // stored once, in that group.
    void nameTakenMeanwhileIsAskedAgain()
    {
        auto* view = open<CStandardDocsView>(32887);
        QVERIFY(view);
        QFile file(files.filePath(QStringLiteral("memo.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Memo");
        file.close();
        const ModalScript::Step chosen = fromFile(file.fileName());
        QString nameAgain;
        QString groupAgain;
        QVERIFY(run({name(QStringLiteral("Memo"), QStringLiteral("Forms")),
                     [&](CDialog* dialog) {
                         other->ExecuteSQL(QStringLiteral("INSERT INTO [StdDocs] ([Description], [Group], [InUse]) "
                                                          "VALUES ('Memo', 'Letters', FALSE)"));
                         chosen(dialog);
                     },
                     [&](CDialog* dialog) {
                         nameAgain = dialog->GetDlgItemText(CStdDocNameDlg::IDC_NAME);
                         groupAgain = dialog->GetDlgItem<QComboBox>(CStdDocNameDlg::IDC_TYPE)->currentText();
                         typeAndOk(CStdDocNameDlg::IDC_NAME, QStringLiteral("Memo 2"))(dialog);
                     }},
                    [&] { view->OnAdd(); }));
        QCOMPARE(boxes->messages, QStringList{QStringLiteral("Record already exists")});
        QCOMPARE(nameAgain, QStringLiteral("Memo"));
        QCOMPARE(groupAgain, QStringLiteral("Forms"));
        QCOMPARE(text(QStringLiteral("SELECT [Group] FROM [StdDocs] WHERE [Description] = 'Memo'")),
                 QStringLiteral("Letters"));
        QCOMPARE(text(QStringLiteral("SELECT [Group] FROM [StdDocs] WHERE [Description] = 'Memo 2'")),
                 QStringLiteral("Forms"));
        QCOMPARE(stored(QStringLiteral("Memo 2")), QByteArray("Memo"));
        QCOMPARE(view->List()->GetRowCount(), 2);
    }

    // A document someone holds open is refused by every command, with nothing changed, in
    // words that name him where his mark says who he is.
    void documentInUseIsRefused_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("holder");
        QTest::addColumn<QString>("message");
        QTest::newRow("edit") << "edit" << QString() << "Document is in use and cannot be opened";
        QTest::newRow("copy") << "copy" << QString() << "Document is in use and cannot be copied";
        QTest::newRow("delete") << "delete" << QString() << "Document is in use and cannot be deleted";
        QTest::newRow("edit, JB named") << "edit" << "JB" << "Document is in use and cannot be opened\n\nJB has it open.";
        QTest::newRow("delete, JB named")
            << "delete" << "JB" << "Document is in use and cannot be deleted\n\nJB has it open.";
    }
    void documentInUseIsRefused()
    {
        QFETCH(QString, command);
        QFETCH(QString, holder);
        QFETCH(QString, message);
        // JB's mark is a taking of another window, which lives while the test does.
        std::unique_ptr<CDocumentMark> mark;
        if (holder.isEmpty()) {
            other->ExecuteSQL(QStringLiteral("UPDATE [StdDocs] SET [InUse] = TRUE"));
        } else {
            app->SetUserInitials(holder);
            mark = std::make_unique<CDocumentMark>(
                CDocumentRow(QStringLiteral("[StdDocs]"), QStringLiteral("[Document]"),
                             {{QStringLiteral("[Description]"), QStringLiteral("Offer")}}));
            QVERIFY(mark->Take(*app->GetDatabase(false)));
            app->SetUserInitials(QStringLiteral("TU"));
        }
        auto* view = open<CStandardDocsView>(32887);
        QVERIFY(view);
        view->List()->SelectRow(0);
        QVERIFY(run({}, [&] {
            if (command == QLatin1String("edit"))
                view->OnEdit();
            else if (command == QLatin1String("copy"))
                view->OnCopy();
            else
                view->OnDelete();
        }));
        QCOMPARE(boxes->messages, QStringList{message});
        QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM [StdDocs]")), QStringLiteral("1"));
        QVERIFY(!view->OpenDocument());
    }

    // Another user opens the document between Edit's look at its mark and its taking: Edit
    // is refused in the window's words, naming him, and his mark is his alone.
    void documentOpenedBetweenTheLookAndTheTake()
    {
        COleContainer letter;
        letter.items << COleItem{COleItem::Embedded, QStringLiteral("offer.txt"), QStringLiteral("Text"), QString(), "Dear"};
        const CDocumentRow offer(QStringLiteral("[StdDocs]"), QStringLiteral("[Document]"),
                                 {{QStringLiteral("[Description]"), QStringLiteral("Offer")}});
        QVERIFY(offer.Write(*other, letter.Write(), std::nullopt));
        StandInOpener opener(QStringLiteral("true"));
        auto* view = open<CStandardDocsView>(32887);
        QVERIFY(view);
        view->List()->SelectRow(0);
        TakenMeanwhile jb(*app, *app->GetDatabase(false), offer, QStringLiteral("JB"), app->GetDataSourceName());
        QVERIFY(run({}, [&] { view->OnEdit(); }));
        QVERIFY(jb.Took());
        QCOMPARE(boxes->messages, QStringList{QStringLiteral("Document is in use and cannot be opened\n\nJB has it open.")});
        QVERIFY(!view->OpenDocument());
        QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM [DocumentMarks]")), QStringLiteral("1"));
        QCOMPARE(text(QStringLiteral("SELECT [UserID] FROM [DocumentMarks]")), QStringLiteral("JB"));
    }

    // Another user opens the document while the delete's question stands: the Yes deletes
    // nothing under him, says why and leaves his mark.
    void documentOpenedWhileTheDeleteQuestionStands()
    {
        auto* view = open<CStandardDocsView>(32887);
        QVERIFY(view);
        view->List()->SelectRow(0);
        std::unique_ptr<CDocumentMark> mark;
        QStringList shown;
        SetMessageBoxHook([&](const QString& text, unsigned) {
            shown << text;
            if (text != QLatin1String("Are you sure you wish to delete this record?"))
                return int(IDOK);
            app->SetUserInitials(QStringLiteral("JB"));
            mark = std::make_unique<CDocumentMark>(CDocumentRow(QStringLiteral("[StdDocs]"), QStringLiteral("[Document]"),
                                                                {{QStringLiteral("[Description]"), QStringLiteral("Offer")}}));
            const bool taken = mark->Take(*app->GetDatabase(false));
            app->SetUserInitials(QStringLiteral("TU"));
            return taken ? int(IDYES) : int(IDNO);
        });
        view->OnDelete();
        SetMessageBoxHook({});
        QVERIFY(mark && mark->IsHeld());
        QCOMPARE(shown, (QStringList{QStringLiteral("Are you sure you wish to delete this record?"),
                                     QStringLiteral("Another user opened the document while you were asked, so it has "
                                                    "not been deleted.\n\nJB has it open.")}));
        QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM [StdDocs]")), QStringLiteral("1"));
        QCOMPARE(view->List()->GetRowCount(), 1);
        QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM [StdDocs] WHERE [InUse] = TRUE")), QStringLiteral("1"));
    }

    // Without a group in use no document can be named.
    void noGroupNoDocument()
    {
        other->ExecuteSQL(QStringLiteral("UPDATE [v-doccat] SET [InUse] = FALSE"));
        auto* view = open<CStandardDocsView>(32887);
        QVERIFY(view);
        QVERIFY(run({}, [&] { view->OnAdd(); }));
        QCOMPARE(boxes->messages,
                 QStringList{QStringLiteral(
                     "You must define at least one document group before you can add a document.")});
        QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM [StdDocs]")), QStringLiteral("1"));
    }
};

PERSONNEL_TEST(StandardDocsTest)
#include "tst_StandardDocs.moc"
