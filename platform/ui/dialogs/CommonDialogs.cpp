#include "CommonDialogs.h"

#include "MessageBox.h"
#include "OwnDatabaseFiles.h"

#include <QChildEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QStandardPaths>

#include <sys/stat.h>

namespace {
FileDialogHook& fileHook() { static FileDialogHook h; return h; }
PrinterDialogHook& printHook() { static PrinterDialogHook h; return h; }
PrinterDialogHook& pageHook() { static PrinterDialogHook h; return h; }
ColourDialogHook& colourHook() { static ColourDialogHook h; return h; }
QString& lastFolder() { static QString folder; return folder; }

// A named pipe is no file to print to: Qt's test of the name opens it for writing, which waits,
// the whole program with it, until some program reads from it, and its close then ends that
// program's reading before a page is written.
bool refusePipe(const QString& path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISFIFO(status.st_mode))
        return false;
    AfxMessageBox(QStringLiteral("%1 is a named pipe, not a file: the pages can be printed only to a file. "
                                 "Please choose another name.")
                      .arg(QDir::toNativeSeparators(path)),
                  MB_OK | MB_ICONEXCLAMATION);
    return true;
}

// Qt's print dialog, on Print, opens the output file itself to learn whether it can be
// written, and closes it after asking whether to write over it: a close of a database file
// drops the program's locks on the database. So Print asks here first; a file of the database
// is refused and the dialog stays open for another name, before Qt's own test runs.
void checkOutputFileFirst(QPrintDialog& dialog)
{
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    if (!buttons || !name)
        return;
    QObject::disconnect(buttons, SIGNAL(accepted()), &dialog, nullptr);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog, name] {
        // The name is tested as typed, and printed to under the home folder when relative.
        const QString typed = name->text();
        if (name->isEnabled() &&
            (RefuseOwnDatabaseFile(typed) ||
             (QDir::isRelativePath(typed) && RefuseOwnDatabaseFile(QDir::home().filePath(typed))) ||
             refusePipe(QDir::isRelativePath(typed) ? QDir::home().filePath(typed) : typed)))
            return;
        if (!QMetaObject::invokeMethod(&dialog, "_q_checkFields"))
            dialog.accept();
    });
}
// Qt's page set-up, in Print Setup and in the print dialog's Properties, lists the standard
// papers and starts a paper of the user's own size on the first of them (Letter), which OK
// then sets: it is shown as Custom with the paper's own size, so that OK keeps it.
void showOwnPaper(QWidget& pageSetup, const QPageLayout& page)
{
    auto* sizes = pageSetup.findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
    auto* units = pageSetup.findChild<QComboBox*>(QStringLiteral("unitCombo"));
    auto* width = pageSetup.findChild<QDoubleSpinBox*>(QStringLiteral("pageWidth"));
    auto* height = pageSetup.findChild<QDoubleSpinBox*>(QStringLiteral("pageHeight"));
    if (!sizes || !units || !width || !height || sizes->findData(QVariant::fromValue(page.pageSize())) >= 0)
        return;
    for (int i = 0; i < sizes->count(); ++i)
        if (!sizes->itemData(i).isValid()) {
            sizes->setCurrentIndex(i);
            const QSizeF paper = page.fullRect(units->currentData().value<QPageLayout::Unit>()).size();
            width->setValue(paper.width());
            height->setValue(paper.height());
            return;
        }
}

