/*
 * Keeps a map from employee id to the document of that employee's open window, so a second request
 * brings that window forward. The map doesn't own its documents: an entry must go when its window
 * goes and move when the window changes employee.
 */
#include "AttendanceRecordWindows.h"

#include "AbsenceIds.h"
#include "DocTemplate.h"
#include "KybApp.h"
#include "KybDoc.h"

#include <QHash>

namespace {

QHash<long, CDocument*>& openWindows()
{
    static QHash<long, CDocument*> windows;
    return windows;
}

} // namespace

void OpenAttendanceRecord(long empid)
{
    if (CDocument* doc = FindAttendanceRecord(empid)) {
        ActivateDocumentView(doc);
        return;
    }
    CKybApp* app = CKybApp::instance();
    CDocTemplate* docTemplate = app ? app->GetDocTemplate(QStringLiteral("CEARForm")) : nullptr;
    if (!docTemplate || !docTemplate->HasView())
        return;
    // Caption and number are handed over before the document opens, because the new form picks
    // both up in OnInitialUpdate.
    app->SetPendingCaption(ID_ATTENDANCE_RECORD);
    app->SetPendingNumber(int(empid));
    if (CDocument* doc = docTemplate->OpenDocumentFile())
        openWindows().insert(empid, doc);
}

CDocument* FindAttendanceRecord(long empid)
{
    return openWindows().value(empid, nullptr);
}

bool ForgetAttendanceRecord(long empid)
{
    return openWindows().remove(empid) > 0;
}

void ForgetAttendanceRecordDocument(const CDocument* document)
{
    for (auto it = openWindows().begin(); it != openWindows().end();) {
        if (it.value() == document)
            it = openWindows().erase(it);
        else
            ++it;
    }
}

void RekeyAttendanceRecord(long oldId, long newId)
{
    // Without an entry under the old id nothing is inserted.
    if (CDocument* doc = openWindows().take(oldId))
        openWindows().insert(newId, doc);
}
