#pragma once

#include "Dib.h"
#include "EmpDetailPage.h"

#include <QRect>

// The Picture page: the employee's photograph, kept in the record as the path of a .bmp
// file, read when the page is shown and stretched into its frame.
class CEmpPage18 : public CEmpDetailPage
{
    Q_OBJECT

public:
    enum : int
    {
        IDD = 219,
        IDC_FRAME = 1061,
        IDC_IMPORT = 1059,
        IDC_CLEAR = 1071,
    };

    explicit CEmpPage18(QWidget* parent = nullptr);

    QString m_strPath;
    CDib m_dib;
    QRect m_frameRect; // the frame's client area in page coordinates

    bool OnInitDialog() override;
    bool OnSetActive() override;
    void PageToRecord() override;
    void RecordToPage(CDocument* document) override;

    void OnImport();
    void OnClear();

protected:
    void Exchange(CDataExchange* pDX) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MeasureFrame();
    void RepaintFrame();
    void PaintFrame(QWidget* frame);
};
