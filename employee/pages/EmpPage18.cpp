#include "EmpPage18.h"

#include "CommonDialogs.h"
#include "DataExchange.h"
#include "DesignerState.h"
#include "EmpDoc.h"
#include "EmpPage1.h"
#include "OwnDatabaseFiles.h"
#include "RegularFile.h"
#include "WaitCursor.h"

#include "MessageBox.h"

#include <QEvent>
#include <QFrame>
#include <QImageReader>
#include <QPainter>

CEmpPage18::CEmpPage18(QWidget* parent) : CEmpDetailPage(IDD, EmpPage::Picture, parent) {}

bool CEmpPage18::OnInitDialog()
{
    CEmpDetailPage::OnInitDialog();
    ApplyReadOnlyRight();
    OnCommand(IDC_IMPORT, &CEmpPage18::OnImport);
    OnCommand(IDC_CLEAR, &CEmpPage18::OnClear);
    if (auto* frame = GetDlgItem<QFrame>(IDC_FRAME)) {
        frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        frame->installEventFilter(this);
    }
    m_bInitialised = true;
    return true;
}

void CEmpPage18::Exchange(CDataExchange* pDX)
{
    pDX->PrepareCtrl(IDC_FRAME);
    ExchangeDesignedFields(pDX, true);
}

void CEmpPage18::MeasureFrame()
{
    if (QWidget* frame = GetDlgItem(IDC_FRAME)) {
        const QRect client = frame->contentsRect();
        m_frameRect = QRect(frame->mapTo(this, client.topLeft()), client.size());
    }
}

void CEmpPage18::RepaintFrame()
{
    if (QWidget* frame = GetDlgItem(IDC_FRAME))
        frame->repaint();
}

QStringList CEmpPage18::PictureFormats()
{
    QStringList formats;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        formats << QString::fromLatin1(format).toLower();
    return formats;
}

QImage CEmpPage18::ReadPicture(const QString& path)
{
    if (RefuseOwnDatabaseFile(path))
        return {};
    // The path is stored in the shared record: a named pipe there would hold this window, and
    // every user's who opens the page, for good. It is said for what it is.
    QFile file;
    QString refused;
    if (!RegularFile::Open(file, path, &refused) && !RegularFile::OtherKind(path).isEmpty()) {
        AfxMessageBox(QStringLiteral("The picture could not be imported: %1").arg(refused),
                      MB_OK | MB_ICONEXCLAMATION);
        return {};
    }
    QImage picture;
    if (file.isOpen()) {
        QImageReader reader(&file); // known by its name's suffix first, as by its name
        reader.setAutoTransform(true); // a photograph taken upright shows upright
        picture = reader.read();
    }
    if (!picture.isNull())
        return picture;
    QStringList names;
    for (const QString& format : PictureFormats())
        names << format.toUpper();
    AfxMessageBox(QStringLiteral("The picture could not be imported because the file does not exist, is in use "
                                 "or is not a picture in one of these formats: %1.")
                      .arg(names.join(QStringLiteral(", "))),
                  MB_OK | MB_ICONEXCLAMATION);
    return {};
}

bool CEmpPage18::OnSetActive()
{
    {
        CWaitCursor wait;
        MeasureFrame();
        if (m_strPath.isEmpty())
            m_picture = QImage();
        else if (m_picture.isNull() && m_strPath != m_strUnreadPath) {
            m_picture = ReadPicture(m_strPath);
            if (m_picture.isNull())
                m_strUnreadPath = m_strPath;
        }
        RepaintFrame();
    }
    return CEmpDetailPage::OnSetActive();
}

void CEmpPage18::OnImport()
{
    MeasureFrame();
    QStringList patterns;
    for (const QString& format : PictureFormats())
        patterns << QStringLiteral("*.") + format;
    FileDialogRequest request;
    request.open = true;
    request.filter = QStringLiteral("Pictures (%1)|%2|All Files (*.*)|*.*||")
                         .arg(patterns.join(QLatin1Char(' ')), patterns.join(QLatin1Char(';')));
    const QString chosen = FileDialog(request, this);
    if (chosen.isEmpty())
        return;
    if (const QImage picture = ReadPicture(chosen); !picture.isNull()) {
        m_picture = picture;
        m_strPath = chosen;
        m_strUnreadPath.clear();
        if (CEmpDoc* doc = Doc())
            doc->SetModifiedFlag(true);
    } else if (m_picture.isNull()) {
        // The page keeps the picture it showed; without one there is none to go back to.
        OnClear();
    }
    RepaintFrame();
}

void CEmpPage18::OnClear()
{
    m_picture = QImage();
    m_strPath.clear();
    m_strUnreadPath.clear();
    if (CEmpDoc* doc = Doc())
        doc->SetModifiedFlag(true);
    RepaintFrame();
}

void CEmpPage18::PageToRecord()
{
    if (CEmpDoc* doc = Doc())
        doc->m_empSet.m_picFileName = m_strPath;
}

void CEmpPage18::RecordToPage(CDocument* document)
{
    m_strPath = static_cast<CEmpDoc*>(document)->m_empSet.m_picFileName;
    m_picture = QImage();
    m_strUnreadPath.clear();
}

void CEmpPage18::PaintFrame(QWidget* frame)
{
    QPainter painter(frame);
    const QRect client = frame->contentsRect();
    if (!m_picture.isNull()) {
        // Stretched to the frame exactly, as the stored pictures were always shown.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(client, m_picture);
    } else {
        // An empty frame shows the window's own background.
        painter.fillRect(client, frame->palette().window());
    }
}

bool CEmpPage18::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && watched == GetDlgItem(IDC_FRAME)) {
        auto* frame = static_cast<QWidget*>(watched);
        if (DesignerState::DesignMode()) {
            // While the screen is designed the user's own controls show over the page.
            for (const auto& control : Designer().Controls())
                if (!control->IsTemplateControl())
                    ShowForDesignMode(control->Window(this), nullptr, true);
            return false;
        }
        PaintFrame(frame);
        // The frame's own border is drawn around the picture.
        return false;
    }
    return CEmpDetailPage::eventFilter(watched, event);
}
