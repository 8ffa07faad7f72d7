#include "OrgChartFile.h"

#include "CommonDialogs.h"
#include "MessageBox.h"
#include "Resources.h"

#include <QStringList>

namespace {

constexpr int IDS_CANNOT_OPEN_ORG_CHART_FILE = 160;

} // namespace

QString COrgChartFile::AskDestination(const QString& title, QWidget* parent)
{
    FileDialogRequest request;
    request.open = false;
    request.title = title;
    request.filter = QStringLiteral("Comma-delimited Text (*.txt)|*.txt|");
    request.defaultExtension = QStringLiteral("TXT");
    request.fileName = QStringLiteral("*.txt");
    request.overwritePrompt = true;
    return FileDialog(request, parent);
}

bool COrgChartFile::Open(const QString& path)
{
    m_file.setFileName(path);
    if (m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return true;
    AfxMessageBox(LoadResString(IDS_CANNOT_OPEN_ORG_CHART_FILE), MB_OK | MB_ICONEXCLAMATION);
    return false;
}

void COrgChartFile::Write(const QString& text)
{
    m_file.write(text.toUtf8());
}

void COrgChartFile::Finish(bool failed, const QString& done, const QStringList& cycles)
{
    if (!cycles.isEmpty())
        AfxMessageBox(QStringLiteral("These reporting lines lead back to themselves and were cut where they "
                                     "return:\n") +
                          cycles.join(QLatin1Char('\n')),
                      MB_OK | MB_ICONEXCLAMATION);
    if (!failed)
        AfxMessageBox(done, MB_OK | MB_ICONINFORMATION);
}
