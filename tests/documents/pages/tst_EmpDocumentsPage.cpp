#include "DiaryFixture.h"
#include "DocOptionsDlg.h"
#include "DocTemplates.h"
#include "DocumentEditor.h"
#include "DocumentMark.h"
#include "DocumentMarks.h"
#include "DocumentRow.h"
#include "EmpDoc.h"
#include "EmpPage19.h"
#include "EmpPageTable.h"
#include "EmpRecordWindows.h"
#include "EmpView.h"
#include "EmployeeHold.h"
#include "FileDialogStart.h"
#include "FrameworkControls.h"
#include "HeldWriteLock.h"
#include "InsertObjectSteps.h"
#include "MainFrame.h"
#include "MergeTemplates.h"
#include "MessageBox.h"
#include "ModalScript.h"
#include "OdbcStatement.h"
#include "OfficeSuite.h"
#include "OleContainer.h"
#include "OtherUserProcess.h"
#include "ProcessLocks.h"
#include "ProfileSet.h"
#include "SavePause.h"
#include "PropertySheetEX.h"
#include "SelectDocumentDlg.h"
#include "StandInOpener.h"
#include "TableFaults.h"
#include "TestMain.h"
#include "TestWait.h"
#include "TypedListCtrl.h"
#include "ZipPackage.h"

#include <QBuffer>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

namespace {

constexpr long kDocsEmp = 12;

QByteArray PngOf(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray ContainerOf(const QString& name, const QByteArray& data)
{
    COleContainer container;
    COleItem item;
    item.name = name;
    item.userType = QStringLiteral("Test");
    item.data = data;
    container.items << item;
    return container.Write();
}

// Picks the standard document in the tree, names the copy and presses Save.
ModalScript::Step ChooseStandardDocument(const QString& stdDoc, const QString& name)
{
    return [stdDoc, name](CDialog* dialog) {
        auto* select = qobject_cast<CSelectDocumentDlg*>(dialog);
        QVERIFY(select);
        const auto found = select->Tree()->findItems(stdDoc, Qt::MatchExactly | Qt::MatchRecursive);
        QCOMPARE(found.size(), 1);
        select->Tree()->setCurrentItem(found.front());
        dialog->SetDlgItemText(CSelectDocumentDlg::IDC_NEW_NAME, name);
        pressOk(dialog);
    };
}

} // namespace

// The employee window's Documents page: its buttons by right and by state, files inserted,
// renamed and deleted, a copy of a standard document with its preview, and a file dropped
// on the window.
class EmpDocumentsPageTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<DiaryFixture> fx;
    std::unique_ptr<CMainFrame> frame;
    std::shared_ptr<CProfileSet> profile;
    QTemporaryDir files;
    QTemporaryDir dataHome; // where the merge data file goes when the database is no file
    QByteArray oldDataHome;

