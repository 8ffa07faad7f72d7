#include "CommonDialogs.h"
#include "ExportFileDlg.h"
#include "FullDevice.h"
#include "OrgChartFixture.h"
#include "RepPhone.h"
#include "TestMain.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <cstring>

// What a name typed into the program's save dialogs (Qt's own, as the user has them) stands
// for: a wildcard is a filter that lists the files it matches, never a file's name; a device
// is written by its own name, never given the default extension.
class TypedFileNamesTest : public QObject
{
    Q_OBJECT

    // Types each name in turn into the file dialog the code under test shows and presses
    // Save, and answers Yes to writing over an existing file; what the dialog showed before
    // each name is recorded.
    struct Typist
    {
        QStringList names;
        // Per name: whether Save could be pressed before it was typed, the list's filter.
        QList<bool> saveEnabled;
        QList<QStringList> listFilters;
        QTimer timer;

        explicit Typist(QStringList typed) : names(std::move(typed))
        {
            timer.setInterval(20);
            QObject::connect(&timer, &QTimer::timeout, [this] {
                if (auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    question->button(QMessageBox::Yes)->click();
                    return;
                }
                auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                if (!dialog)
                    return;
                auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
                auto* save = buttons ? buttons->button(QDialogButtonBox::Save) : nullptr;
                if (!edit || !save || names.isEmpty()) {
                    dialog->reject();
                    return;
                }
                saveEnabled << save->isEnabled();
                auto* model = dialog->findChild<QFileSystemModel*>();
                listFilters << (model ? model->nameFilters() : QStringList());
                edit->setText(names.takeFirst());
                // Pressed outside the timer's own call, which a question would hold in its loop.
                QTimer::singleShot(0, save, &QPushButton::click);
            });
            timer.start();
        }
    };

    static FileDialogRequest saveRequest(const QString& folder)
    {
        FileDialogRequest request;
        request.open = false;
        request.fileName = folder + QLatin1Char('/');
        request.defaultExtension = QStringLiteral("CSV");
        request.filter = QStringLiteral("Comma-delimited Text (*.csv)|*.csv|");
        return request;
    }

private slots:
    // A dialog started on no name cannot save until a name is typed; a typed wildcard lists
    // what it matches and leaves the dialog open for the name, which takes the extension as
    // the filter spells it.
    void wildcardIsAFilterNeverAName()
    {
        QTemporaryDir dir;
        Typist typist({QStringLiteral("*.txt"), QStringLiteral("out")});
        const QString chosen = FileDialog(saveRequest(dir.path()));
        QCOMPARE(chosen, dir.filePath(QStringLiteral("out.csv")));
        QCOMPARE(typist.saveEnabled, (QList<bool>{false, false}));
        QCOMPARE(typist.listFilters.value(1), QStringList{QStringLiteral("*.txt")});
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("*.txt"))));
    }

    void deviceKeepsItsName()
    {
        QTemporaryDir dir;
        const QString device = FullDevice(dir.path());
        if (!device.startsWith(dir.path()))
            QSKIP("no device can be made here");
        Typist typist({QStringLiteral("full")});
        QCOMPARE(FileDialog(saveRequest(dir.path())), device);
    }

    // The report export's own dialog: a device typed without an extension is written as it
    // stands, and its failure told; no plain file is made beside it.
    void reportExportWritesTheDeviceTyped()
    {
        OrgChartFixture fx;
        const QString device = FullDevice(fx.dir.path());
        if (!device.startsWith(fx.dir.path()))
            QSKIP("no device can be made here");
        RememberFileDialogFolder(device);
        Typist typist({QStringLiteral("full")});
        CRepPhone view;
        view.ExportReportFile();
        ForgetFileDialogFolder();
        const QString told = fx.messages.join(QLatin1Char('\n'));
        QVERIFY2(told.contains(QDir::toNativeSeparators(device) + QStringLiteral(": ") +
                               QString::fromLocal8Bit(std::strerror(ENOSPC))),
                 qPrintable(told));
        QVERIFY(IsCharacterDevice(device));
        QCOMPARE(QDir(fx.dir.path()).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("full")});
    }
};

PERSONNEL_TEST(TypedFileNamesTest)
#include "tst_TypedFileNames.moc"
