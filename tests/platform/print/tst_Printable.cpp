#include "ApplicationPrinter.h"
#include "CommonDialogs.h"
#include "DC.h"
#include "Font.h"
#include "MessageBox.h"
#include "PdfFile.h"
#include "PrintInfo.h"
#include "PreviewPages.h"
#include "PrintPreview.h"
#include "Printable.h"
#include "TestMain.h"
#include "TestWait.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QScreen>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QScrollArea>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Three pages, each saying which it is; records what the job asked.
class ThreePages : public CPrintable
{
public:
    int pages = 3;
    QStringList calls;
    QList<bool> previewFlags;

    bool OnPreparePrinting(CPrintInfo* pInfo) override
    {
        calls << QStringLiteral("prepare");
        return DoPreparePrinting(pInfo);
    }
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override
    {
        pDC->SetMapMode(MM_HIENGLISH);
        pInfo->m_bContinuePrinting = int(pInfo->m_nCurPage) <= pages;
    }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        pInfo->SetMaxPage(pages);
        previewFlags << pInfo->m_bPreview;
        pDC->SelectObject(&font);
        pDC->TextOut(1000, -1000,
                     QStringLiteral("Sheet%1of%2").arg(pInfo->m_nCurPage).arg(pInfo->GetMaxPage()));
        // The drawing rectangle is the printable area in the page's logical units.
        rect = pInfo->m_rectDraw;
    }
    void OnEndPrinting(CDC*, CPrintInfo*) override { calls << QStringLiteral("end"); }

    CFont font;
    CRect rect;
    ThreePages() { font.CreateFont(-200, FW_NORMAL, false, false, QStringLiteral("Arial")); }
};

QString pdfText(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    process.waitForFinished(TestWait::kBoundMs);
    return QString::fromUtf8(process.readAllStandardOutput()).simplified();
}

// A window with a button the user may click after the print, counting his clicks.
class WindowWithButton : public QWidget
{
public:
    WindowWithButton() : other(QStringLiteral("Other"), this)
    {
        QObject::connect(&other, &QPushButton::clicked, this, [this] { ++otherClicked; });
        show();
    }
    QPushButton other;
    int otherClicked = 0;
};

// The user clicks a message's OK once it shows; one still up after his click is closed here,
// so that a message that took nothing ends the test, not the run.
class MessageAnswer : public QObject
{
public:
    MessageAnswer()
    {
        m_timer.setInterval(20);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(widget);
                if (!box || !box->isVisible())
                    continue;
                if (m_clicked) {
                    stuck = true;
                    box->done(QMessageBox::Ok);
                } else {
                    said = box->text();
                    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
                    m_clicked = true;
                }
            }
        });
        m_timer.start();
    }
    void stop() { m_timer.stop(); }

    QString said;
    bool stuck = false;

private:
    QTimer m_timer;
    bool m_clicked = false;
};

class TestPrintable : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // The print dialog as a user answers it: a PDF file, perhaps a page range.
    void answerPrintDialog(const QString& pdf, int from = 0, int to = 0, int answer = IDOK)
    {
        SetPrintDialogHook([=](QPrinter& printer) {
            printer.setOutputFileName(pdf);
            if (from > 0) {
                printer.setPrintRange(QPrinter::PageRange);
                printer.setFromTo(from, to);
            }
            return answer;
        });
    }

    // A file holding "kept", chosen in the print dialog as the print's file.
    QString printOverKeptFile(const QString& name)
    {
        const QString pdf = m_dir.filePath(name);
        QFile file(pdf);
        if (file.open(QIODevice::WriteOnly))
            file.write("kept");
        answerPrintDialog(pdf);
        return pdf;
    }

