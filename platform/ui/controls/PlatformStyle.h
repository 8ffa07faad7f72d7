#pragma once

#include <QProxyStyle>

class QStyleOptionTitleBar;

// The looks every window takes from the screen platform, over the desktop's own style:
// - a read-only edit (line or multi-line) is painted on the dialog's button face, as the
//   original platform showed it, and stays selectable and copyable; it changes back when it
//   becomes editable again;
// - a group box draws its title in the window's font, on its frame: the top line of the
//   frame runs behind the middle of the title, as the original's etched group frames did;
// - a child window's caption has all the room between its icon and its buttons and is cut
//   short only where it does not fit there.
// ApplyPlatformLook makes it the application's style once; the application object and the
// template windows call it, so every window has it without asking.
class CPlatformStyle : public QProxyStyle
{
    Q_OBJECT

public:
    explicit CPlatformStyle(const QString& baseStyle);

    void polish(QWidget* widget) override;
    void unpolish(QWidget* widget) override;
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                         const QWidget* widget = nullptr) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static void showReadOnly(QWidget* edit);
    QRect captionRect(const QStyleOptionTitleBar* bar, const QWidget* widget) const;
    void drawTitleBar(const QStyleOptionTitleBar* bar, QPainter* painter, const QWidget* widget) const;
};

void ApplyPlatformLook();