    QString file(const QString& name, const QByteArray& content)
    {
        QFile f(files.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(content);
        return f.fileName();
    }
    // The first column of the first row of "SELECT <sql>".
    QString scalar(const QString& sql)
    {
        OdbcStatement st(*fx->db());
        st.execDirect(fx->db()->rewrite(QStringLiteral("SELECT ") + sql));
        return st.fetch() ? st.getText(1) : QStringLiteral("<none>");
    }
    CDocumentRow EmpRow(const QString& description)
    {
        return CDocumentRow(QStringLiteral("[EmployeeDocuments]"), QStringLiteral("[Documents]"),
                            {{QStringLiteral("[empid]"), qlonglong(kDocsEmp)},
                             {QStringLiteral("[Description]"), description}});
    }
    CEmpView* openWindow()
    {
        OpenEmployeeRecord(kDocsEmp, -1);
        CEmpDoc* doc = FindOpenEmployeeDoc(kDocsEmp);
        return doc ? doc->GetEmpView() : nullptr;
    }
    CEmpPage19* documentsPage(CEmpView* view)
    {
        auto* page = view ? dynamic_cast<CEmpPage19*>(view->GetPage(EmpPage::Documents)) : nullptr;
        if (!page || !view->GetSheet()->SetActivePage(page))
            return nullptr;
        return page;
    }
    QList<bool> buttons(CEmpPage19* page)
    {
        QList<bool> states;
        for (int id : {int(CEmpPage19::IDC_STD_DOC), int(CEmpPage19::IDC_INSERT), int(CEmpPage19::IDC_EXPLORER),
                       int(CEmpPage19::IDC_PROPERTIES), int(CEmpPage19::IDC_ACTIVATE), int(CEmpPage19::IDC_DELETE)})
            states << page->GetDlgItem(id)->isEnabled();
        return states;
    }
    // How another user takes the employee's "Contract" away from a Documents page that lists it.
    enum class Gone
    {
        Renamed,     // through its properties
        Deleted,     // on its own
        WithEmployee // with the employee, whose delete takes his documents
    };
    // The employee's "Contract" listed and chosen on his Documents page (*page), then taken away
    // by another user on his own connection under the employee's hold.
    void listContractThenTakeItAway(Gone how, CEmpPage19** page)
    {
        fx->exec(QStringLiteral("INSERT INTO [EmployeeDocuments] ([empid], [Description], [ClassType]) "
                                "VALUES (12, 'Contract', 'Text')"));
        *page = documentsPage(openWindow());
        QVERIFY(*page);
        const std::unique_ptr<CDatabase> other = TestDb::open(fx->app->GetDataSourceName());
        QVERIFY(other->BeginTrans());
        QVERIFY(HoldEmployee(*other, kDocsEmp));
        if (how == Gone::Renamed) {
            CDocumentProperties asRead{QStringLiteral("Contract"), QString()};
            QCOMPARE(WriteDocumentProperties(*other, QStringLiteral("[EmployeeDocuments]"),
                                             {{QStringLiteral("[empid]"), qlonglong(kDocsEmp)}}, asRead,
                                             {QStringLiteral("Signed contract"), QString()}),
                     PropertiesWritten::Yes);
        } else {
            other->ExecuteSQL(QStringLiteral("DELETE FROM [EmployeeDocuments] WHERE [empid] = 12"));
        }
        if (how == Gone::WithEmployee)
            other->ExecuteSQL(QStringLiteral("DELETE FROM [Employee] WHERE [empid] = 12"));
        QVERIFY(other->CommitTrans());
        (*page)->List()->SelectRow(0);
    }

    void run(ModalScript& script, const std::function<void()>& action)
    {
        action();
        script.stop();
        QVERIFY(script.done());
    }

    // A standard document of the Letters group holding one file.
    void addStandardLetter(const QString& name, const QString& file, const QByteArray& text)
    {
        QVERIFY(ExecuteDocumentStatement(
            *fx->db(), QStringLiteral("INSERT INTO [StdDocs] ([Description], [Group], [InUse], [Document]) VALUES (?, 'Letters', FALSE, ?)"),
            {name, ContainerOf(file, text)}));
    }
    // The other user's delete, holding him first as the program's deletes do.
    void deleteEmployeeAsAnotherUser()
    {
        const std::unique_ptr<CDatabase> other = TestDb::open(fx->app->GetDataSourceName());
        QVERIFY(other->BeginTrans());
        QVERIFY(HoldEmployee(*other, kDocsEmp));
        other->ExecuteSQL(QStringLiteral("DELETE FROM [Employee] WHERE [empid] = 12"));
        QVERIFY(other->CommitTrans());
    }

private slots:
    void initTestCase()
    {
        RegisterFrameworkControls();
        oldDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
    }
    void cleanupTestCase()
    {
        if (oldDataHome.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", oldDataHome);
    }
    void init()
    {
        // The other user's run works on the test's database as it stands.
        const QStringList theirs = OtherUserProcess::Lines();
        fx = theirs.isEmpty() ? std::make_unique<DiaryFixture>() : std::make_unique<DiaryFixture>(theirs.at(0));
        profile = std::make_shared<CProfileSet>();
        fx->app->SetUserProfile(profile);
        if (!theirs.isEmpty()) {
            frame = std::make_unique<CMainFrame>(*fx->app);
            frame->LoadFrame(128);
            RegisterDocTemplates(*fx->app);
            frame->show();
            return;
        }
        fx->exec(QStringLiteral("INSERT INTO [v-deptlocover] ([Initials], [DeptCode], [LocCode]) "
                                "VALUES ('JS', '<<ALL>>', '<<ALL>>')"));
        for (long empid : {12, 14})
            fx->exec(QStringLiteral("INSERT INTO [Employee2] ([empid]) VALUES (%1)").arg(empid));
        frame = std::make_unique<CMainFrame>(*fx->app);
        frame->LoadFrame(128);
        RegisterDocTemplates(*fx->app);
        frame->show();
    }
    void cleanup()
    {
        SetFileDialogHook({});
        fx->app->CloseAllDocuments(true);
        frame.reset();
        GetEmpWindowHooks().dropDocument = nullptr;
        fx.reset();
    }

    // Every button is greyed for a user whose documents are read-only; otherwise the ones
    // that need a document follow the list.
    void buttonsFollowRightAndList_data()
    {
        QTest::addColumn<int>("right");
        QTest::addColumn<bool>("hasDocument");
        QTest::addColumn<QList<bool>>("expected");
        QTest::newRow("full, empty") << 0 << false << QList<bool>{true, true, true, false, false, false};
        QTest::newRow("full, a document") << 0 << true << QList<bool>{true, true, true, true, true, true};
        QTest::newRow("read-only, empty") << 2 << false << QList<bool>{false, false, false, false, false, false};
        QTest::newRow("read-only, a document") << 2 << true << QList<bool>{false, false, false, false, false, false};
    }
    void buttonsFollowRightAndList()
    {
        QFETCH(int, right);
        QFETCH(bool, hasDocument);
        QFETCH(QList<bool>, expected);
        profile->m_Document = right;
        if (hasDocument)
            fx->exec(QStringLiteral("INSERT INTO [EmployeeDocuments] ([empid], [Description], [ClassType]) "
                                    "VALUES (12, 'Contract', 'Text')"));
        CEmpPage19* page = documentsPage(openWindow());
        QVERIFY(page);
        QCOMPARE(page->List()->GetRowCount(), hasDocument ? 1 : 0);
        QCOMPARE(buttons(page), expected);
        // A read-only user's commands do nothing even when they arrive.
        if (right == 2 && hasDocument) {
            page->OnActivate();
            page->OnDelete();
            QVERIFY(!page->OpenDocument());
            QCOMPARE(scalar(QStringLiteral("COUNT(*) FROM [EmployeeDocuments]")), QStringLiteral("1"));
            QVERIFY(fx->messages.isEmpty());
        }
    }

    // A file inserted is stored whole; a second document of the same name or a name with a
    // bar is refused with the dialog kept; in use blocks Properties; a linked file survives
    // its row's delete; no row is not in use.
    void insertRenameDelete()
    {
        CEmpPage19* page = documentsPage(openWindow());
        QVERIFY(page);
        const QString path = file(QStringLiteral("contract.txt"), "Terms and conditions");
        ModalScript insert({insertFile(path, false),
                            typeAndOk(CDocOptionsDlg::IDC_DESCRIPTION, QStringLiteral("Contract"))});
        run(insert, [&] { page->OnInsert(); });
        QCOMPARE(page->List()->GetCellText(0, 0), QStringLiteral("Contract"));
        std::optional<QByteArray> stored = EmpRow(QStringLiteral("Contract")).ReadDocument(*fx->db());
        QVERIFY(stored);
        COleContainer container;
        QVERIFY(container.Read(*stored));
        QCOMPARE(container.items.front().data, QByteArray("Terms and conditions"));

        ModalScript refused({insertFile(path, true), typeAndOk(CDocOptionsDlg::IDC_DESCRIPTION, QStringLiteral("CONTRACT")),
                             typeAndOk(CDocOptionsDlg::IDC_DESCRIPTION, QStringLiteral("Link | copy")),
                             typeAndOk(CDocOptionsDlg::IDC_DESCRIPTION, QStringLiteral("Linked contract"))});
        run(refused, [&] { page->OnInsert(); });
        QCOMPARE(fx->messages, (QStringList{"A document already exists with the specified name for this employee",
                                            "Invalid character entered."}));
        QCOMPARE(scalar(QStringLiteral("[Location] FROM [EmployeeDocuments] WHERE [Description] = 'Linked contract'")),
                 path);
        QCOMPARE(page->List()->GetRowCount(), 2);

        fx->messages.clear();
        fx->exec(QStringLiteral("UPDATE [EmployeeDocuments] SET [InUse] = TRUE WHERE [Description] = 'Contract'"));
        page->List()->SelectRow(1);
        page->OnProperties();
        QCOMPARE(fx->messages, QStringList{"Document is in use and cannot be opened"});
        fx->exec(QStringLiteral("UPDATE [EmployeeDocuments] SET [InUse] = FALSE"));

        ModalScript rename({typeAndOk(CDocOptionsDlg::IDC_DESCRIPTION, QStringLiteral("Signed contract"))});
        run(rename, [&] { page->OnProperties(); });
        QCOMPARE(page->List()->GetCellText(1, 0), QStringLiteral("Signed contract"));
        QVERIFY(EmpRow(QStringLiteral("Signed contract")).ReadDocument(*fx->db()));
        QVERIFY(!CEmpPage19::IsEmployeeDocumentInUse(QStringLiteral("Contract"), kDocsEmp));

        fx->messages.clear();
        page->List()->SelectRow(0);
        page->OnDelete();
        QCOMPARE(fx->messages, QStringList{"Do you want to delete the link Veltro Personnel has to this document ?"});
        QVERIFY(QFile::exists(path));
        QCOMPARE(page->List()->GetRowCount(), 1);
        QCOMPARE(scalar(QStringLiteral("COUNT(*) FROM [EmployeeDocuments]")), QStringLiteral("1"));
    }

    // Another user opens the document while the delete's question stands: the Yes deletes
    // nothing under him, says why and leaves his mark.
    void documentOpenedWhileTheDeleteQuestionStands()
    {
        fx->exec(QStringLiteral("INSERT INTO [EmployeeDocuments] ([empid], [Description], [ClassType], [InUse]) "
                                "VALUES (12, 'Contract', 'Text', FALSE)"));
        CEmpPage19* page = documentsPage(openWindow());
        QVERIFY(page);
        page->List()->SelectRow(0);
        std::unique_ptr<CDocumentMark> mark;
        QStringList shown;
        SetMessageBoxHook([&](const QString& text, unsigned) {
            shown << text;
            if (!text.startsWith(QLatin1String("Do you want to delete")))
                return int(IDOK);
            fx->app->SetUserInitials(QStringLiteral("AB"));
            mark = std::make_unique<CDocumentMark>(EmpRow(QStringLiteral("Contract")));
            const bool taken = mark->Take(*fx->db());
            fx->app->SetUserInitials(QStringLiteral("JS"));
            return taken ? int(IDYES) : int(IDNO);
        });
        page->OnDelete();
        SetMessageBoxHook({});
        QVERIFY(mark && mark->IsHeld());
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.last(), QStringLiteral("Another user opened the document while you were asked, so it has not "
                                              "been deleted.\n\nAB has it open."));
        QCOMPARE(scalar(QStringLiteral("COUNT(*) FROM [EmployeeDocuments]")), QStringLiteral("1"));
        QCOMPARE(page->List()->GetRowCount(), 1);
    }

    // Another user deletes the employee while his Documents page is open: a file inserted
    // then, or a document renamed, is refused in words and nothing is stored.
    void aDeletedEmployeeIsGivenNoDocument()
    {
        fx->exec(QStringLiteral("INSERT INTO [EmployeeDocuments] ([empid], [Description], [ClassType]) "
                                "VALUES (12, 'Contract', 'Text')"));
        addStandardLetter(QStringLiteral("Plain"), QStringLiteral("Note.txt"), "no picture");
        CEmpPage19* page = documentsPage(openWindow());
        QVERIFY(page);
        StandInOpener opener(QStringLiteral("true"));
        // The standard copy's picker is answered before he goes, as a user who chose while
        // another user deleted him.
        ModalScript copy({[&](CDialog* dialog) {
            deleteEmployeeAsAnotherUser();
            ChooseStandardDocument(QStringLiteral("Plain"), QStringLiteral("Plain copy"))(dialog);
        }});
        run(copy, [&] { page->OnStdDoc(); });
        // His deletion is said, and nothing is put up again: nothing typed could be stored.
        QCOMPARE(fx->messages, QStringList{EmployeeDeletedMessage()});

        fx->messages.clear();
        const QString path = file(QStringLiteral("contract.txt"), "Terms and conditions");
        ModalScript insert({insertFile(path, false),
                            typeAndOk(CDocOptionsDlg::IDC_DESCRIPTION, QStringLiteral("Late contract"))});
        run(insert, [&] { page->OnInsert(); });
        QCOMPARE(fx->messages, QStringList{EmployeeDeletedMessage()});
        QCOMPARE(page->List()->GetRowCount(), 1);

        fx->messages.clear();
        page->List()->SelectRow(0);
        ModalScript rename({typeAndOk(CDocOptionsDlg::IDC_DESCRIPTION, QStringLiteral("Signed contract"))});
        run(rename, [&] { page->OnProperties(); });
        QCOMPARE(fx->messages, QStringList{EmployeeDeletedMessage()});
        QCOMPARE(page->List()->GetCellText(0, 0), QStringLiteral("Contract"));
        QCOMPARE(scalar(QStringLiteral("[Description] FROM [EmployeeDocuments]")), QStringLiteral("Contract"));
        QCOMPARE(scalar(QStringLiteral("COUNT(*) FROM [EmployeeDocuments]")), QStringLiteral("1"));
    }

    // Properties asked for on a document another user deleted since the list was read, with
    // the employee (whose delete takes his documents) or on its own, say so in words and read
    // the list again; no options stand, as there is nothing to change.
    void propertiesOfADocumentGoneSinceTheListWasRead_data()
    {
        QTest::addColumn<bool>("withEmployee");
        QTest::newRow("employee deleted") << true;
        QTest::newRow("document deleted") << false;
    }
    void propertiesOfADocumentGoneSinceTheListWasRead()
    {
        QFETCH(bool, withEmployee);
        CEmpPage19* page = nullptr;
        listContractThenTakeItAway(withEmployee ? Gone::WithEmployee : Gone::Deleted, &page);
        if (QTest::currentTestFailed())
            return;
        ModalScript none({});
        run(none, [&] { page->OnProperties(); });
        QCOMPARE(fx->messages, QStringList{withEmployee ? EmployeeDeletedMessage() : DocumentDeletedMessage()});
        QCOMPARE(page->List()->GetRowCount(), 0);
    }

    // A document whose every holder is gone (a release the database refused leaves the flag and
    // its holder's note, which count as gone) is free: renamed through its Properties, it is
    // flagged and noted under neither name, and opens.
    void renamingADocumentItsHoldersLeftFreesIt()
    {
        fx->exec(QStringLiteral("INSERT INTO [EmployeeDocuments] ([empid], [Description], [ClassType]) "
                                "VALUES (12, 'Contract', 'Text')"));
        CEmpPage19* page = documentsPage(openWindow());
        QVERIFY(page);
        {
            CDocumentMark mark(EmpRow(QStringLiteral("Contract")));
            QVERIFY(mark.Take(*fx->db()));
            DocumentMarks::LetGo(mark.HandOver());
        }
        page->List()->SelectRow(0);
        ModalScript rename({typeAndOk(CDocOptionsDlg::IDC_DESCRIPTION, QStringLiteral("Signed contract"))});
        run(rename, [&] { page->OnProperties(); });
        QCOMPARE(fx->messages, QStringList());
        QCOMPARE(scalar(QStringLiteral("[Description] FROM [EmployeeDocuments]")), QStringLiteral("Signed contract"));
        QVERIFY(!EmpRow(QStringLiteral("Signed contract")).FlagSet(*fx->db()));
        QCOMPARE(scalar(QStringLiteral("COUNT(*) FROM [DocumentMarks]")), QStringLiteral("0"));
        QVERIFY(!EmpRow(QStringLiteral("Signed contract")).IsInUse(*fx->db()));
    }

    // Activate pressed on a document another user renamed in its Properties or deleted since
    // the list was read says so in words; nothing opens and nothing is marked.
    void activateOfADocumentGoneSinceTheListWasRead_data()
    {
        QTest::addColumn<bool>("renamed");
        QTest::newRow("renamed") << true;
        QTest::newRow("deleted") << false;
    }
    void activateOfADocumentGoneSinceTheListWasRead()
    {
        QFETCH(bool, renamed);
        CEmpPage19* page = nullptr;
        listContractThenTakeItAway(renamed ? Gone::Renamed : Gone::Deleted, &page);
        if (QTest::currentTestFailed())
            return;
        StandInOpener opener(QStringLiteral("exit 0"));
        page->OnActivate();
        QCOMPARE(fx->messages, QStringList{DocumentDeletedMessage()});
        QVERIFY(!page->OpenDocument());
        QCOMPARE(scalar(QStringLiteral("COUNT(*) FROM [DocumentMarks]")), QStringLiteral("0"));
    }

    // A document's insert or rename the database refuses is said, and its options stand
    // again with the description and notes typed: OK once the refusal is gone stores them
    // once.
    void refusedOptionsStandAgainAsTyped_data()
    {
        QTest::addColumn<bool>("rename");
        QTest::newRow("insert") << false;
        QTest::newRow("rename") << true;
    }
    void refusedOptionsStandAgainAsTyped()
    {
        QFETCH(bool, rename);
        fx->exec(QStringLiteral("INSERT INTO [EmployeeDocuments] ([empid], [Description], [ClassType]) "
                                "VALUES (12, 'Contract', 'Text')"));
        CEmpPage19* page = documentsPage(openWindow());
        QVERIFY(page);
        const QString change = rename ? QStringLiteral("UPDATE") : QStringLiteral("INSERT");
        TableFaults::RefuseChanges(*fx->db(), QStringLiteral("EmployeeDocuments"), change,
                                   QStringLiteral("documents are kept"));
        QString description;
        QString notes;
        const ModalScript::Step typed = [](CDialog* dialog) {
            dialog->SetDlgItemText(CDocOptionsDlg::IDC_NOTES, QStringLiteral("Signed in March"));
            typeAndOk(CDocOptionsDlg::IDC_DESCRIPTION, QStringLiteral("Signed contract"))(dialog);
        };
        const ModalScript::Step okAgain = [&](CDialog* dialog) {
            description = dialog->GetDlgItemText(CDocOptionsDlg::IDC_DESCRIPTION);
            notes = dialog->GetDlgItemText(CDocOptionsDlg::IDC_NOTES);
            TableFaults::AllowChanges(*fx->db(), QStringLiteral("EmployeeDocuments"), change);
            pressOk(dialog);
        };
        if (rename) {
            page->List()->SelectRow(0);
            ModalScript steps({typed, okAgain});
            run(steps, [&] { page->OnProperties(); });
        } else {
            const QString path = file(QStringLiteral("signed.txt"), "Signed");
            ModalScript steps({insertFile(path, false), typed, okAgain});
            run(steps, [&] { page->OnInsert(); });
        }
        QCOMPARE(fx->messages.size(), 1);
        QVERIFY2(fx->messages.first().contains(QLatin1String("documents are kept")), qPrintable(fx->messages.first()));
        QCOMPARE(description, QStringLiteral("Signed contract"));
        QCOMPARE(notes, QStringLiteral("Signed in March"));
        QCOMPARE(scalar(QStringLiteral("COUNT(*) FROM [EmployeeDocuments] WHERE [Description] = 'Signed contract' AND "
                                       "[Notes] = 'Signed in March'")),
                 QStringLiteral("1"));
        QCOMPARE(scalar(QStringLiteral("COUNT(*) FROM [EmployeeDocuments]")), rename ? QStringLiteral("1") : QStringLiteral("2"));
        QCOMPARE(page->List()->GetRowCount(), rename ? 1 : 2);
    }

    // A document another user deletes while its options stand is not renamed into being: the
    // rename says so, stores nothing and the list is read again.
    void renameOfADocumentDeletedMeanwhile()
    {
        fx->exec(QStringLiteral("INSERT INTO [EmployeeDocuments] ([empid], [Description], [ClassType]) "
                                "VALUES (12, 'Contract', 'Text')"));
        CEmpPage19* page = documentsPage(openWindow());
        QVERIFY(page);
        page->List()->SelectRow(0);
        const ModalScript::Step renamed = typeAndOk(CDocOptionsDlg::IDC_DESCRIPTION, QStringLiteral("Signed contract"));
        ModalScript rename({[&](CDialog* dialog) {
            fx->exec(QStringLiteral("DELETE FROM [EmployeeDocuments] WHERE [Description] = 'Contract'"));
            renamed(dialog);
        }});
        run(rename, [&] { page->OnProperties(); });
        QCOMPARE(fx->messages, QStringList{"The document was renamed or deleted meanwhile."});
        QCOMPARE(scalar(QStringLiteral("COUNT(*) FROM [EmployeeDocuments]")), QStringLiteral("0"));
        QCOMPARE(page->List()->GetRowCount(), 0);
    }

    // Another user opens the document while its options stand: OK refuses the rename or the
    // notes in words naming him, the options stand again as typed, and the document keeps its
    // name, its notes and his mark, which his close then clears; the document is free again.
    void documentOpenedWhileItsOptionsStand_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::newRow("renamed") << int(CDocOptionsDlg::IDC_DESCRIPTION) << QStringLiteral("Signed contract");
        QTest::newRow("notes") << int(CDocOptionsDlg::IDC_NOTES) << QStringLiteral("Filed");
    }
    void documentOpenedWhileItsOptionsStand()
    {
        QFETCH(int, field);
        QFETCH(QString, typed);
        fx->exec(QStringLiteral("INSERT INTO [EmployeeDocuments] ([empid], [Description], [ClassType], [Notes], "
                                "[InUse]) VALUES (12, 'Contract', 'Text', 'Signed', FALSE)"));
        CEmpPage19* page = documentsPage(openWindow());
        QVERIFY(page);
        page->List()->SelectRow(0);
        const std::unique_ptr<CDatabase> other = TestDb::open(fx->app->GetDataSourceName());
        CDocumentMark theirs(EmpRow(QStringLiteral("Contract")));
        QString standing;
        ModalScript options({[&](CDialog* dialog) {
                                 fx->app->SetUserInitials(QStringLiteral("AB"));
                                 QVERIFY(theirs.Take(*other));
                                 fx->app->SetUserInitials(QStringLiteral("JS"));
                                 typeAndOk(field, typed)(dialog);
                             },
                             [&](CDialog* dialog) {
                                 standing = dialog->GetDlgItemText(field);
                                 cancel()(dialog);
                             }});
        run(options, [&] { page->OnProperties(); });
        QCOMPARE(fx->messages, QStringList{"The document is in use by another user, so nothing of it has been "
                                           "changed. Try again once it is closed.\n\nAB has it open."});
        QCOMPARE(standing, typed);
        QCOMPARE(scalar(QStringLiteral("[Description] FROM [EmployeeDocuments]")), QStringLiteral("Contract"));
        QCOMPARE(scalar(QStringLiteral("[Notes] FROM [EmployeeDocuments]")), QStringLiteral("Signed"));
        QCOMPARE(EmpRow(QStringLiteral("Contract")).Holder(*fx->db()), std::optional<QString>(QStringLiteral("AB")));
        QVERIFY(theirs.Release());
        QVERIFY(!EmpRow(QStringLiteral("Contract")).IsInUse(*fx->db()));
        QCOMPARE(page->List()->GetCellText(0, 0), QStringLiteral("Contract"));
    }

