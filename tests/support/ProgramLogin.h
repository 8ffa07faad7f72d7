#pragma once

#include "KybApp.h"
#include "LoginDlg.h"
#include "MessageBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

// Logs in as the user types it, once the login box is up and its connection made: started
// before the start-up's Run, which shows the box and waits for it.
inline void LogInWhenAsked(QTimer& timer, CKybApp& app, const QString& user, const QString& password)
{
    QObject::connect(&timer, &QTimer::timeout, &timer, [&timer, &app, user, password] {
        if (!app.m_eventConnectFinished.IsSet())
            return;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* login = qobject_cast<CLoginDlg*>(window); login && login->isVisible()) {
                login->GetDlgItem<QLineEdit>(1003)->setText(user);
                login->GetDlgItem<QLineEdit>(1002)->setText(password);
                timer.stop();
                login->RouteCommand(IDOK);
                return;
            }
    });
    timer.start(5);
}
