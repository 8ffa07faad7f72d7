#pragma once

#include <QLineEdit>

// A plain date field: takes digits and "/" only, so a date is typed as day/month/year.
class CDateEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit CDateEdit(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
