/*
 * Takes the start-up steps in order, ending at the first that fails; only the read of the
 * parameters is tried again.
 */
#include "SoakStart.h"

#include "DocTemplates.h"
#include "KybApp.h"
#include "MainFrame.h"
#include "SystemParameters.h"

#include <QThread>

QString SoakStartProgram(CKybApp& app, CMainFrame& frame)
{
    if (!frame.LoadFrame(128))
        return QStringLiteral("the main frame could not be made");
    RegisterDocTemplates(app);
    frame.show();
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (GetSystemParameters().Load())
            return {};
        // Sleeps after the fifth failed read too, so giving up takes at least five seconds.
        QThread::msleep(1000);
    }
    return QStringLiteral("the system parameters were not read");
}
