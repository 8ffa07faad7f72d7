#pragma once

#include "EmpPage12.h"
#include "EmpPage22.h"
#include "HistoryRecordDlg.h"
#include "PropertySheet.h"
#include "Resources.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <memory>

// Adds a row to the active employee's jobs ("[e-jobs]") or pay ("[e-payhist]") as a user
// does: the list page's Add, the record dialog's start day (dd/mm/yyyy) and pay typed, OK.
// True when the dialog closed as saved; a refusal is left to the message-box hook, and
// refused, when given, sees the dialog still open before it is cancelled.
inline bool AddDatedRowThroughPage(const QString& table, const QString& from, const QString& pay = QStringLiteral("1000"),
                                   const std::function<void(CHistoryRecordDlg*)>& refused = {})
{
    auto sheet = std::make_unique<CPropertySheet>();
    CHistoryPage* page = table == QLatin1String("[e-jobs]") ? static_cast<CHistoryPage*>(new CEmpPage12)
                                                           : static_cast<CHistoryPage*>(new CEmpPage22);
    sheet->AddPage(page);
    sheet->Create();
    bool saved = false;
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<CHistoryRecordDlg*>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        dlg->SetDlgItemText(1102, from);
        if (table == QLatin1String("[e-payhist]"))
            dlg->SetDlgItemText(1106, pay);
        dlg->GetDlgItem<QPushButton>(IDOK)->click();
        saved = !dlg->isVisible();
        if (saved)
            return;
        if (refused)
            refused(dlg);
        dlg->GetDlgItem<QPushButton>(IDCANCEL)->click();
    });
    page->OnAdd();
    return saved;
}
