#pragma once

#include <QObject>
#include <QString>

class QMimeData;
class QWidget;

// Takes drops from the designer's palette on a designable window: data in the format
// "VeltroPersonnelDesigner" holds the digit of a control type ("1" edit, "2" label,
// "3" combo box, "4" group box), and a drop asks the window to add that control at the drop
// point (WM_USER+101). Anything else is refused and changes nothing.
class CDynDropTarget : public QObject
{

public:
    static inline const QString kFormat = QStringLiteral("VeltroPersonnelDesigner");

    // Accepts drops on window from now on.
    void Register(QWidget* window);

    // The palette's drag data for a control type.
    static QMimeData* MakeData(int type);
    // The type a drop carries; 0 when the data is not the designer's.
    static int TypeOf(const QMimeData* data);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_pWindow = nullptr;
};
