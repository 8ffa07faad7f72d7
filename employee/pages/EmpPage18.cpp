#include "EmpPage18.h"

#include "CommonDialogs.h"
#include "DataExchange.h"
#include "DesignerState.h"
#include "EmpDoc.h"
#include "EmpPage1.h"
#include "WaitCursor.h"

#include <QEvent>
#include <QFrame>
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

bool CEmpPage18::OnSetActive()
{
    {
        CWaitCursor wait;
        MeasureFrame();
        if (m_strPath.isEmpty())
            m_dib.Empty();
        else if (m_dib.IsEmpty() && m_dib.ReadFromFile(m_strPath))
            m_dib.MakeHalftonePalette();
        RepaintFrame();
    }
    return CEmpDetailPage::OnSetActive();
}

void CEmpPage18::OnImport()
{
    MeasureFrame();
    FileDialogRequest request;
    request.open = true;
    request.defaultExtension = QStringLiteral("bmp");
    request.fileName = QStringLiteral("*.bmp");
    const QString chosen = FileDialog(request, this);
    if (chosen.isEmpty())
        return;
    m_dib.Empty();
    if (m_dib.ReadFromFile(chosen)) {
        m_strPath = chosen;
        if (CEmpDoc* doc = Doc())
            doc->SetModifiedFlag(true);
    } else if (m_strPath.isEmpty() || !m_dib.ReadFromFile(m_strPath)) {
        // The picture the page had is gone too (or there was none).
        OnClear();
    }
    m_dib.MakeHalftonePalette();
    RepaintFrame();
}

void CEmpPage18::OnClear()
{
    m_dib.Empty();
    m_strPath.clear();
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
    m_dib.Empty();
}

void CEmpPage18::PaintFrame(QWidget* frame)
{
    QPainter painter(frame);
    const QRect client = frame->contentsRect();
    if (!m_dib.IsEmpty())
        m_dib.Draw(painter, client.topLeft(), client.size());
    else
        painter.fillRect(client, Qt::black);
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
