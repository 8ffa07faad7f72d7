/*
 * Takes an export from the choice of file to the closing message. AskDestination gives the path,
 * Open starts the file, Write adds text, Close commits or cancels it, and Finish tells the user
 * the result. Write and Close work on the file that Open made, so they must not be called before
 * it.
 */
#include "OrgChartFile.h"

#include "CommonDialogs.h"
#include "MessageBox.h"
#include "Resources.h"

#include <QStringList>

namespace {

constexpr int IDS_CANNOT_OPEN_ORG_CHART_FILE = 160;

} // namespace

QString COrgChartFile::AskDestination(const QString& title, const QString& chart, QWidget* parent)
{
    FileDialogRequest request;
    request.open = false;
    request.title = title;
    request.filter = QStringLiteral("Comma-delimited Text (*.txt)|*.txt|");
    request.defaultExtension = QStringLiteral("TXT");
    request.fileName = chart + QStringLiteral(".txt");
    request.overwritePrompt = true;
    return FileDialog(request, parent);
}

bool COrgChartFile::Open(const QString& path)
{
    m_file.emplace(path);
    if (m_file->Open())
        return true;
    AfxMessageBox(m_file->Failure(LoadResString(IDS_CANNOT_OPEN_ORG_CHART_FILE)), MB_OK | MB_ICONEXCLAMATION);
    return false;
}

void COrgChartFile::Write(const QString& text)
{
    m_file->Write(text);
}

bool COrgChartFile::Close(bool failed)
{
    // A failed export returns here without a message, and Commit is not reached.
    if (failed) {
        m_file->Cancel();
        return false;
    }
    if (m_file->Commit())
        return true;
    AfxMessageBox(m_file->Failure(QStringLiteral("The organisation chart could not be exported.")),
                  MB_OK | MB_ICONEXCLAMATION);
    return false;
}

void COrgChartFile::Finish(bool failed, const QString& done, const QStringList& cycles)
{
    // The cut lines are shown even when the export failed; only the completion message depends on
    // failed.
    if (!cycles.isEmpty())
        AfxMessageBox(QStringLiteral("These reporting lines lead back to themselves and were cut where they "
                                     "return:\n") +
                          cycles.join(QLatin1Char('\n')),
                      MB_OK | MB_ICONEXCLAMATION);
    if (!failed)
        AfxMessageBox(done, MB_OK | MB_ICONINFORMATION);
}
