#pragma once

#include <QLineEdit>

// An edit that takes digits only; other characters are swallowed without a sound.
class CNumberEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit CNumberEdit(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
