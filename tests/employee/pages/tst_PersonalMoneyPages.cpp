/*
 * Works the Bank, Benefits and Picture pages of an employee window through their controls, then
 * checks what they show and what reaches the database. A typical test plants column values with
 * SQL, opens the record, changes a page, saves through the view and reads the columns back. The
 * planting has to come before that record is opened, so that its pages load the planted values.
 * File dialogs are answered by a hook and message boxes are recorded by the fixture, so a run
 * needs no user and the recorded messages can be compared. The picture tests look at painted
 * pixels as well as at the stored path, since either could be right while the other is wrong.
 */
#include "CommonDialogs.h"
#include "EmpPage16.h"
#include "EmpPage18.h"
#include "EmpPage5.h"
#include "FileDialogStart.h"
#include "PersonalFixture.h"
#include "ProcessLocks.h"
#include "TestMain.h"

#include <QFile>
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>

// The Bank, Benefits and Picture pages of the employee record window.
class PersonalMoneyPagesTest : public QObject
{
    Q_OBJECT

    PersonalWindow w;
    // Holds the pictures of one test row. It is null until init() makes it, so picture() may be
    // called only from a running test; destroying it removes the folder with its files.
    std::unique_ptr<QTemporaryDir> dir;

    // Writes a one-colour picture into the test's folder and returns its full path. An empty
    // result means that Qt could not write the format, for instance because its image plugin is
    // absent, so a test can stop there and not blame the page.
    QString picture(const QString& name, QColor colour, const char* format)
    {
        // With a single colour, one pixel is enough to tell which picture a frame shows. RGB32 has
        // no transparency, so the background cannot shine through and alter that pixel.
        QImage image(40, 50, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = dir->filePath(name);
        if (!image.save(path, format))
            return {};
        return path;
    }
    // Blue as a lossy format keeps it.
    static bool isBlue(QRgb pixel) { return qBlue(pixel) > 200 && qRed(pixel) < 60 && qGreen(pixel) < 60; }
    // Renders the frame widget and returns its middle pixel: for a frame 100 wide and 120 high,
    // the one at (50, 60). This is what a user would see, whereas m_strPath tells only what the
    // page remembers. The middle also keeps clear of a border line.
    static QRgb frameCentre(CEmpPage18* page)
    {
        QWidget* frame = page->GetDlgItem(CEmpPage18::IDC_FRAME);
        return frame->grab().toImage().pixel(frame->width() / 2, frame->height() / 2);
    }

private slots:
    // QTest calls this before each test function and again before each data row, so rows share
    // neither a window nor a picture folder.
    void init()
    {
        w.start();
        dir = std::make_unique<QTemporaryDir>();
    }
    // Also runs after a failed check, which leaves the test function early; the tests therefore
    // need no tidying code of their own.
    void cleanup()
    {
        // The hooks hold references to local variables of the test function, which has already
        // returned here. The hook has to go before the windows are stopped, or a dialog opened
        // while closing would read dead variables.
        SetFileDialogHook({});
        w.stop();
        // The folder goes last, so that the picture files outlive the windows that may show them.
        dir.reset();
    }

    // The sort code keeps its dashes; one left blank is stored as a single space.
    void sortCodeStored_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("blank") << ""
                               << " ";
        // The digits are typed bare, so the dashes in the stored value must be supplied by the
        // program.
        QTest::newRow("full") << "123456"
                              << "12-34-56";
    }
    void sortCodeStored()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        CEmpView* view = w.open(2);
        auto* page = PersonalWindow::show<CEmpPage16>(view, EmpPage::Bank);
        QVERIFY(page);
        setText(page, CEmpPage16::IDC_SORT_CODE, typed);
        // The bank's name is changed in both rows, so the document has a change to save even where
        // the sort code is left blank.
        setText(page, CEmpPage16::IDC_NAME, QStringLiteral("Northern Bank"));
        QVERIFY(view->GetDocument()->IsModified());
        QVERIFY(view->SaveRecord(true));
        // Reads the saved column and not the edit, so the form checked is the one that reaches the
        // database.
        QCOMPARE(w.column(2, QStringLiteral("banksort")), stored);
        QCOMPARE(w.column(2, QStringLiteral("bankname")), QStringLiteral("Northern Bank"));
    }

    // A new employee's account is proposed in his name as the Main page shows it.
    void accountNameProposed_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("expected");
        QTest::newRow("with a title") << "Mr"
                                      << "Mr John Smith";
        // The title chosen here is a single space. The proposal must not carry it along: the
        // expected text starts with the J of John and has no leading space.
        QTest::newRow("without a title") << " "
                                         << "John Smith";
    }
    void accountNameProposed()
    {
        QFETCH(QString, title);
        QFETCH(QString, expected);
        CEmpView* view = w.openNew();
        auto* main = PersonalWindow::show<CBasePage>(view, EmpPage::Main);
        // The Main page is used as a plain CBasePage with bare control numbers: 1010 takes the
        // surname, 1038 the forename and 1015 the title. They are filled in before the Bank page
        // is shown, because the proposed account name is made from them.
        setText(main, 1010, QStringLiteral("Smith"));
        setText(main, 1038, QStringLiteral("John"));
        choose(main, 1015, title);
        auto* page = PersonalWindow::show<CEmpPage16>(view, EmpPage::Bank);
        QVERIFY(page);
        QCOMPARE(page->GetDlgItemText(CEmpPage16::IDC_ACCOUNT_NAME), expected);
    }

    // The pension dates: each must be a date, then the joining date may not come before
    // the eligible one (an empty one takes the other's place).
    void pensionDatesInOrder_data()
    {
        QTest::addColumn<QString>("eligible");
        QTest::addColumn<QString>("joined");
        QTest::addColumn<QString>("message"); // empty: saved
        QTest::addColumn<int>("focus");
        const QString order = QStringLiteral("Pension join date must be after pension eligible date.");
        // Both dates are impossible, 31 February 1999 and 31 February 2000. One message with the
        // focus on 1012 shows that the eligible date is checked first and that checking stops at
        // the first fault.
        QTest::newRow("eligible not a date") << "31021999"
                                             << "31022000"
                                             << "Invalid date." << 1012;
        // The eligible date is good this time, so the fault must be found in the joining date and
        // the focus must go to 1022.
        QTest::newRow("joined not a date") << "01011999"
                                           << "31022000"
                                           << "Invalid date." << 1022;
        // Joining on 1 January 2000 is one day before becoming eligible on 2 January 2000, the
        // smallest step that breaks the order.
        QTest::newRow("joined before eligible") << "02012000"
                                                << "01012000" << order << 1022;
        // The limit of the rule: equal dates are accepted although the message says "after". The
        // focus value 0 is a filler, as the test returns before using it when the save succeeds.
        QTest::newRow("same day") << "01012000"
                                  << "01012000"
                                  << "" << 0;
        // With no eligible date the joining date stands in for it, so the date is compared with
        // itself and passes as in the row above.
        QTest::newRow("joined without eligible") << ""
                                                 << "01012000"
                                                 << "" << 0;
    }
    void pensionDatesInOrder()
    {
        QFETCH(QString, eligible);
        QFETCH(QString, joined);
        QFETCH(QString, message);
        QFETCH(int, focus);
        // The pension box has to be ticked in the stored record; without it the date fields are
        // read-only and would be saved empty.
        w.exec(QStringLiteral("UPDATE [Employee] SET [pensche] = TRUE WHERE [empid] = 3"));
        CEmpView* view = w.open(3);
        auto* page = PersonalWindow::show<CEmpPage5>(view, EmpPage::Benefits);
        QVERIFY(page);
        setText(page, CEmpPage5::IDC_ELIGIBLE, eligible);
        setText(page, CEmpPage5::IDC_JOINED, joined);
        // Forgets what opening the record may have reported, so that the comparisons below see the
        // messages of the save alone.
        w.boxes->messages.clear();
        const bool saved = view->SaveRecord(true);
        // An empty expected message stands for a save that must succeed, so this one comparison
        // serves the accepted and the refused rows.
        QCOMPARE(saved, message.isEmpty());
        if (saved) {
            QVERIFY(w.boxes->messages.isEmpty());
            // Both accepted rows join on 01012000, so one fixed date serves them. The first ten
            // characters are the date; the time of day after it is cut off.
            QCOMPARE(w.column(3, QStringLiteral("pendatejoin")).left(10), QStringLiteral("2000-01-01"));
            return;
        }
        // Compares the whole list, so a second message about the same save would fail the test
        // too.
        QCOMPARE(w.boxes->messages, QStringList{message});
        // focusWidget() gives the page's focus child even when its window is not the active one,
        // so the check does not depend on the desktop.
        QCOMPARE(page->focusWidget(), page->GetDlgItem(focus));
        // A refused date stays in the edit for correction. The edit shows slashes that were not
        // typed, so 31/02/2000 is reduced to 31022000 before the comparison.
        QCOMPARE(page->GetDlgItemText(CEmpPage5::IDC_JOINED).remove(QLatin1Char('/')), joined);
    }

    // An unticked benefit saves its dependent fields empty, whatever they still show; the
    // fields follow their boxes.
    void untickedBenefitSavedEmpty_data()
    {
        // A QTest column accepts only values of its declared type, hence the int casts around the
        // control ids in the rows.
        QTest::addColumn<int>("check");
        QTest::addColumn<int>("edit");
        QTest::addColumn<QString>("column");
        QTest::newRow("company car") << int(CEmpPage5::IDC_CAR) << int(CEmpPage5::IDC_CAR_MAKE)
                                     << "cocarmake";
        QTest::newRow("health insurance")
            << int(CEmpPage5::IDC_HEALTH) << int(CEmpPage5::IDC_HEALTH_DETAILS) << "phidetails";
        QTest::newRow("pension") << int(CEmpPage5::IDC_PENSION) << int(CEmpPage5::IDC_JOINED)
                                 << "pendatejoin";
    }
    void untickedBenefitSavedEmpty()
    {
        QFETCH(int, check);
        QFETCH(int, edit);
        QFETCH(QString, column);
        // Ticks the three benefits and fills their fields in the database, so each row starts with
        // an editable field that holds text. Starting from an empty field, the check for an empty
        // column would prove nothing.
        w.exec(QStringLiteral(
            "UPDATE [Employee] SET [cocar] = TRUE, [cocarmake] = 'Ford Focus', [cocarreg] = 'AB12CDE', "
            "[perspetrol] = TRUE, [phi] = TRUE, [phidetails] = 'Family cover', [pensche] = TRUE, "
            "[pendateelig] = '2001-01-01 00:00:00', [pendatejoin] = '2002-02-02 00:00:00' "
            "WHERE [empid] = 4"));
        CEmpView* view = w.open(4);
        auto* page = PersonalWindow::show<CEmpPage5>(view, EmpPage::Benefits);
        QVERIFY(page);
        QVERIFY(!isReadOnly(page, edit));
        // Taken before the click, to prove later that unticking and saving leave the visible text
        // alone.
        const QString shown = page->GetDlgItemText(edit);
        QVERIFY(!shown.trimmed().isEmpty());
        // The box is ticked in the stored record, so this one click unticks it.
        click(page, check);
        QVERIFY(isReadOnly(page, edit));
        QVERIFY(view->SaveRecord(true));
        // The column is empty while the edit, checked next, still shows its text: the save must
        // look at the box and not merely copy the edit. QString() also equals an empty text, so a
        // null column is not told from an empty one.
        QCOMPARE(w.column(4, column), QString());
        QCOMPARE(page->GetDlgItemText(edit), shown);
        // The car has further dependants: its registration and the private petrol mark are cleared
        // with the make. toInt() gives 0 for an empty text as well, so a cleared mark may be
        // stored either way.
        if (check == CEmpPage5::IDC_CAR) {
            QCOMPARE(w.column(4, QStringLiteral("cocarreg")), QString());
            QCOMPARE(w.column(4, QStringLiteral("perspetrol")).toInt(), 0);
        }
        // The eligible date does not depend on the pension box. Unticking empties the joining date
        // of 2002-02-02 but must leave 2001-01-01 in this column.
        if (check == CEmpPage5::IDC_PENSION)
            QCOMPARE(w.column(4, QStringLiteral("pendateelig")).left(10), QStringLiteral("2001-01-01"));
    }

    // Import shows the picture and keeps its path; a file that is not a picture keeps the
    // previous picture; Clear leaves the frame empty (the window's background) and saves no
    // path. A read-only file is shown, as the file is only read.
    void pictureImportAndClear()
    {
        const QString red = picture(QStringLiteral("red.bmp"), Qt::red, "BMP");
        QVERIFY(!red.isEmpty());
        QVERIFY(QFile::setPermissions(red, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                               QFileDevice::ReadOther));
        // The name promises a bitmap and the content is plain text, so the ending cannot decide;
        // the refusal has to come from reading the file.
        const QString text = dir->filePath(QStringLiteral("notes.bmp"));
        {
            // The inner block closes the file, which puts its text on disk before Import reads it.
            QFile file(text);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a picture at all");
        }
        QString answer;
        QString filter;
        // The hook captures both variables by reference. Assigning to answer later changes what
        // the next dialog returns without a new hook, and filter holds the pattern list of the
        // latest request.
        SetFileDialogHook([&answer, &filter](const FileDialogRequest& request) {
            filter = request.filter;
            return request.open ? answer : QString();
        });

        CEmpView* view = w.open(5);
        auto* page = PersonalWindow::show<CEmpPage18>(view, EmpPage::Picture);
        QVERIFY(page);
        const QColor empty = page->palette().window().color();
        // On a black window background, an empty frame could not be told from one that was painted
        // black by mistake.
        QVERIFY(empty != QColor(Qt::black));
        QCOMPARE(QColor(frameCentre(page)), empty);

        answer = red;
        click(page, CEmpPage18::IDC_IMPORT);
        // A file type missing from the filter could not be picked in the dialog, although the page
        // can read it.
        for (const char* pattern : {"*.bmp", "*.jpg", "*.jpeg", "*.png"})
            QVERIFY2(filter.contains(QLatin1String(pattern)), qPrintable(filter));
        QCOMPARE(page->m_strPath, red);
        QVERIFY(view->GetDocument()->IsModified());
        QCOMPARE(QColor(frameCentre(page)), QColor(Qt::red));

        answer = text;
        w.boxes->messages.clear();
        click(page, CEmpPage18::IDC_IMPORT);
        // Just one message, which also names the formats that can be read, so the user learns what
        // to choose instead.
        QCOMPARE(w.boxes->messages.size(), 1);
        QVERIFY(w.boxes->messages.first().startsWith(QStringLiteral("The picture could not be imported")));
        for (const char* format : {"BMP", "JPEG", "PNG"})
            QVERIFY2(w.boxes->messages.first().contains(QLatin1String(format)), qPrintable(w.boxes->messages.first()));
        // The refused import must touch neither the path nor the painted picture; the save below
        // then still writes the red file's path.
        QCOMPARE(page->m_strPath, red);
        QCOMPARE(QColor(frameCentre(page)), QColor(Qt::red));
        QVERIFY(view->SaveRecord(true));
        QCOMPARE(w.column(5, QStringLiteral("picFileName")), red);

        click(page, CEmpPage18::IDC_CLEAR);
        QCOMPARE(QColor(frameCentre(page)), empty);
        click(page, CEmpPage18::IDC_IMPORT); // not a picture, and no picture before
        QCOMPARE(page->m_strPath, QString());
        QCOMPARE(QColor(frameCentre(page)), empty);
        // The earlier save stored the red path, so this one has to overwrite it with an empty
        // value and not merely leave the column alone.
        QVERIFY(view->SaveRecord(true));
        QCOMPARE(w.column(5, QStringLiteral("picFileName")), QString());
    }

    // The database's own files are no picture: Import refuses one before anything opens it
    // (opening it would drop the program's locks on the database), and so does the page
    // showing one that was stored as an employee's picture. The page keeps its picture.
    void databaseFilesAreNoPicture_data() { AddDatabaseFileRows(); }
    void databaseFilesAreNoPicture()
    {
        // The rows name files that belong to an SQLite database; a PostgreSQL database is reached
        // through a server and has no such files here.
        if (TestDb::isPostgres())
            QSKIP("SQLite's files");
        QFETCH(QString, suffix);
        // The page is first given a good picture and saved, so there is something for it to keep
        // when the database file is refused.
        const QString red = picture(QStringLiteral("red.bmp"), Qt::red, "BMP");
        CEmpView* view = w.open(5);
        auto* page = PersonalWindow::show<CEmpPage18>(view, EmpPage::Picture);
        QVERIFY(page);
        SetFileDialogHook([&red](const FileDialogRequest&) { return red; });
        click(page, CEmpPage18::IDC_IMPORT);
        QVERIFY(view->SaveRecord(true));
        const QString database = w.app->GetDatabase(false)->GetDatabaseName();
        const QString chosen = database + suffix;
        // Plants the database file as the picture of record 3 while that record is still closed,
        // ready for the second half of the test.
        w.exec(QStringLiteral("UPDATE [Employee] SET [picFileName] = '%1' WHERE [empid] = 3").arg(chosen));
        // On Unix a process loses its SQLite file locks when it closes any handle to the file,
        // even one opened just for reading. Holding read locks across the import and the page
        // change shows whether either of them opened the file.
        const HeldReadLocks locks(*w.other, database, QStringLiteral("Employee"));
        QVERIFY(locks.held());
        // Were the file absent, the import could fail for that reason alone and the refusal would
        // go untested.
        QVERIFY(QFile::exists(chosen));

        w.boxes->messages.clear();
        // Remembered so that a refused import can be shown to leave the document's modified state
        // as it was.
        const bool modified = view->GetDocument()->IsModified();
        SetFileDialogHook([&chosen](const FileDialogRequest&) { return chosen; });
        click(page, CEmpPage18::IDC_IMPORT);
        QCOMPARE(page->m_strPath, red);
        QCOMPARE(QColor(frameCentre(page)), QColor(Qt::red));
        QCOMPARE(view->GetDocument()->IsModified(), modified);
        CEmpView* stored = w.open(3);
        QVERIFY(PersonalWindow::show<CEmpPage18>(stored, EmpPage::Picture));
        QVERIFY(locks.held());
        // One message comes from the refused import on record 5, the other from showing the stored
        // picture of record 3.
        QCOMPARE(w.boxes->messages.size(), 2);
        for (const QString& message : w.boxes->messages)
            QVERIFY2(message.contains(QStringLiteral("is a file of the database the program has open")),
                     qPrintable(message));
    }

    // Import starts in the documents folder, then where the user last chose a file; never in
    // the folder the program was started in.
    void importStartsWhereTheUserWorks()
    {
        const QString red = picture(QStringLiteral("red.bmp"), Qt::red, "BMP");
        QStringList started;
        SetFileDialogHook([&](const FileDialogRequest& request) {
            started << RequestedFolder(request);
            return red;
        });
        // The folder last used is remembered beyond a single window, so a folder left by an
        // earlier test would otherwise become the first entry in started.
        ForgetFileDialogFolder();
        CEmpView* view = w.open(5);
        auto* page = PersonalWindow::show<CEmpPage18>(view, EmpPage::Picture);
        QVERIFY(page);
        click(page, CEmpPage18::IDC_IMPORT);
        click(page, CEmpPage18::IDC_IMPORT);
        // The first dialog starts in the default folder. The hook then answers with red.bmp from
        // dir, so the second dialog must start there.
        QCOMPARE(started, (QStringList{FirstFileDialogFolder(), dir->path()}));
    }

    // People's photographs come as JPEG and PNG as well as BMP: each is shown from its
    // stored path and imported alike.
    void photoFormatsShown_data()
    {
        QTest::addColumn<QString>("name");
        // Kept as bytes because QImage::save() takes the format as a const char pointer, which
        // constData() supplies.
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("PNG") << "photo.png" << QByteArray("PNG");
        QTest::newRow("JPEG") << "photo.jpg" << QByteArray("JPEG");
        QTest::newRow("BMP") << "photo.bmp" << QByteArray("BMP");
    }
    void photoFormatsShown()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        const QString path = picture(name, Qt::blue, format.constData());
        QVERIFY(!path.isEmpty());
        w.exec(QStringLiteral("UPDATE [Employee] SET [picFileName] = '%1' WHERE [empid] = 2").arg(path));
        w.boxes->messages.clear();
        CEmpView* view = w.open(2);
        auto* page = PersonalWindow::show<CEmpPage18>(view, EmpPage::Picture);
        QVERIFY(page);
        QCOMPARE(w.boxes->messages, QStringList());
        // Judged by limits and not by an exact colour, because JPEG may shift the channels a
        // little.
        QVERIFY(isBlue(frameCentre(page)));

        // The second picture has another name and another colour, for example a red new-photo.jpg
        // after a blue photo.jpg, so neither the path nor the pixel can pass by still being the
        // old one.
        const QString imported = picture(QStringLiteral("new-") + name, Qt::red, format.constData());
        SetFileDialogHook([&imported](const FileDialogRequest&) { return imported; });
        click(page, CEmpPage18::IDC_IMPORT);
        QCOMPARE(page->m_strPath, imported);
        QVERIFY(qRed(frameCentre(page)) > 200 && qBlue(frameCentre(page)) < 60);
        QVERIFY(view->SaveRecord(true));
        QCOMPARE(w.column(2, QStringLiteral("picFileName")), imported);
    }

    // The stored picture is read when the page is shown; a file that has moved says so once,
    // shows the empty frame and keeps its path, and the window still saves and closes.
    void movedPhotoLetsTheWindowSaveAndClose()
    {
        const QString blue = picture(QStringLiteral("blue.png"), Qt::blue, "PNG");
        // This file is never written: the folder exists but the picture in it does not, as after a
        // move.
        const QString gone = dir->filePath(QStringLiteral("moved.jpg"));
        w.exec(QStringLiteral("UPDATE [Employee] SET [picFileName] = '%1' WHERE [empid] = 2").arg(blue));
        w.exec(QStringLiteral("UPDATE [Employee] SET [picFileName] = '%1' WHERE [empid] = 3").arg(gone));
        CEmpView* view = w.open(2);
        auto* page = PersonalWindow::show<CEmpPage18>(view, EmpPage::Picture);
        QVERIFY(isBlue(frameCentre(page)));

        w.boxes->messages.clear();
        CEmpView* other = w.open(3);
        auto* moved = PersonalWindow::show<CEmpPage18>(other, EmpPage::Picture);
        QVERIFY(moved);
        // Showing the page reports the missing file once. The message stays in the list, so later
        // counts include it.
        QCOMPARE(w.boxes->messages.size(), 1);
        QVERIFY(w.boxes->messages.first().startsWith(QStringLiteral("The picture could not be imported")));
        QCOMPARE(QColor(frameCentre(moved)), moved->palette().window().color());
        // The path survives although nothing could be shown, so saving some other change does not
        // lose the link to the photograph.
        QCOMPARE(moved->m_strPath, gone);

        // A change elsewhere, saved with the Picture page on show: nothing more is asked.
        auto* bank = PersonalWindow::show<CEmpPage16>(other, EmpPage::Bank);
        setText(bank, CEmpPage16::IDC_NAME, QStringLiteral("Moved Photo Bank"));
        // Goes back to the Picture page before saving, so the save runs with the unreadable
        // picture on show. The message count, still 1 below, proves that this second showing adds
        // no further report.
        QVERIFY(PersonalWindow::show<CEmpPage18>(other, EmpPage::Picture));
        QVERIFY(other->SaveRecord(true));
        QCOMPARE(w.column(3, QStringLiteral("bankname")), QStringLiteral("Moved Photo Bank"));
        QCOMPARE(w.column(3, QStringLiteral("picFileName")), gone);
        QCOMPARE(w.boxes->messages.size(), 1);

        // Closing with a further change asks only whether to save it, and closes.
        setText(PersonalWindow::show<CEmpPage16>(other, EmpPage::Bank), CEmpPage16::IDC_NAME,
                QStringLiteral("Closing Bank"));
        QVERIFY(PersonalWindow::show<CEmpPage18>(other, EmpPage::Picture));
        // A single answer is laid out, Yes, for the question whether to save the change.
        w.boxes->answers = {IDYES};
        // Closing may destroy the frame; a QPointer turns null then, where a plain pointer would
        // be left dangling.
        QPointer<CMDIChildWnd> frame = other->GetParentFrame();
        frame->OnClose();
        // Lets the queued work of closing run before the open documents are searched.
        QCoreApplication::processEvents();
        QVERIFY(!FindOpenEmployeeDoc(3));
        QCOMPARE(w.column(3, QStringLiteral("bankname")), QStringLiteral("Closing Bank"));
        // The report of the missing picture and the question about saving make two; a repeated
        // report while closing would make three.
        QCOMPARE(w.boxes->messages.size(), 2);
    }
};

// The class with Q_OBJECT lives in a source file, so the generated moc code has to be included
// after it.
PERSONNEL_TEST(PersonalMoneyPagesTest)
#include "tst_PersonalMoneyPages.moc"