    // Another user opens the document at the moment the rename has checked it is free: the
    // rename holds the row it read, so his opening waits and gives up, and the renamed
    // document is free under its new name, never left marked for a holder who cannot clear it.
    void documentOpenedAsTheRenameWrites()
    {
        fx->exec(QStringLiteral("INSERT INTO [EmployeeDocuments] ([empid], [Description], [ClassType], [InUse]) "
                                "VALUES (12, 'Contract', 'Text', FALSE)"));
        CEmpPage19* page = documentsPage(openWindow());
        QVERIFY(page);
        page->List()->SelectRow(0);
        const std::unique_ptr<CDatabase> other =
            TestDb::open(HeldWriteLock::ShortLockWait(fx->app->GetDataSourceName()));
        MessageBoxRecorder::SetAnotherUsersConnection(other.get(), true);
        CDocumentMark theirs(EmpRow(QStringLiteral("Contract")));
        bool came = false;
        bool taken = false;
        SetSavePauseHook([&] {
            if (std::exchange(came, true))
                return;
            fx->app->SetUserInitials(QStringLiteral("AB"));
            taken = theirs.Take(*other);
            fx->app->SetUserInitials(QStringLiteral("JS"));
        });
        ModalScript rename({typeAndOk(CDocOptionsDlg::IDC_DESCRIPTION, QStringLiteral("Signed contract"))});
        run(rename, [&] { page->OnProperties(); });
        SetSavePauseHook({});
        MessageBoxRecorder::SetAnotherUsersConnection(other.get(), false);
        QVERIFY(came);
        QVERIFY(!taken);
        QVERIFY2(fx->messages.isEmpty(), qPrintable(fx->messages.join(QLatin1Char('|'))));
        QCOMPARE(scalar(QStringLiteral("[Description] FROM [EmployeeDocuments]")), QStringLiteral("Signed contract"));
        QVERIFY(!EmpRow(QStringLiteral("Signed contract")).IsInUse(*fx->db()));
        QCOMPARE(scalar(QStringLiteral("COUNT(*) FROM [EmployeeDocuments] WHERE [InUse] = TRUE")), QStringLiteral("0"));
    }