private slots:
    void cleanup() { SetPrintDialogHook({}); }

    // A named pipe typed as the print's file in the print dialog is refused in words, the
    // dialog standing for another name: Qt's own test of the name would open it for writing
    // and wait, the whole program with it, for a program to read from it.
    void aNamedPipeTypedInThePrintDialogIsRefused()
    {
        const QString pipe = m_dir.filePath(QStringLiteral("pipe.pdf"));
        QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
        // Should the dialog open the pipe, a reader comes after a bound, so that the test
        // fails instead of waiting for ever.
        std::mutex lock;
        std::condition_variable ended;
        bool returned = false;
        std::thread rescuer([&] {
            std::unique_lock held(lock);
            if (ended.wait_for(held, std::chrono::milliseconds(TestWait::kBoundMs / 5), [&] { return returned; }))
                return;
            const int reader = ::open(QFile::encodeName(pipe).constData(), O_RDONLY | O_NONBLOCK);
            if (reader >= 0) {
                std::this_thread::yield();
                ::close(reader);
            }
        });
        QStringList said;
        int shown = 0;
        QTimer driver;
        driver.setInterval(20);
        QObject::connect(&driver, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                said << box->text();
                box->done(QMessageBox::Ok);
                return;
            }
            auto* dialog = qobject_cast<QPrintDialog*>(modal);
            if (!dialog)
                return;
            if (++shown > 1) {
                dialog->reject();
                return;
            }
            dialog->findChild<QLineEdit*>(QStringLiteral("filename"))->setText(pipe);
            auto* buttons = dialog->findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
            QTimer::singleShot(0, buttons->button(QDialogButtonBox::Ok), &QPushButton::click);
        });
        driver.start();
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_dir.filePath(QStringLiteral("first.pdf")));
        const int answer = PrintDialog(printer, nullptr);
        driver.stop();
        {
            std::lock_guard held(lock);
            returned = true;
        }
        ended.notify_all();
        rescuer.join();
        QCOMPARE(answer, int(IDCANCEL));
        QCOMPARE(said.size(), 1);
        QVERIFY2(said.constFirst().contains(QStringLiteral("is a named pipe, not a file")), qPrintable(said.constFirst()));
        QVERIFY2(shown > 1, "the dialog did not stand for another name");
    }

    void printsToPdfFromThePrintDialog_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("text");
        QTest::newRow("all pages") << 0 << 0 << QStringLiteral("Sheet1of3 Sheet2of3 Sheet3of3");
        QTest::newRow("a range") << 2 << 3 << QStringLiteral("Sheet2of3 Sheet3of3");
    }
    void printsToPdfFromThePrintDialog()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, text);
        const QString pdf = m_dir.filePath(QStringLiteral("print-%1.pdf").arg(from));
        answerPrintDialog(pdf, from, to);
        ThreePages view;
        view.DoFilePrint(nullptr);
        QCOMPARE(pdfText(pdf), text);
        QCOMPARE(view.calls, QStringList({QStringLiteral("prepare"), QStringLiteral("end")}));
        QVERIFY(!view.previewFlags.contains(true));
        // A4 (595 by 842 points) less quarter-inch margins, y negative downward.
        QCOMPARE(view.rect.left, 0);
        QCOMPARE(view.rect.top, 0);
        QVERIFY(qAbs(view.rect.right - 7764) <= 2);
        QVERIFY(qAbs(view.rect.bottom + 11194) <= 2);
    }

    // The print dialog offered the count the view knew before; the view learns more pages
    // while it prints, and they are printed too.
    void printsThePagesTheViewFindsWhilePrinting()
    {
        class Grown : public ThreePages
        {
        public:
            bool OnPreparePrinting(CPrintInfo* pInfo) override
            {
                pInfo->SetMaxPage(1);
                return ThreePages::OnPreparePrinting(pInfo);
            }
        };
        const QString pdf = m_dir.filePath(QStringLiteral("grown.pdf"));
        answerPrintDialog(pdf);
        Grown view;
        view.DoFilePrint(nullptr);
        QCOMPARE(pdfText(pdf), QStringLiteral("Sheet1of3 Sheet2of3 Sheet3of3"));
    }

    void cancelledOrEmptyJobsPrintNothing()
    {
        const QString cancelled = m_dir.filePath(QStringLiteral("cancelled.pdf"));
        answerPrintDialog(cancelled, 0, 0, IDCANCEL);
        ThreePages view;
        view.DoFilePrint(nullptr);
        QVERIFY(!QFile::exists(cancelled));
        QVERIFY(view.previewFlags.isEmpty());

        const QString empty = m_dir.filePath(QStringLiteral("empty.pdf"));
        answerPrintDialog(empty);
        view.pages = 0;
        view.DoFilePrint(nullptr);
        QVERIFY(view.previewFlags.isEmpty());
        QVERIFY(!QFile::exists(empty));
    }

    // Cancel in a print's progress ends the print there: a print to a file leaves the file
    // as it was and nothing of its pages behind, the view is told the job ended, and the
    // program's printer names the file the user chose, as he set it.
    void cancelledPrintLeavesTheFileAsItWas()
    {
        class Slow : public ThreePages
        {
        public:
            void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
            {
                ThreePages::OnPrint(pDC, pInfo);
                QThread::msleep(5);
            }
        };
        const QString pdf = printOverKeptFile(QStringLiteral("cancelled-while-printing.pdf"));
        Slow view;
        view.pages = 2000;
        QWidget owner;
        owner.show();
        // The user presses Cancel once the progress shows, while the pages are drawn.
        int pagesAtCancel = -1;
        QTimer user;
        user.setInterval(5);
        connect(&user, &QTimer::timeout, this, [&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QProgressDialog*>(widget);
                QPushButton* cancel = dialog && dialog->isVisible() ? dialog->findChild<QPushButton*>() : nullptr;
                if (cancel && pagesAtCancel < 0) {
                    pagesAtCancel = int(view.previewFlags.size());
                    QTest::mouseClick(cancel, Qt::LeftButton);
                }
            }
        });
        user.start();
        view.DoFilePrint(&owner);
        user.stop();
        QVERIFY(pagesAtCancel > 0);
        QVERIFY(view.previewFlags.size() < 2000);
        QVERIFY(view.previewFlags.size() <= pagesAtCancel + 1);
        QCOMPARE(view.calls, QStringList({QStringLiteral("prepare"), QStringLiteral("end")}));
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("kept"));
        QCOMPARE(ApplicationPrinter().outputFileName(), pdf);
        const QStringList left = QDir(QDir::tempPath())
                                     .entryList({QStringLiteral("VPM-%1-print-*").arg(QCoreApplication::applicationPid())},
                                                QDir::Dirs | QDir::Files);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char(' '))));
        // The same print not cancelled replaces the file with its pages.
        view.pages = 3;
        view.DoFilePrint(&owner);
        QCOMPARE(pdfText(pdf), QStringLiteral("Sheet1of3 Sheet2of3 Sheet3of3"));
    }

    // A Cancel the user presses while the last page is drawn, waiting for the window to take
    // it, still ends the print there: the file keeps what it had.
    void cancelPressedOnTheLastPageLeavesTheFileAsItWas()
    {
        class SlowStart : public ThreePages
        {
        public:
            void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
            {
                ThreePages::OnPrint(pDC, pInfo);
                // The first page is long enough for the progress to show; the others follow
                // at once, too soon for the window's events to be looked at between them.
                if (pInfo->m_nCurPage == 1)
                    QThread::msleep(400);
                if (int(pInfo->m_nCurPage) < pages)
                    return;
                for (QWidget* widget : QApplication::topLevelWidgets()) {
                    auto* dialog = qobject_cast<QProgressDialog*>(widget);
                    QPushButton* cancel = dialog && dialog->isVisible() ? dialog->findChild<QPushButton*>() : nullptr;
                    if (cancel) {
                        QMetaObject::invokeMethod(cancel, &QPushButton::click, Qt::QueuedConnection);
                        pressed = true;
                    }
                }
            }
            bool pressed = false;
        };
        const QString pdf = printOverKeptFile(QStringLiteral("cancelled-on-the-last-page.pdf"));
        SlowStart view;
        QWidget owner;
        owner.show();
        view.DoFilePrint(&owner);
        QVERIFY2(view.pressed, "no progress was shown to cancel on the last page");
        QCOMPARE(view.previewFlags.size(), 3);
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("kept"));
    }

    // The printed file is checked and written under its name while the window answers: here
    // the name is a pipe that another thread reads only once a timer on the window's thread has
    // fired during the saving, so that the saving ends only if the window answers meanwhile.
    // The progress says what it does and offers no Cancel; Escape leaves it up and the file
    // is written whole.
    void theSavingOfAPrintLeavesTheWindowAnswering()
    {
        const QString pdf = m_dir.filePath(QStringLiteral("saved-while-answering.pdf"));
        QVERIFY(::mkfifo(QFile::encodeName(pdf).constData(), 0600) == 0);
        answerPrintDialog(pdf);
        std::atomic<bool> answered{false};
        QByteArray read;
        std::thread reader([&] {
            QFile pipe(pdf);
            if (!pipe.open(QIODevice::ReadOnly))
                return;
            QElapsedTimer bound;
            bound.start();
            while (!answered && bound.elapsed() < 120000)
                QThread::msleep(5);
            read = pipe.readAll();
        });
        ThreePages view;
        // More than a pipe holds: the saving waits for the reader.
        view.pages = 1500;
        QWidget owner;
        owner.show();
        QString label;
        bool offeredCancel = true;
        bool upAfterEscape = false;
        QTimer window;
        window.setInterval(5);
        connect(&window, &QTimer::timeout, this, [&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QProgressDialog*>(widget);
                if (answered || !dialog || !dialog->isVisible() ||
                    !dialog->labelText().startsWith(QStringLiteral("Saving")))
                    continue;
                label = dialog->labelText();
                offeredCancel = dialog->findChild<QPushButton*>() != nullptr;
                QTest::keyClick(dialog, Qt::Key_Escape);
                upAfterEscape = dialog->isVisible();
                answered = true;
            }
        });
        window.start();
        view.DoFilePrint(&owner);
        window.stop();
        answered = true;
        // A print that never reached its saving leaves the reader waiting for a writer: one
        // that opens and closes ends its wait.
        if (const int writer = ::open(QFile::encodeName(pdf).constData(), O_WRONLY | O_NONBLOCK); writer >= 0)
            ::close(writer);
        reader.join();
        QVERIFY2(!label.isEmpty(), "no timer of the window's fired while the file was saved");
        QCOMPARE(label, QStringLiteral("Saving the printed file..."));
        QVERIFY(!offeredCancel);
        QVERIFY(upAfterEscape);
        QVERIFY(read.size() > 65536);
        QVERIFY(PdfFile::IsWhole(read));
    }

    // A saving that fails, the chosen file's folder taking no new file, says so with the file
    // and the reason; the file keeps what it had, and the window takes the user's click again.
    void aFailedSavingLeavesTheFileAsItWas()
    {
        const QString folder = m_dir.filePath(QStringLiteral("locked"));
        QVERIFY(QDir().mkpath(folder));
        const QString pdf = QDir(folder).filePath(QStringLiteral("kept.pdf"));
        {
            QFile file(pdf);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("kept");
        }
        // No write right on the folder; one who has every right (the superuser) is kept out by
        // the folder made unchangeable.
        struct Unlocked
        {
            QString folder;
            ~Unlocked()
            {
                QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), folder});
                QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            }
        } unlock{folder};
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        if (QFile probe(QDir(folder).filePath(QStringLiteral("probe"))); probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            QProcess chattr;
            chattr.start(QStringLiteral("chattr"), {QStringLiteral("+i"), folder});
            if (!TestWait::Ended(chattr) || chattr.exitCode() != 0)
                QSKIP("the folder cannot be kept from this user's writes");
        }
        answerPrintDialog(pdf);
        ThreePages view;
        view.pages = 1500;
        WindowWithButton owner;
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        MessageAnswer user;
        view.DoFilePrint(&owner);
        user.stop();
        QVERIFY2(user.said.contains(
                     QStringLiteral("could not be printed to %1").arg(QDir::toNativeSeparators(pdf))),
                 qPrintable(user.said));
        // Then the file and the system's reason.
        const QString reason = user.said.section(QStringLiteral("\n\n"), 1);
        QVERIFY2(reason.startsWith(QDir::toNativeSeparators(pdf) + QStringLiteral(": ")) &&
                     reason.size() > pdf.size() + 2,
                 qPrintable(user.said));
        QVERIFY2(!user.stuck, "the message took no click");
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("kept"));
        QTest::mouseClick(&owner.other, Qt::LeftButton);
        QCOMPARE(owner.otherClicked, 1);
    }

    // A click of the user's while the pages are drawn, before the progress shows, waits for the
    // print: a second print never starts inside the first, and the first prints every page;
    // so too when the window that prints is modal.
    void aClickWhilePrintingWaitsForThePrint_data()
    {
        QTest::addColumn<bool>("modal");
        QTest::newRow("a window") << false;
        QTest::newRow("a modal window") << true;
    }
    void aClickWhilePrintingWaitsForThePrint()
    {
        QFETCH(bool, modal);
        class Clicked : public ThreePages
        {
        public:
            QWidget* owner = nullptr;
            QPushButton* button = nullptr;
            int depth = 0;
            int deepest = 0;
            int begun = 0;
            void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override
            {
                ThreePages::OnBeginPrinting(pDC, pInfo);
                ++begun;
                deepest = std::max(deepest, ++depth);
            }
            void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
            {
                ThreePages::OnPrint(pDC, pInfo);
                // The click comes through the window, as the user's does, while the first
                // page is drawn; the pages take long enough for events to be looked at
                // between them, not so long that the progress shows.
                if (begun == 1 && pInfo->m_nCurPage == 1) {
                    const QPointF at = button->mapTo(owner, QPointF(button->rect().center()));
                    const QPointF global = owner->mapToGlobal(at);
                    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
                        QCoreApplication::postEvent(owner->windowHandle(),
                                                    new QMouseEvent(type, at, global, Qt::LeftButton,
                                                                    type == QEvent::MouseButtonPress ? Qt::LeftButton
                                                                                                     : Qt::NoButton,
                                                                    Qt::NoModifier));
                }
                QThread::msleep(30);
            }
            void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override
            {
                ThreePages::OnEndPrinting(pDC, pInfo);
                --depth;
            }
        };
        const QString pdf = m_dir.filePath(QStringLiteral("clicked-while-printing.pdf"));
        answerPrintDialog(pdf);
        Clicked view;
        view.pages = 4;
        QWidget owner;
        QPushButton print(QStringLiteral("Print"), &owner);
        connect(&print, &QPushButton::clicked, this, [&] { view.DoFilePrint(&owner); });
        if (modal)
            owner.setWindowModality(Qt::ApplicationModal);
        owner.resize(200, 100);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        view.owner = &owner;
        view.button = &print;
        view.DoFilePrint(&owner);
        QCoreApplication::processEvents();
        QCOMPARE(view.deepest, 1);
        QCOMPARE(pdfText(pdf), QStringLiteral("Sheet1of4 Sheet2of4 Sheet3of4 Sheet4of4"));
    }

    // A print that cannot begin says why in a message the user can answer: the print's hold
    // on his input takes nothing from it, and his clicks reach the window again after it.
    void aFailedPrintsMessageTakesTheUsersClick()
    {
        const QString pdf = m_dir.filePath(QStringLiteral("never-printed.pdf"));
        answerPrintDialog(pdf);
        // No folder for the pages can be made where temporary files go: a file stands there.
        const QString notAFolder = m_dir.filePath(QStringLiteral("not-a-folder"));
        QFile blocker(notAFolder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QByteArray tmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(notAFolder));
        ThreePages view;
        WindowWithButton owner;
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        MessageAnswer user;
        view.DoFilePrint(&owner);
        user.stop();
        qputenv("TMPDIR", tmp);
        QVERIFY2(user.said.contains(QStringLiteral("could not be printed")), qPrintable(user.said));
        QVERIFY2(!user.stuck, "the message took no click");
        QVERIFY(!QFile::exists(pdf));
        QTest::mouseClick(&owner.other, Qt::LeftButton);
        QCOMPARE(owner.otherClicked, 1);
    }

    // While a message the print's page put up waits for his answer, and after it, the user
    // reaches nothing of the window that prints: not its buttons, not its shortcuts, not a
    // file dropped on it. The message takes his click and the print goes on to its end.
    void aMessageDuringThePrintOpensNothingElse()
    {
        class Asking : public ThreePages
        {
        public:
            QWidget* owner = nullptr;
            QWidget* dropTarget = nullptr;
            QPushButton* button = nullptr;
            void postClick()
            {
                const QPointF at = button->mapTo(owner, QPointF(button->rect().center()));
                for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
                    QCoreApplication::postEvent(
                        owner->windowHandle(),
                        new QMouseEvent(type, at, owner->mapToGlobal(at), Qt::LeftButton,
                                        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                        Qt::NoModifier));
            }
            void postEverything()
            {
                postClick();
                for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
                    QCoreApplication::postEvent(owner->windowHandle(),
                                                new QKeyEvent(type, Qt::Key_P, Qt::ControlModifier));
                files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/dropped.txt"))});
                const QPointF at(5, 5);
                QCoreApplication::postEvent(dropTarget, new QDragEnterEvent(at.toPoint(), Qt::CopyAction, &files,
                                                                            Qt::LeftButton, Qt::NoModifier));
                QCoreApplication::postEvent(dropTarget,
                                            new QDropEvent(at, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier));
            }
            void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
            {
                ThreePages::OnPrint(pDC, pInfo);
                if (pInfo->m_nCurPage == 1)
                    answer = AfxMessageBox(QStringLiteral("A page asks."), MB_OKCANCEL);
                else
                    postClick();
                QThread::msleep(30);
            }
            QMimeData files;
            int answer = 0;
        };
        class DropTarget : public QWidget
        {
        public:
            using QWidget::QWidget;
            int dropped = 0;

        protected:
            void dragEnterEvent(QDragEnterEvent* event) override { event->acceptProposedAction(); }
            void dropEvent(QDropEvent* event) override
            {
                ++dropped;
                event->acceptProposedAction();
            }
        };
        const QString pdf = m_dir.filePath(QStringLiteral("asked-while-printing.pdf"));
        answerPrintDialog(pdf);
        Asking view;
        QWidget owner;
        QPushButton other(QStringLiteral("Other"), &owner);
        DropTarget target(&owner);
        target.setAcceptDrops(true);
        target.setGeometry(0, 50, 100, 40);
        int clicked = 0;
        int shortcuts = 0;
        connect(&other, &QPushButton::clicked, this, [&] { ++clicked; });
        auto* printAction = new QAction(&owner);
        printAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
        printAction->setShortcutContext(Qt::ApplicationShortcut);
        owner.addAction(printAction);
        connect(printAction, &QAction::triggered, this, [&] { ++shortcuts; });
        owner.resize(200, 100);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        view.owner = &owner;
        view.button = &other;
        view.dropTarget = &target;
        view.pages = 3;
        // While the message stands the user tries everything on the window, then answers.
        bool tried = false;
        bool answered = false;
        QTimer user;
        user.setInterval(20);
        connect(&user, &QTimer::timeout, this, [&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(widget);
                if (!box || !box->isVisible() || answered)
                    continue;
                if (!tried) {
                    view.postEverything();
                    tried = true;
                } else {
                    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
                    answered = true;
                }
            }
        });
        user.start();
        view.DoFilePrint(&owner);
        user.stop();
        QCoreApplication::processEvents();
        QVERIFY(answered);
        QCOMPARE(view.answer, int(IDOK));
        QCOMPARE(clicked, 0);
        QCOMPARE(shortcuts, 0);
        QCOMPARE(target.dropped, 0);
        QCOMPARE(pdfText(pdf), QStringLiteral("Sheet1of3 Sheet2of3 Sheet3of3"));
    }

    // A file dropped on the window while the pages are drawn, before the progress shows, is
    // the user's input too: the window takes nothing from it during the print.
    void aFileDroppedWhilePrintingIsNotTaken()
    {
        class DropTarget : public QWidget
        {
        public:
            int dropped = 0;

        protected:
            void dragEnterEvent(QDragEnterEvent* event) override { event->acceptProposedAction(); }
            void dragMoveEvent(QDragMoveEvent* event) override { event->acceptProposedAction(); }
            void dropEvent(QDropEvent* event) override
            {
                ++dropped;
                event->acceptProposedAction();
            }
        };
        class Dropped : public ThreePages
        {
        public:
            QWindow* window = nullptr;
            QMimeData files;
            void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
            {
                ThreePages::OnPrint(pDC, pInfo);
                // Dragged in from the file manager as the first page is drawn, let go at once.
                if (pInfo->m_nCurPage == 1) {
                    files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/dropped.txt"))});
                    const QPoint at(20, 20);
                    QCoreApplication::postEvent(
                        window, new QDragEnterEvent(at, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier));
                    QCoreApplication::postEvent(
                        window, new QDropEvent(QPointF(at), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier));
                }
                QThread::msleep(30);
            }
        };
        const QString pdf = m_dir.filePath(QStringLiteral("dropped-on-while-printing.pdf"));
        answerPrintDialog(pdf);
        DropTarget owner;
        owner.setAcceptDrops(true);
        owner.resize(200, 100);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        Dropped view;
        view.window = owner.windowHandle();
        view.DoFilePrint(&owner);
        QCoreApplication::processEvents();
        QCOMPARE(owner.dropped, 0);
        QCOMPARE(pdfText(pdf), QStringLiteral("Sheet1of3 Sheet2of3 Sheet3of3"));
    }

    // A context menu asked for from the keyboard while the pages are drawn (the menu key,
    // or a platform that sends the request by itself) opens nothing on the window.
    void aContextMenuAskedForWhilePrintingOpensNothing()
    {
        class MenuOwner : public QWidget
        {
        public:
            int asked = 0;

        protected:
            void contextMenuEvent(QContextMenuEvent* event) override
            {
                ++asked;
                event->accept();
            }
        };
        class Asked : public ThreePages
        {
        public:
            QWidget* owner = nullptr;
            void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
            {
                ThreePages::OnPrint(pDC, pInfo);
                if (pInfo->m_nCurPage == 1)
                    QCoreApplication::postEvent(
                        owner, new QContextMenuEvent(QContextMenuEvent::Keyboard, QPoint(20, 20)));
                QThread::msleep(30);
            }
        };
        const QString pdf = m_dir.filePath(QStringLiteral("menu-asked-while-printing.pdf"));
        answerPrintDialog(pdf);
        MenuOwner owner;
        owner.resize(200, 100);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        Asked view;
        view.owner = &owner;
        view.DoFilePrint(&owner);
        QCoreApplication::processEvents();
        QCOMPARE(owner.asked, 0);
        QCOMPARE(pdfText(pdf), QStringLiteral("Sheet1of3 Sheet2of3 Sheet3of3"));
        // After the print the window takes it again.
        QContextMenuEvent after(QContextMenuEvent::Keyboard, QPoint(20, 20));
        QCoreApplication::sendEvent(&owner, &after);
        QCOMPARE(owner.asked, 1);
    }

    // A dialog a page opens takes the user's answer whole: the list of one of its boxes, a
    // window of its own, takes his keys too.
    void aDialogDuringThePrintTakesItsListsChoice()
    {
        class Choosing : public ThreePages
        {
        public:
            QString chosen;
            void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
            {
                ThreePages::OnPrint(pDC, pInfo);
                if (pInfo->m_nCurPage != 1)
                    return;
                QDialog dialog;
                auto* box = new QComboBox(&dialog);
                box->setObjectName(QStringLiteral("choice"));
                box->addItems({QStringLiteral("First"), QStringLiteral("Second")});
                auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
                ok->move(0, 40);
                QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
                dialog.exec();
                chosen = box->currentText();
            }
        };
        const QString pdf = m_dir.filePath(QStringLiteral("chosen-while-printing.pdf"));
        answerPrintDialog(pdf);
        Choosing view;
        QWidget owner;
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        // The user opens the box's list, goes down one and presses Enter, then OK; a dialog
        // still up after that is closed by the test, so that it ends the test, not the run.
        int step = 0;
        QTimer user;
        user.setInterval(20);
        connect(&user, &QTimer::timeout, this, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            auto* box = dialog ? dialog->findChild<QComboBox*>(QStringLiteral("choice")) : nullptr;
            if (!box || !dialog->isVisible())
                return;
            if (step == 0) {
                box->showPopup();
            } else if (step == 1) {
                QTest::keyClick(box->view(), Qt::Key_Down);
                QTest::keyClick(box->view(), Qt::Key_Return);
            } else if (step == 2) {
                QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
            } else {
                box->hidePopup();
                dialog->reject();
            }
            ++step;
        });
        user.start();
        view.DoFilePrint(&owner);
        user.stop();
        QCOMPARE(view.chosen, QStringLiteral("Second"));
        QCOMPARE(pdfText(pdf), QStringLiteral("Sheet1of3 Sheet2of3 Sheet3of3"));
    }

    void previewShowsThePagesAndEndsOnClose()
    {
        ThreePages view;
        QWidget owner;
        view.DoFilePrintPreview(&owner);
        CPrintPreview* preview = view.GetPrintPreview();
        QVERIFY(preview);
        QVERIFY(QTest::qWaitForWindowExposed(preview));
        QCOMPARE(preview->GetPageCount(), 3);
        QVERIFY(view.previewFlags.size() >= 3 && !view.previewFlags.contains(false));
        QCOMPARE(view.calls, QStringList({QStringLiteral("prepare")}));
        preview->close();
        QCOMPARE(view.calls, QStringList({QStringLiteral("prepare"), QStringLiteral("end")}));
        QTRY_VERIFY_WITH_TIMEOUT(!view.GetPrintPreview(), TestWait::kBoundMs);
    }

    // The preview answers a desktop preview's keys and opens within the screen's free area.
    void previewAnswersTheKeysAndFitsTheScreen()
    {
        ThreePages view;
        QWidget owner;
        view.DoFilePrintPreview(&owner);
        CPrintPreview* preview = view.GetPrintPreview();
        QVERIFY(preview);
        QVERIFY(QTest::qWaitForWindowExposed(preview));
        preview->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(preview));
        const QRect area = preview->screen()->availableGeometry();
        QVERIFY2(area.contains(preview->geometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                                .arg(preview->x())
                                .arg(preview->y())
                                .arg(preview->width())
                                .arg(preview->height())
                                .arg(area.width())
                                .arg(area.height())));
        QTest::keyClick(preview, Qt::Key_PageDown);
        QCOMPARE(preview->GetCurrentPage(), 2);
        QTest::keyClick(preview, Qt::Key_N, Qt::AltModifier);
        QCOMPARE(preview->GetCurrentPage(), 3);
        QTest::keyClick(preview, Qt::Key_PageUp);
        QCOMPARE(preview->GetCurrentPage(), 2);
        QTest::keyClick(preview, Qt::Key_V, Qt::AltModifier);
        QCOMPARE(preview->GetCurrentPage(), 1);
        // Tab goes from button to button, not only to the page box.
        QSet<QWidget*> reached;
        for (int i = 0; i < 12; ++i) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : preview, Qt::Key_Tab);
            reached.insert(QApplication::focusWidget());
        }
        int buttons = 0;
        for (QWidget* widget : reached)
            buttons += qobject_cast<QAbstractButton*>(widget) ? 1 : 0;
        QVERIFY2(buttons >= 5, qPrintable(QString::number(buttons)));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : preview, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!view.GetPrintPreview(), TestWait::kBoundMs);
    }

    // A long job shows its first page before the others are drawn; a page the user turns
    // to is drawn then, the rest while the window is idle, each once.
    void previewDrawsPagesWhenTheyAreWanted()
    {
        ThreePages view;
        view.pages = 40;
        QWidget owner;
        view.DoFilePrintPreview(&owner);
        CPrintPreview* preview = view.GetPrintPreview();
        QVERIFY(preview);
        QCOMPARE(preview->GetDrawnPageCount(), 1);
        QCOMPARE(preview->GetPageCount(), 40); // the view said so while drawing page 1
        QCOMPARE(preview->GetDrawnPageCount(), 1);
        preview->SetCurrentPage(25);
        QCOMPARE(preview->GetCurrentPage(), 25);
        // Drawn alone: the view has said how many pages there are.
        QCOMPARE(view.previewFlags.size(), 2);
        preview->SetCurrentPage(41); // past the end: stays
        QCOMPARE(preview->GetCurrentPage(), 25);
        QTRY_COMPARE_WITH_TIMEOUT(preview->GetDrawnPageCount(), 40, TestWait::kBoundMs);
        QCOMPARE(view.previewFlags.size(), 40);
        preview->close();
    }

    // A preview of many pages keeps the drawing of a few only, however many it has drawn: the
    // page shown keeps its own, and a page turned back to is drawn again, shown as before.
    void previewKeepsTheDrawingOfAFewPagesOnly()
    {
        ThreePages view;
        view.pages = 200;
        QWidget owner;
        view.DoFilePrintPreview(&owner);
        CPrintPreview* preview = view.GetPrintPreview();
        QVERIFY(preview);
        auto* scroll = preview->findChild<QScrollArea*>();
        QVERIFY(scroll && scroll->widget());
        // The paper as drawn on the screen.
        const auto paper = [scroll] { return scroll->widget()->grab().toImage(); };
        const QImage first = paper();
        preview->SetCurrentPage(119);
        preview->SetCurrentPage(120);
        QTRY_COMPARE_WITH_TIMEOUT(preview->GetDrawnPageCount(), 200, TestWait::kBoundMs);
        QCOMPARE(view.previewFlags.size(), 200);
        QVERIFY2(preview->GetHeldPageCount() <= CPreviewPages::kHeldPages,
                 qPrintable(QString::number(preview->GetHeldPageCount())));
        // The page shown was not let go: showing it draws nothing again.
        paper();
        QCOMPARE(view.previewFlags.size(), 200);
        preview->SetCurrentPage(1);
        QCOMPARE(view.previewFlags.size(), 201);
        QCOMPARE(paper(), first);
        QVERIFY(preview->GetHeldPageCount() <= CPreviewPages::kHeldPages);
        preview->close();
    }

    // The last of many pages, or any page by its number, is reached at once: drawn alone once
    // the view has said how many there are; the pages between are drawn later, while the
    // window is idle, each once.
    void previewReachesTheLastPage()
    {
        class Numbered : public ThreePages
        {
        public:
            QList<unsigned> drawn;
            void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
            {
                drawn << pInfo->m_nCurPage;
                ThreePages::OnPrint(pDC, pInfo);
            }
        };
        Numbered view;
        view.pages = 3000;
        QWidget owner;
        view.DoFilePrintPreview(&owner);
        CPrintPreview* preview = view.GetPrintPreview();
        QVERIFY(preview);
        QAction* last = nullptr;
        for (QAction* action : preview->findChildren<QAction*>())
            if (action->text() == QLatin1String("&Last Page"))
                last = action;
        QVERIFY(last && last->isEnabled());
        last->trigger();
        QCOMPARE(preview->GetCurrentPage(), 3000);
        QCOMPARE(view.drawn, (QList<unsigned>{1, 3000}));
        QVERIFY(!last->isEnabled());
        auto* goTo = preview->findChild<QSpinBox*>();
        QVERIFY(goTo);
        QCOMPARE(goTo->value(), 3000);
        goTo->setValue(1500);
        QCOMPARE(preview->GetCurrentPage(), 1500);
        QCOMPARE(view.drawn, (QList<unsigned>{1, 3000, 1500}));
        // Past the end: the page stays.
        preview->SetCurrentPage(3001);
        QCOMPARE(preview->GetCurrentPage(), 1500);
        QTRY_COMPARE_WITH_TIMEOUT(preview->GetDrawnPageCount(), 3000, TestWait::kBoundMs);
        QList<unsigned> sorted = view.drawn;
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(sorted.size(), 3000);
        QCOMPARE(sorted.front(), 1u);
        QCOMPARE(sorted.back(), 3000u);
        QVERIFY(std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end());
        QCOMPARE(preview->GetPageCount(), 3000);
        preview->close();
    }

    // A print started while a preview is open leaves the preview its pages as they were.
    void printWhilePreviewOpenCompletesThePreview()
    {
        ThreePages view;
        view.pages = 40;
        QWidget owner;
        view.DoFilePrintPreview(&owner);
        CPrintPreview* preview = view.GetPrintPreview();
        QVERIFY(preview);
        answerPrintDialog(m_dir.filePath(QStringLiteral("during.pdf")));
        view.DoFilePrint(nullptr);
        QCOMPARE(preview->GetDrawnPageCount(), 40);
        QCOMPARE(view.previewFlags.count(true), 40);
        QCOMPARE(view.previewFlags.count(false), 40);
        preview->close();
    }

    // A view that goes while its preview is open takes the preview with it.
    void previewGoesWithItsView()
    {
        QWidget owner;
        QPointer<CPrintPreview> preview;
        {
            ThreePages view;
            view.DoFilePrintPreview(&owner);
            preview = view.GetPrintPreview();
            QVERIFY(preview);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!preview, TestWait::kBoundMs);
    }
};

} // namespace

PERSONNEL_TEST(TestPrintable)
#include "tst_Printable.moc"
