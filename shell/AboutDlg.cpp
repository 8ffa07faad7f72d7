/*
 * Fills the About box as it opens: the version text built from string-table entries, the platform
 * line, the database location and the program's icon, after which CDialog finishes the set-up.
 */
#include "AboutDlg.h"

#include "Database.h"
#include "KybApp.h"
#include "Resources.h"
#include "ShellIcons.h"
#include "VerSet.h"

#include <QLabel>

namespace {

const int IDC_VERSION = 1182;
const int IDC_PLATFORM = 1183;
const int IDC_LOCATION = 1184;
const int IDC_PICTURE = 1185;

// Fills the "%s" places of a string-table text in order.
QString FormatPercentS(QString text, const QStringList& values)
{
    qsizetype from = 0;
    for (const QString& value : values) {
        const qsizetype at = text.indexOf(QLatin1String("%s"), from);
        // Values left over are dropped; places left over keep their "%s".
        if (at < 0)
            break;
        text.replace(at, 2, value);
        // The search goes on behind the inserted value, so a "%s" inside that value is not taken
        // for the next place.
        from = at + value.size();
    }
    return text;
}

} // namespace

CAboutDlg::CAboutDlg(CKybApp& app, QWidget* parent) : CDialog(100, parent), m_app(app) {}

bool CAboutDlg::OnInitDialog()
{
    QString databaseVersion;
    QString programVersion = LoadResString(127);
    GetVersions(&databaseVersion, &programVersion);
    SetDlgItemText(IDC_VERSION,
                   FormatPercentS(LoadResString(126), {programVersion, databaseVersion, LoadResString(162)}));
    SetDlgItemText(IDC_PLATFORM, QStringLiteral("For Linux and other desktops of Qt %1").arg(qVersion()));
    CDatabase* database = m_app.GetDatabase(false);
    // The location stays blank when there is no database or it is not open.
    const QString location = database && database->IsOpen() ? database->GetDatabaseName() : QString();
    SetDlgItemText(IDC_LOCATION, QStringLiteral("Database Location: %1").arg(location));
    if (auto* picture = GetDlgItem<QLabel>(IDC_PICTURE))
        picture->setPixmap(ShellIcons::ProgramIcon().pixmap(picture->size()));
    return CDialog::OnInitDialog();
}