    // Two users change one document's notes, each in options read before the other's OK: the
    // second is refused in words that say what his options standing again offer, never writes over
    // the first's notes unseen, and his options stand again as he typed them. OK there stores
    // his once; Cancel keeps the first user's.
    void notesChangedMeanwhileAreNotWrittenOver_data()
    {
        QTest::addColumn<bool>("okAgain");
        QTest::newRow("OK again: stored once") << true;
        QTest::newRow("cancelled: theirs kept") << false;
    }
    void notesChangedMeanwhileAreNotWrittenOver()
    {
        QFETCH(bool, okAgain);
        fx->exec(QStringLiteral("INSERT INTO [v-deptlocover] ([Initials], [DeptCode], [LocCode]) "
                                "VALUES ('AB', '<<ALL>>', '<<ALL>>')"));
        fx->exec(QStringLiteral("INSERT INTO [EmployeeDocuments] ([empid], [Description], [ClassType], [Notes]) "
                                "VALUES (12, 'Contract', 'Text', 'Signed')"));
        CEmpPage19* page = documentsPage(openWindow());
        QVERIFY(page);
        page->List()->SelectRow(0);
        QString theirs;
        QString description;
        QString notes;
        const ModalScript::Step mine = [&](CDialog* dialog) {
            theirs = OtherUserProcess::Run(QStringLiteral("EmpDocumentsPageTest"), QStringLiteral("anotherUserChangesTheNotes"),
                                           {fx->app->GetDataSourceName(), QStringLiteral("Signed by the head of sales")});
            dialog->SetDlgItemText(CDocOptionsDlg::IDC_NOTES, QStringLiteral("Signed and filed"));
            pressOk(dialog);
        };
        const ModalScript::Step again = [&](CDialog* dialog) {
            description = dialog->GetDlgItemText(CDocOptionsDlg::IDC_DESCRIPTION);
            notes = dialog->GetDlgItemText(CDocOptionsDlg::IDC_NOTES);
            okAgain ? pressOk(dialog) : cancel()(dialog);
        };
        ModalScript options({mine, again});
        run(options, [&] { page->OnProperties(); });
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        // The words say what the properties standing again offer, not to close a window.
        QCOMPARE(fx->messages,
                 QStringList{QStringLiteral(
                     "Another user has changed this document's name or notes since you opened its "
                     "properties. What you typed is still there: press OK to store it "
                     "over their change, or Cancel to keep theirs.")});
        QCOMPARE(description, QStringLiteral("Contract"));
        QCOMPARE(notes, QStringLiteral("Signed and filed"));
        QCOMPARE(scalar(QStringLiteral("COUNT(*) FROM [EmployeeDocuments]")), QStringLiteral("1"));
        QCOMPARE(scalar(QStringLiteral("[Notes] FROM [EmployeeDocuments] WHERE [Description] = 'Contract'")),
                 okAgain ? QStringLiteral("Signed and filed") : QStringLiteral("Signed by the head of sales"));
        QCOMPARE(page->List()->GetCellText(0, 0), QStringLiteral("Contract"));
    }
    // The other user of notesChangedMeanwhileAreNotWrittenOver: his notes through the page's
    // options; nothing to do in a run of its own.
    void anotherUserChangesTheNotes()
    {
        const QStringList lines = OtherUserProcess::Lines();
        if (lines.size() != 2)
            QSKIP("The other user of notesChangedMeanwhileAreNotWrittenOver, run by it");
        CEmpPage19* page = documentsPage(openWindow());
        QVERIFY(page);
        page->List()->SelectRow(0);
        ModalScript options({[&](CDialog* dialog) {
            dialog->SetDlgItemText(CDocOptionsDlg::IDC_NOTES, lines.at(1));
            pressOk(dialog);
        }});
        run(options, [&] { page->OnProperties(); });
        QVERIFY2(fx->messages.isEmpty(), qPrintable(fx->messages.join(QLatin1Char('|'))));
    }

