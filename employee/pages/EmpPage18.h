#pragma once

#include "EmpDetailPage.h"

#include <QImage>
#include <QRect>

// The Picture page: the employee's photograph, kept in the record as the path of a picture
// file in any format the toolkit reads (BMP, JPEG, PNG ...), read when the page is shown and
// stretched into its frame. A stored path whose file cannot be read leaves the frame empty.
class CEmpPage18 : public CEmpDetailPage
{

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
    QImage m_picture;
    QRect m_frameRect; // the frame's client area in page coordinates

    bool OnInitDialog() override;
    bool OnSetActive() override;
    void PageToRecord() override;
    void RecordToPage(CDocument* document) override;

    void OnImport();
    void OnClear();

    // The formats the picture may be in, as the message and the file filter name them.
    static QStringList PictureFormats();

protected:
    void Exchange(CDataExchange* pDX) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The picture in the file; a null picture, after saying why, when it cannot be read.
    static QImage ReadPicture(const QString& path);
    void MeasureFrame();
    void RepaintFrame();
    void PaintFrame(QWidget* frame);

    // The stored path that could not be read, so that the page says so once, not at every
    // activation (a save or a reload activates the page again).
    QString m_strUnreadPath;
};
