#pragma once

#include "BaseSet.h"
#include "Control.h"
#include "CurrencyEdit.h"
#include "Database.h"
#include "FrameworkControls.h"
#include "KybApp.h"
#include "MessageBox.h"
#include "MessageBoxRecorder.h"
#include "PropertyPage.h"
#include "TestApp.h"
#include "TestDatabase.h"
#include "TotalSets.h"
#include "TypedListCtrl.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <memory>

// What the tests of the lookup lists share: a fresh database with the application whose
// connection the sets use, the message boxes recorded and answered, and the record window
// that a list opens driven by control id while it runs modally.
namespace CodeListHarness {

using Values = QMap<int, QString>; // control id -> text ("1"/"0" ticks or clears a box)

struct Fixture : MessageBoxRecorder
{
    std::unique_ptr<CKybApp> app = TestApp::withSchema();

    Fixture() : MessageBoxRecorder(IDYES) { RegisterFrameworkControls(); }
    // On a database made already (another user's view of it).
    explicit Fixture(const QString& connect) : MessageBoxRecorder(IDYES), app(TestApp::on(connect))
    {
        RegisterFrameworkControls();
    }
    Fixture(const Fixture&) = delete;
    Fixture& operator=(const Fixture&) = delete;

    CDatabase* db() { return app->GetDatabase(false); }
    void exec(const QString& sql) { db()->ExecuteSQL(sql); }
    // The number of rows of a table with its condition; -1 when the query fails.
    long count(const QString& rows) { return CountRows(rows); }
};

// The control with the id in the modal window (a dialog or a sheet's pages).
inline QWidget* control(int id)
{
    QWidget* window = QApplication::activeModalWidget();
    if (!window)
        return nullptr;
    if (QWidget* found = FindControl(window, id))
        return found;
    for (CPropertyPage* page : window->findChildren<CPropertyPage*>())
        if (QWidget* found = FindControl(page, id))
            return found;
    return nullptr;
}

inline void fill(const Values& values)
{
    for (auto it = values.begin(); it != values.end(); ++it) {
        QWidget* c = control(it.key());
        if (auto* money = qobject_cast<CCurrencyEdit*>(c))
            money->SetValue(it.value().toDouble());
        else if (auto* edit = qobject_cast<QLineEdit*>(c))
            edit->setText(it.value());
        else if (auto* box = qobject_cast<QCheckBox*>(c))
            box->setChecked(it.value() == QLatin1String("1"));
        else if (auto* combo = qobject_cast<QComboBox*>(c))
            combo->setCurrentIndex(combo->findText(it.value()));
    }
}

inline void press(int id)
{
    if (auto* button = qobject_cast<QPushButton*>(control(id)))
        button->click();
}

// Runs body once the next modal window is up.
inline void whenModalUp(std::function<void()> body)
{
    QTimer::singleShot(0, std::move(body));
}

// The cells of a row joined by "|".
inline QString rowText(CTypedListCtrl* list, int row)
{
    QStringList cells;
    for (int c = 0; c < list->columnCount(); ++c)
        cells << list->GetCellText(row, c);
    return cells.join(QLatin1Char('|'));
}

} // namespace CodeListHarness
