#pragma once

#include "Dialog.h"

#include <QDate>
#include <QRect>
#include <QString>
#include <QStringList>
#include <array>

class QLineEdit;

// The date picker behind the "..." button of a date field: a month of day cells under the
// month's name and year, stepped by the combos and their spins. A click chooses a day, a
// double-click chooses it and closes; OK writes the chosen date into the field as
// dd/mm/yyyy, Cancel leaves the field alone. It lives for one modal run:
//   CCalendarDlg dlg(this); dlg.SetTargetEdit(dateEdit, true); dlg.DoModal();
class CCalendarDlg : public CDialog
{
public:
    explicit CCalendarDlg(QWidget* parent = nullptr);

    static constexpr int kTemplateId = 249;
    static constexpr int kDayCells = 42;

    // Starts from the field's date when useEditDate is set and the field holds a date,
    // otherwise from today.
    void SetTargetEdit(QLineEdit* edit, bool useEditDate);

    QDate GetChosenDate() const { return m_chosen; }
    // The month and year shown (the first of that month).
    QDate GetShownMonth() const;
    // The heading of a weekday column, 0 for Monday.
    QString GetWeekdayHeading(int column) const { return m_weekdays.value(column); }
    // A day cell as it shows: the day number, or empty. Cells count from 0 at the top left.
    QString GetDayCellText(int cell) const { return m_cells.at(cell); }
    // The cell of the chosen date while its month is shown, else -1.
    int GetSelectedCell() const;
    // The rectangle of a day cell in the dialog's coordinates.
    QRect GetDayCellRect(int cell) const { return cellRect(cell / 7 + 1, cell % 7); }

    bool OnInitDialog() override;
    void OnOK() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QRect cellRect(int row, int column) const;
    int dayCellAt(const QPoint& point) const;
    bool chooseCellAt(const QPoint& point);
    void fillGrid();
    void showMonth(int monthIndex);
    void showYear(int yearIndex);
    void writeTarget();

    QLineEdit* m_target = nullptr;
    QDate m_chosen = QDate::currentDate();
    int m_monthIndex = 0; // 0 January
    QString m_yearText;
    QStringList m_weekdays; // Monday first
    std::array<QString, kDayCells> m_cells;
    QRect m_monthPlace;
    QRect m_yearPlace;
    QRect m_grid;
};

// The "..." button of a date field: the calendar from the field's date, written back on OK.
void PickDate(QWidget* parent, QLineEdit* edit);
