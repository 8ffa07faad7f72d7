#include "Settings.h"
#include "TestMain.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <sys/stat.h>

namespace {

int modeOf(const QString& path)
{
    struct stat info = {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

} // namespace

class SettingsTest : public QObject
{
    Q_OBJECT

private slots:
    // The settings hold the connection's password: the file and its folder are the user's
    // alone, whatever the umask.
    void fileIsPrivateToTheUser()
    {
        const mode_t saved = ::umask(022);
        Settings::setValue(QStringLiteral("Database/Password"), QStringLiteral("SECRET"));
        ::umask(saved);
        QCOMPARE(Settings::databasePassword(), QStringLiteral("SECRET"));
        QCOMPARE(modeOf(Settings::fileName()), 0600);
        QCOMPARE(modeOf(QFileInfo(Settings::fileName()).absolutePath()), 0700);
    }
};

PERSONNEL_TEST(SettingsTest)
#include "tst_Settings.moc"