// Qt's page set-up puts the device's least margins (2 mm on a PDF file) on a paper whose size
// the user types in it: the margins set up stay with the paper chosen, of the user's own size
// or a named one, unless the user typed others in the margin boxes, which this watches.
class MarginsWatch : public QObject
{
public:
    // The margin boxes show the margins set up again whenever the paper changes, until the
    // user types his own, so that the dialog shows the margins OK gives the paper.
    void watch(QWidget& pageSetup, const QPageLayout& before)
    {
        QList<QDoubleSpinBox*> boxes;
        for (const char* name : {"topMargin", "bottomMargin", "leftMargin", "rightMargin"})
            if (auto* box = pageSetup.findChild<QDoubleSpinBox*>(QLatin1String(name))) {
                boxes << box;
                box->installEventFilter(this);
                for (QObject* part : box->children())
                    part->installEventFilter(this);
            }
        auto* units = pageSetup.findChild<QComboBox*>(QStringLiteral("unitCombo"));
        if (boxes.size() != 4 || !units)
            return;
        const auto showKept = [this, boxes, units, before] {
            if (m_typed)
                return;
            const QMarginsF kept = before.margins(units->currentData().value<QPageLayout::Unit>());
            const qreal values[] = {kept.top(), kept.bottom(), kept.left(), kept.right()};
            for (int i = 0; i < 4; ++i)
                if (boxes[i]->value() != values[i] && values[i] <= boxes[i]->maximum())
                    boxes[i]->setValue(values[i]);
        };
        if (auto* sizes = pageSetup.findChild<QComboBox*>(QStringLiteral("pageSizeCombo")))
            connect(sizes, &QComboBox::currentIndexChanged, this, showKept);
        for (const char* name : {"pageWidth", "pageHeight"})
            if (auto* side = pageSetup.findChild<QDoubleSpinBox*>(QLatin1String(name)))
                connect(side, &QDoubleSpinBox::valueChanged, this, showKept);
    }
    // The page as the dialog left it, with the margins set up before unless the user typed
    // others (or the paper is too small for them).
    void keepMargins(QPrinter& printer, const QPageLayout& before) const
    {
        if (!m_typed)
            printer.setPageMargins(before.margins(), before.units());
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::Wheel:
        case QEvent::MouseButtonPress:
            m_typed = true;
            break;
        default:
            break;
        }
        return false;
    }

private:
    bool m_typed = false;
};

// The print dialog's Properties as they open: they start from the page set up. The print
// dialog sets the printer from its Properties whether they were opened or not.
class PropertiesWatch : public QObject
{
public:
    explicit PropertiesWatch(const QPageLayout& page) : m_page(page) {}
    bool opened = false;
    MarginsWatch margins;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ChildPolished)
            if (auto* properties = qobject_cast<QDialog*>(static_cast<QChildEvent*>(event)->child())) {
                opened = true;
                showOwnPaper(*properties, m_page);
                margins.watch(*properties, m_page);
            }
        return false;
    }

private:
    QPageLayout m_page;
};

// Qt's file dialog with the program's reading of a typed name.
class ProgramFileDialog : public QFileDialog
{
public:
    using QFileDialog::QFileDialog;
    void accept() override
    {
        AcceptTypedName(*this, [this] { QFileDialog::accept(); });
    }
};
} // namespace

void AcceptTypedName(QFileDialog& dialog, const std::function<void()>& accept)
{
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    const QString typed = edit ? edit->text().trimmed() : QString();
    const QFileInfo named(QDir(dialog.directory()).absoluteFilePath(typed));
    if (!typed.isEmpty() &&
        (named.fileName().contains(QLatin1Char('*')) || named.fileName().contains(QLatin1Char('?')))) {
        // The list shows what the pattern matches until another file type is chosen; the
        // types offered stay as they are.
        dialog.setDirectory(named.absolutePath());
        if (auto* model = dialog.findChild<QFileSystemModel*>())
            model->setNameFilters({named.fileName()});
        edit->clear();
        return;
    }
    const QString suffix = dialog.defaultSuffix();
    if (!typed.isEmpty() && named.exists() && !named.isFile() && !named.isDir())
        dialog.setDefaultSuffix(QString());
    else if (!typed.isEmpty() && !suffix.isEmpty() && !named.fileName().contains(QLatin1Char('.')) && !named.isDir())
        // Qt leaves the extension off a bare name that is a folder of the program's working
        // directory, not of the dialog's: the name is given its extension here instead.
        edit->setText(typed + QLatin1Char('.') + suffix);
    accept();
    // Still open (the user would not write over it): the next name typed gets the extension.
    if (dialog.result() != QDialog::Accepted)
        dialog.setDefaultSuffix(suffix);
}

// "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||" becomes "Text Files (*.txt);;All Files (*)":
// each description with its own patterns, since a description need not name them.
QString QtFileDialogFilter(const QString& filter)
{
    if (!filter.contains(QLatin1Char('|')))
        return filter;
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList result;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts.at(i).isEmpty())
            break;
        QString patterns = parts.at(i + 1);
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        patterns.replace(QStringLiteral("*.*"), QStringLiteral("*"));
        QString description = parts.at(i);
        const qsizetype open = description.indexOf(QLatin1Char('('));
        if (open >= 0)
            description = description.left(open).trimmed();
        result << QStringLiteral("%1 (%2)").arg(description, patterns);
    }
    return result.join(QStringLiteral(";;"));
}