    // A standard document's copy the database refuses is said, and the choice stands again
    // with the standard document and the new name as given: OK once the refusal is gone
    // stores the copy once; Cancel stores nothing.
    void refusedStandardCopyStandsAgain_data()
    {
        QTest::addColumn<bool>("okAgain");
        QTest::newRow("OK again") << true;
        QTest::newRow("cancelled") << false;
    }
    void refusedStandardCopyStandsAgain()
    {
        QFETCH(bool, okAgain);
        CDatabase* db = fx->db();
        addStandardLetter(QStringLiteral("Plain"), QStringLiteral("Note.txt"), "no picture");
        addStandardLetter(QStringLiteral("Other"), QStringLiteral("Other.txt"), "other");
        CEmpPage19* page = documentsPage(openWindow());
        QVERIFY(page);
        StandInOpener opener(QStringLiteral("true"));
        TableFaults::RefuseChanges(*db, QStringLiteral("EmployeeDocuments"), QStringLiteral("INSERT"),
                                   QStringLiteral("documents are kept"));
        QString chosenAgain;
        QString nameAgain;
        ModalScript copy({ChooseStandardDocument(QStringLiteral("Plain"), QStringLiteral("Plain copy")),
                          [&](CDialog* dialog) {
                              auto* select = qobject_cast<CSelectDocumentDlg*>(dialog);
                              QVERIFY(select && select->Tree()->currentItem());
                              chosenAgain = select->Tree()->currentItem()->text(0);
                              nameAgain = dialog->GetDlgItemText(CSelectDocumentDlg::IDC_NEW_NAME);
                              if (!okAgain) {
                                  cancel()(dialog);
                                  return;
                              }
                              TableFaults::AllowChanges(*db, QStringLiteral("EmployeeDocuments"),
                                                        QStringLiteral("INSERT"));
                              pressOk(dialog);
                          }});
        run(copy, [&] { page->OnStdDoc(); });
        QCOMPARE(fx->messages.size(), 1);
        QVERIFY2(fx->messages.first().contains(QLatin1String("documents are kept")), qPrintable(fx->messages.first()));
        QCOMPARE(chosenAgain, QStringLiteral("Plain"));
        QCOMPARE(nameAgain, QStringLiteral("Plain copy"));
        QCOMPARE(scalar(QStringLiteral("COUNT(*) FROM [EmployeeDocuments] WHERE [Description] = 'Plain copy'")),
                 okAgain ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(page->List()->GetRowCount(), okAgain ? 1 : 0);
    }

    // A standard document another user deleted while the picker stood is not copied: said, and
    // the picker not put up again, as there is nothing to copy.
    void standardDocumentDeletedMeanwhileIsSaid()
    {
        addStandardLetter(QStringLiteral("Plain"), QStringLiteral("Note.txt"), "no picture");
        CEmpPage19* page = documentsPage(openWindow());
        QVERIFY(page);
        StandInOpener opener(QStringLiteral("true"));
        ModalScript copy({[&](CDialog* dialog) {
            const std::unique_ptr<CDatabase> other = TestDb::open(fx->app->GetDataSourceName());
            other->ExecuteSQL(QStringLiteral("DELETE FROM [StdDocs] WHERE [Description] = 'Plain'"));
            ChooseStandardDocument(QStringLiteral("Plain"), QStringLiteral("Plain copy"))(dialog);
        }});
        run(copy, [&] { page->OnStdDoc(); });
        QCOMPARE(fx->messages, QStringList{QStringLiteral("The document has been deleted by another user.")});
        QCOMPARE(scalar(QStringLiteral("COUNT(*) FROM [EmployeeDocuments]")), QStringLiteral("0"));
        QCOMPARE(page->List()->GetRowCount(), 0);
    }

    // Std Doc copies the standard document into a new document of the employee, its letter
    // merged with the employee's values, and opens it; its preview shows the thumbnail an OpenDocument file carries, a picture
    // scaled, or nothing, and never writes the template back.
    void standardDocumentCopyAndPreview()
    {
        CZipPackage odt;
        QVERIFY(odt.Read(MergeTemplates::odtTemplate()));
        odt.Set(QStringLiteral("Thumbnails/thumbnail.png"), PngOf(40, 60));
        odt.Set(QStringLiteral("META-INF/manifest.xml"),
                odt.Get(QStringLiteral("META-INF/manifest.xml"))
                    .replace("</manifest:manifest>", "<manifest:file-entry manifest:full-path=\"Thumbnails/thumbnail.png\" "
                                                     "manifest:media-type=\"image/png\"/></manifest:manifest>"));
        const QByteArray letter = ContainerOf(QStringLiteral("Letter.odt"), odt.Write());
        const QByteArray photo = ContainerOf(QStringLiteral("Logo.png"), PngOf(800, 400));
        const QByteArray plain = ContainerOf(QStringLiteral("Note.txt"), "no picture");
        CDatabase* db = fx->db();
        for (const auto& [name, bytes] : {std::pair{QStringLiteral("Welcome letter"), letter},
                                         std::pair{QStringLiteral("Logo"), photo},
                                         std::pair{QStringLiteral("Plain"), plain}})
            QVERIFY(ExecuteDocumentStatement(
                *db, QStringLiteral("INSERT INTO [StdDocs] ([Description], [Group], [InUse], [Document]) VALUES (?, 'Letters', FALSE, ?)"),
                {name, bytes}));

        CEmpPage19* page = documentsPage(openWindow());
        QVERIFY(page);
        QList<bool> previews;
        const auto previewOf = [&previews](const QString& stdDoc) {
            return [stdDoc, &previews](CDialog* dialog) {
                auto* select = qobject_cast<CSelectDocumentDlg*>(dialog);
                QVERIFY(select);
                const auto found = select->Tree()->findItems(stdDoc, Qt::MatchExactly | Qt::MatchRecursive);
                QCOMPARE(found.size(), 1);
                select->Tree()->setCurrentItem(found.front());
                previews << select->HasPreviewPicture();
                if (!select->HasPreviewPicture())
                    QCOMPARE(select->GetDlgItemText(CSelectDocumentDlg::IDC_PREVIEW_FRAME),
                             QStringLiteral("No Preview Available"));
                dialog->RouteCommand(IDCANCEL);
            };
        };
        ModalScript look({previewOf(QStringLiteral("Welcome letter")), previewOf(QStringLiteral("Logo")),
                          previewOf(QStringLiteral("Plain"))});
        run(look, [&] {
            page->OnStdDoc();
            page->OnStdDoc();
            page->OnStdDoc();
        });
        QCOMPARE(previews, (QList<bool>{true, true, false}));
        const CDocumentRow template_(QStringLiteral("[StdDocs]"), QStringLiteral("[Document]"),
                                     {{QStringLiteral("[Description]"), QStringLiteral("Welcome letter")}});
        QCOMPARE(*template_.ReadDocument(*db), letter);
        QVERIFY(!template_.IsInUse(*db));

        // The stand-in notes every file or folder it is asked to open.
        // Its own list of what was opened: no other test's opener adds to it.
        const QString opened = files.filePath(QStringLiteral("opened-by-copy"));
        StandInOpener opener(QStringLiteral("printf '%s\\n' \"$1\" >> '%1'").arg(opened));
        const auto openedPaths = [&opened] {
            QFile f(opened);
            return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                               : QStringList();
        };
        // A group is no choice; a template another window holds open cannot be chosen; a
        // name must be fit to find the document by.
        fx->exec(QStringLiteral("UPDATE [StdDocs] SET [InUse] = TRUE WHERE [Description] = 'Plain'"));
        ModalScript copy({ChooseStandardDocument(QStringLiteral("Letters"), QStringLiteral("Group")),
                          ChooseStandardDocument(QStringLiteral("Plain"), QStringLiteral("Plain copy")),
                          ChooseStandardDocument(QStringLiteral("Welcome letter"), QStringLiteral("  Anna's welcome  ")),
                          ChooseStandardDocument(QStringLiteral("Welcome letter"), QStringLiteral("Anna welcome"))});
        run(copy, [&] { page->OnStdDoc(); });
        QCOMPARE(fx->messages, (QStringList{"Document is in use and cannot be opened", "Invalid character entered."}));
        QCOMPARE(scalar(QStringLiteral("COUNT(*) FROM [EmployeeDocuments]")), QStringLiteral("1"));
        QCOMPARE(page->List()->GetCellText(0, 1), QStringLiteral("Standard Document"));
        // The copy is the employee's letter, merged with his values as the office suite
        // prints it; the template keeps its fields.
        const QByteArray copied = *EmpRow(QStringLiteral("Anna welcome")).ReadDocument(*db);
        COleContainer copyItems;
        QVERIFY(copyItems.Read(copied));
        QCOMPARE(copyItems.items.size(), 1);
        QTemporaryDir printed;
        QFile copyFile(printed.filePath(QStringLiteral("copy.odt")));
        QVERIFY(copyFile.open(QIODevice::WriteOnly) && copyFile.write(copyItems.items.front().data) > 0);
        copyFile.close();
        QString error;
        const QString pdf = OfficeSuite::ConvertToPdf(copyFile.fileName(), printed.path(), error);
        QVERIFY2(!pdf.isEmpty(), qPrintable(error));
        const QString text = MergeTemplates::pdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("Dear Anna Smith,")), qPrintable(text));
        QCOMPARE(*template_.ReadDocument(*db), letter);
        QCOMPARE(scalar(QStringLiteral("[DocCat] FROM [EmployeeDocuments]")), QStringLiteral("Letters"));
        QVERIFY(page->OpenDocument());
        QVERIFY(CEmpPage19::IsEmployeeDocumentInUse(QStringLiteral("Anna welcome"), kDocsEmp));
        const QString folder = page->OpenDocument()->TemporaryFolder();
        QTRY_COMPARE_WITH_TIMEOUT(openedPaths().size(), 1, TestWait::kBoundMs);
        QVERIFY(openedPaths().front().startsWith(folder));
        // Run Explorer opens the folder the copy is edited in.
        page->OnRunExplorer();
        QTRY_COMPARE_WITH_TIMEOUT(openedPaths().size(), 2, TestWait::kBoundMs);
        QCOMPARE(openedPaths().back(), folder);
        page->CloseDocument();
        QVERIFY(!CEmpPage19::IsEmployeeDocumentInUse(QStringLiteral("Anna welcome"), kDocsEmp));
        QCOMPARE(*EmpRow(QStringLiteral("Anna welcome")).ReadDocument(*db), copied);