void SetFileDialogHook(FileDialogHook hook) { fileHook() = std::move(hook); }
void SetPrintDialogHook(PrinterDialogHook hook) { printHook() = std::move(hook); }
void SetPageSetupDialogHook(PrinterDialogHook hook) { pageHook() = std::move(hook); }

QString FileDialogStartFolder()
{
    if (!lastFolder().isEmpty() && QDir(lastFolder()).exists())
        return lastFolder();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(documents).exists() ? QDir(documents).absolutePath() : QDir::homePath();
}

void RememberFileDialogFolder(const QString& chosenFile)
{
    if (!chosenFile.isEmpty())
        lastFolder() = QFileInfo(chosenFile).absolutePath();
}

void ForgetFileDialogFolder()
{
    lastFolder().clear();
}

namespace {

// The extension a typed name without one is given: spelt as the filter spells it (a filter
// "*.csv" with the extension "CSV" gives "payroll.csv"), so the file is one the filter lists.
QString extensionAsFiltered(const FileDialogRequest& request)
{
    for (const QString& part : request.filter.split(QRegularExpression(QStringLiteral("[|;]"))))
        if (part.trimmed().compare(QStringLiteral("*.") + request.defaultExtension, Qt::CaseInsensitive) == 0)
            return part.trimmed().mid(2);
    return request.defaultExtension;
}

} // namespace

QString FileDialog(const FileDialogRequest& asked, QWidget* parent)
{
    FileDialogRequest request = asked;
    if (QFileInfo(request.fileName).isRelative())
        request.fileName = QDir(FileDialogStartFolder()).filePath(request.fileName) +
                           (request.fileName.isEmpty() ? QStringLiteral("/") : QString());
    QString chosen;
    if (fileHook()) {
        chosen = fileHook()(request);
    } else {
        ProgramFileDialog dialog(parent, request.title, request.fileName, QtFileDialogFilter(request.filter));
        dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        dialog.setFileMode(request.open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        dialog.setDefaultSuffix(extensionAsFiltered(request));
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
        // A desktop's own dialog, run inside this process, reads the files it lists to tell their
        // types, which drops the program's locks on its database; Qt's lists them quietly.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            chosen = dialog.selectedFiles().constFirst();
    }
    if (chosen.isEmpty() || RefuseOwnDatabaseFile(chosen))
        return {};
    RememberFileDialogFolder(chosen);
    return chosen;
}

int PrintDialog(QPrinter& printer, QWidget* parent)
{
    int answer = IDCANCEL;
    if (printHook()) {
        answer = printHook()(printer);
    } else {
        // The page set up is the page printed, on every printer and in a file, unless the
        // user chose another in the dialog's Properties.
        const QPageLayout page = printer.pageLayout();
        QPrintDialog dialog(&printer, parent);
        PropertiesWatch properties(page);
        dialog.installEventFilter(&properties);
        checkOutputFileFirst(dialog);
        answer = dialog.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
        if (answer != IDOK || !properties.opened)
            printer.setPageLayout(page);
        else
            properties.margins.keepMargins(printer, page);
    }
    if (answer == IDOK && printer.outputFormat() == QPrinter::PdfFormat &&
        RefuseOwnDatabaseFile(printer.outputFileName())) {
        printer.setOutputFileName(QString());
        return IDCANCEL;
    }
    return answer;
}

int PageSetupDialog(QPrinter& printer, QWidget* parent)
{
    if (pageHook())
        return pageHook()(printer);
    const QPageLayout before = printer.pageLayout();
    QPageSetupDialog dialog(&printer, parent);
    showOwnPaper(dialog, before);
    MarginsWatch margins;
    margins.watch(dialog, before);
    if (dialog.exec() != QDialog::Accepted)
        return IDCANCEL;
    margins.keepMargins(printer, before);
    return IDOK;
}

void SetColourDialogHook(ColourDialogHook hook) { colourHook() = std::move(hook); }

int ColourDialog(QColor& colour, QWidget* parent)
{
    if (colourHook())
        return colourHook()(colour);
    QColorDialog dialog(colour, parent);
    if (dialog.exec() != QDialog::Accepted)
        return IDCANCEL;
    colour = dialog.selectedColor();
    return IDOK;
}