        // The name of a copy is checked like every other document name: in any case.
        fx->messages.clear();
        ModalScript again({ChooseStandardDocument(QStringLiteral("Welcome letter"), QStringLiteral("ANNA WELCOME")),
                           ChooseStandardDocument(QStringLiteral("Welcome letter"), QStringLiteral("Anna reminder"))});
        run(again, [&] { page->OnStdDoc(); });
        QCOMPARE(fx->messages, QStringList{"A document already exists with the specified name for this employee"});
        QCOMPARE(scalar(QStringLiteral("COUNT(*) FROM [EmployeeDocuments]")), QStringLiteral("2"));
        page->CloseDocument();
    }

    // The database's own files are no document: Insert Object refuses one typed (to embed or
    // to link) or browsed to, keeping its dialog open, and a drop refuses one before asking
    // anything. Nothing opens the file, so the program keeps its locks on the database.
    void databaseFilesAreNoDocument_data() { AddDatabaseFileRows(); }
    void databaseFilesAreNoDocument()
    {
        if (TestDb::isPostgres())
            QSKIP("SQLite's files");
        QFETCH(QString, suffix);
        CEmpView* view = openWindow();
        CEmpPage19* page = documentsPage(view);
        QVERIFY(page);
        const QString database = fx->db()->GetDatabaseName();
        const QString chosen = database + suffix;
        CDatabase reader;
        fx->app->OpenPrivateConnection(reader);
        const HeldReadLocks locks(reader, database, QStringLiteral("Employee"));
        QVERIFY(locks.held());
        QVERIFY(QFile::exists(chosen));

        // Had the file been let through, the document would be described and stored.
        const ModalScript::Step describeOrCancel = [](CDialog* dialog) {
            if (qobject_cast<CDocOptionsDlg*>(dialog))
                typeAndOk(CDocOptionsDlg::IDC_DESCRIPTION, QStringLiteral("Database"))(dialog);
            else
                dialog->RouteCommand(IDCANCEL);
        };
        const auto attempt = [](QList<ModalScript::Step> steps, const std::function<void()>& action) {
            ModalScript script(std::move(steps));
            action();
            script.stop();
        };
        fx->messages.clear();
        for (bool link : {false, true})
            attempt({insertFile(chosen, link), describeOrCancel}, [&] { page->OnInsert(); });
        SetFileDialogHook([&chosen](const FileDialogRequest&) { return chosen; });
        const ModalScript::Step browse = [](CDialog* dialog) {
            dialog->RouteCommand(CInsertObjectDlg::IDC_BROWSE);
            if (dialog->GetDlgItemText(CInsertObjectDlg::IDC_FILE).isEmpty())
                dialog->RouteCommand(IDCANCEL);
            else
                pressOk(dialog);
        };
        attempt({browse, describeOrCancel}, [&] { page->OnInsert(); });
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(chosen)});
        bool dropped = false;
        attempt({describeOrCancel}, [&] {
            QDropEvent event(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            event.setAccepted(false);
            static_cast<QObject*>(view)->event(&event);
            dropped = event.isAccepted();
        });

        QVERIFY(locks.held());
        QVERIFY(!dropped);
        QCOMPARE(page->List()->GetRowCount(), 0);
        QCOMPARE(fx->messages.size(), 4);
        for (const QString& message : fx->messages)
            QVERIFY2(message.contains(QStringLiteral("is a file of the database the program has open")),
                     qPrintable(message));
    }

    // Insert Object's Browse starts in the documents folder, then where the user last chose a
    // file; never in the folder the program was started in.
    void insertBrowseStartsWhereTheUserWorks()
    {
        CEmpPage19* page = documentsPage(openWindow());
        QVERIFY(page);
        const QString path = file(QStringLiteral("contract.txt"), "Terms");
        QStringList started;
        SetFileDialogHook([&](const FileDialogRequest& request) {
            started << RequestedFolder(request);
            return path;
        });
        ForgetFileDialogFolder();
        const ModalScript::Step browseAndCancel = [](CDialog* dialog) {
            dialog->RouteCommand(CInsertObjectDlg::IDC_BROWSE);
            dialog->RouteCommand(IDCANCEL);
        };
        for (int time = 0; time < 2; ++time) {
            ModalScript browse({browseAndCancel});
            run(browse, [&] { page->OnInsert(); });
        }
        QCOMPARE(started, (QStringList{FirstFileDialogFolder(), files.path()}));
    }

    // A file dropped on the window while the Documents page shows becomes a document row;
    // on another page nothing happens.
    void droppedFileBecomesRow()
    {
        CEmpView* view = openWindow();
        QVERIFY(view);
        const QString path = file(QStringLiteral("payslip.txt"), "March");
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        // Delivered to the window itself, as the desktop's drag ends over it.
        QObject* target = view;
        QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        target->event(&enter);
        QVERIFY(enter.isAccepted());
        const auto drop = [&] {
            QDropEvent event(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            event.setAccepted(false);
            target->event(&event);
            return event.isAccepted();
        };
        QVERIFY(!drop());
        QCOMPARE(scalar(QStringLiteral("COUNT(*) FROM [EmployeeDocuments]")), QStringLiteral("0"));

        CEmpPage19* page = documentsPage(view);
        QVERIFY(page);
        ModalScript options({typeAndOk(CDocOptionsDlg::IDC_DESCRIPTION, QStringLiteral("March payslip"))});
        bool accepted = false;
        run(options, [&] { accepted = drop(); });
        QVERIFY(accepted);
        QCOMPARE(page->List()->GetCellText(0, 0), QStringLiteral("March payslip"));
        COleContainer container;
        QVERIFY(container.Read(*EmpRow(QStringLiteral("March payslip")).ReadDocument(*fx->db())));
        QCOMPARE(container.items.front().data, QByteArray("March"));
        QCOMPARE(scalar(QStringLiteral("COUNT(*) FROM [EmployeeDocuments] WHERE [Type] = FALSE")), QStringLiteral("1"));
        QVERIFY(fx->messages.isEmpty());

        // The desktop's shortcut (a symbolic link) is kept as a link to its target; it
        // cannot be embedded.
        const QString shortcut = files.filePath(QStringLiteral("payslip-shortcut"));
        QVERIFY(QFile::link(path, shortcut));
        data.setUrls({QUrl::fromLocalFile(shortcut)});
        bool embedOffered = true;
        ModalScript link({[&embedOffered](CDialog* dialog) {
            embedOffered = dialog->GetDlgItem(CDocOptionsDlg::IDC_EMBEDDED)->isEnabled();
            typeAndOk(CDocOptionsDlg::IDC_DESCRIPTION, QStringLiteral("Payslip link"))(dialog);
        }});
        run(link, [&] { accepted = drop(); });
        QVERIFY(accepted);
        QVERIFY(!embedOffered);
        QCOMPARE(scalar(QStringLiteral("[ClassType] FROM [EmployeeDocuments] WHERE [Description] = 'Payslip link'")),
                 QStringLiteral("Shortcut"));
        QCOMPARE(scalar(QStringLiteral("[Location] FROM [EmployeeDocuments] WHERE [Description] = 'Payslip link'")),
                 QFileInfo(path).canonicalFilePath());
    }

    // The drag shows its mark at the cursor and offers link, copy or move by the keys held;
    // a drop says what of it cannot be kept: a folder is only linked to, a text without a
    // file only kept, data of neither kind refused.
    void dragFeedbackAndWhatCanBeKept()
    {
        CEmpView* view = openWindow();
        QVERIFY(view);
        CEmpPage19* page = documentsPage(view);
        QVERIFY(page);
        QMimeData text;
        text.setText(QStringLiteral("Notes from the interview"));
        const auto offered = [&](Qt::KeyboardModifiers keys, QPoint at) {
            QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &text, Qt::LeftButton, keys);
            static_cast<QObject*>(view)->event(&move);
            return move.isAccepted() ? move.dropAction() : Qt::IgnoreAction;
        };
        QDragEnterEvent enter(QPoint(30, 40), Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &text, Qt::LeftButton,
                              Qt::NoModifier);
        static_cast<QObject*>(view)->event(&enter);
        QVERIFY(enter.isAccepted());
        QCOMPARE(enter.dropAction(), Qt::MoveAction);
        QVERIFY(view->DragMark());
        QCOMPARE(view->DragMark()->pos(), QPoint(30, 40));
        QCOMPARE(offered(Qt::ControlModifier, QPoint(31, 40)), Qt::CopyAction);
        QCOMPARE(view->DragMark()->pos(), QPoint(31, 40));
        QCOMPARE(offered(Qt::ControlModifier | Qt::ShiftModifier, QPoint(31, 41)), Qt::LinkAction);
        QDragLeaveEvent leave;
        static_cast<QObject*>(view)->event(&leave);
        QVERIFY(!view->DragMark());

        const auto drop = [&](const QMimeData& data) {
            QDropEvent event(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            event.setAccepted(false);
            static_cast<QObject*>(view)->event(&event);
            return event.isAccepted();
        };
        bool linkOffered = true;
        ModalScript keepText({[&linkOffered](CDialog* dialog) {
            linkOffered = dialog->GetDlgItem(CDocOptionsDlg::IDC_LINKED)->isEnabled();
            typeAndOk(CDocOptionsDlg::IDC_DESCRIPTION, QStringLiteral("Interview notes"))(dialog);
        }});
        bool accepted = false;
        run(keepText, [&] { accepted = drop(text); });
        QVERIFY(accepted);
        QVERIFY(!linkOffered);
        COleContainer container;
        QVERIFY(container.Read(*EmpRow(QStringLiteral("Interview notes")).ReadDocument(*fx->db())));
        QCOMPARE(container.items.front().data, QByteArray("Notes from the interview"));

        QMimeData folder;
        folder.setUrls({QUrl::fromLocalFile(files.path())});
        bool embedOffered = true;
        ModalScript linkFolder({[&embedOffered](CDialog* dialog) {
            embedOffered = dialog->GetDlgItem(CDocOptionsDlg::IDC_EMBEDDED)->isEnabled();
            typeAndOk(CDocOptionsDlg::IDC_DESCRIPTION, QStringLiteral("Interview folder"))(dialog);
        }});
        run(linkFolder, [&] { accepted = drop(folder); });
        QVERIFY(accepted);
        QVERIFY(!embedOffered);
        QCOMPARE(scalar(QStringLiteral("[Location] FROM [EmployeeDocuments] WHERE [Description] = 'Interview folder'")),
                 QFileInfo(files.path()).absoluteFilePath());

        QMimeData neither;
        neither.setData(QStringLiteral("application/x-unknown-object"), "\x01\x02");
        QVERIFY(!drop(neither));
        QCOMPARE(fx->messages, (QStringList{"You cannot link this type of document.", "You cannot embed this type of document.",
                                            "You cannot link or embed this type of document."}));
        QCOMPARE(scalar(QStringLiteral("COUNT(*) FROM [EmployeeDocuments]")), QStringLiteral("2"));
    }
};

PERSONNEL_TEST(EmpDocumentsPageTest)
#include "tst_EmpDocumentsPage.moc"
