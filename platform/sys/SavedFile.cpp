#include "SavedFile.h"

#include "ProgramEnd.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What is held back before it goes to the system in one write.
constexpr qsizetype kChunk = 64 * 1024;

// A hold on a staged copy (a lock of its own open file, which the system lets go when the
// holder ends however it ends, and which a program it starts does not inherit); -1 when the
// copy cannot be opened or, without waiting, another holds it. Its writer holds it alone
// (LOCK_EX); a program that found it left only shares it (LOCK_SH), so that waiting for the
// writer never waits for a user who reads a question about it.
int HoldStage(const QString& stage, int lock)
{
    const int hold = ::open(QFile::encodeName(stage).constData(), O_RDONLY | O_CLOEXEC);
    if (hold < 0)
        return -1;
    int locked;
    do
        locked = ::flock(hold, lock);
    while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        ::close(hold);
        return -1;
    }
    return hold;
}

// A claim on a held copy by a program about to give it the name: a lock of its own kind (the
// open file's) beside the writer's and the questions' holds, so that neither waits for the
// other. Shared: two programs may claim at once, and the one rename they can make is made once.
// A claim is on the copy's first byte; a later writer's hold to take the name after its last
// check (HoldEarlier) on the second. Each side sets its own, then looks for the other's: of a
// claim and a hold made at once, at least one sees the other and lets go, so that they never
// both go on. Whole-file asks (at 0, length 0) see either.
constexpr off_t kClaimByte = 0;
constexpr off_t kNamingByte = 1;

bool Claimed(int hold, short type, int command, off_t at = 0, off_t length = 0)
{
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = at;
    range.l_len = length;
    int done;
    do
        done = ::fcntl(hold, command, &range);
    while (done != 0 && errno == EINTR);
    return done == 0 && (command != F_OFD_GETLK || range.l_type != F_UNLCK);
}

void LetGo(int& hold)
{
    if (hold >= 0)
        ::close(hold);
    hold = -1;
}

// The name's own file (a link's target), which a copy beside it replaces in one rename. Its
// folder's own path too when the name holds no file yet: a copy is known by its path, which
// must be the same whichever way the user reached the folder, and whether the name has a
// file yet or not.
QString NamedFile(const QString& path)
{
    const QFileInfo target(path);
    if (target.exists())
        return target.canonicalFilePath();
    const QString folder = QFileInfo(target.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? target.absoluteFilePath() : QDir(folder).filePath(target.fileName());
}

// When the file's contents or state last changed, in nanoseconds: the system sets it at each
// change, and no program can set it back.
qint64 changeTime(const struct stat& held)
{
    return qint64(held.st_ctim.tv_sec) * 1000000000 + held.st_ctim.tv_nsec;
}

} // namespace

CSavedFile::CSavedFile(const QString& path, Placement placement)
    : m_path(path), m_placement(placement), m_save(path), m_file(path)
{
}

bool CSavedFile::Fail(const QFileDevice& device)
{
    if (m_error.isEmpty())
        m_error = device.errorString();
    return false;
}

CSavedFile::~CSavedFile()
{
    // A staged copy neither put under its name nor left for the user goes with the writer.
    if (m_staged || (m_placement == Fixed && !m_stage.isEmpty()))
        Cancel();
    LetGo(m_hold);
    LetGoEarlier();
}

void CSavedFile::LetGoEarlier()
{
    for (int& hold : m_earlier)
        LetGo(hold);
    m_earlier.clear();
}

bool CSavedFile::HoldEarlier(const QStringList& stages)
{
    LetGoEarlier();
    for (const QString& stage : stages) {
        int hold = ::open(QFile::encodeName(stage).constData(), O_RDONLY | O_CLOEXEC);
        // Gone: it can take no name. A system without such locks leaves it unheld, as before them.
        if (hold < 0)
            continue;
        if (!Claimed(hold, F_RDLCK, F_OFD_SETLK, kNamingByte, 1)) {
            LetGo(hold);
            continue;
        }
        m_earlier.push_back(hold);
        if (Claimed(hold, F_WRLCK, F_OFD_GETLK, kClaimByte, 1)) {
            LetGoEarlier();
            return false;
        }
    }
    return true;
}

QFileDevice& CSavedFile::Device()
{
    return m_direct || m_placement == Staged || m_placement == Fixed ? static_cast<QFileDevice&>(m_file) : m_save;
}

QFileInfoList CSavedFile::LeftStages(const QString& path)
{
    const QFileInfo real(NamedFile(path));
    QFileInfoList left;
    for (const QFileInfo& file : real.dir().entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                                                          QDir::Time | QDir::Reversed))
        if (IsStageOf(file.absoluteFilePath(), path))
            left << file;
    return left;
}

bool CSavedFile::IsStageOf(const QString& file, const QString& path)
{
    const QFileInfo real(NamedFile(path));
    const QFileInfo stage(file);
    const QString stem = QLatin1Char('.') + real.fileName() + QLatin1Char('-');
    static const QRegularExpression random(QStringLiteral("^[0-9a-z]+$"));
    return stage.absoluteDir() == real.absoluteDir() && stage.fileName().startsWith(stem) &&
           random.match(stage.fileName().mid(stem.size())).hasMatch();
}

bool CSavedFile::StagedForOneName(const QString& stage, const QString& other)
{
    const QFileInfo one(stage);
    const QFileInfo two(other);
    const QString stem = one.fileName().left(one.fileName().lastIndexOf(QLatin1Char('-')) + 1);
    return stem.size() > 2 && stem.startsWith(QLatin1Char('.')) && one.absoluteDir() == two.absoluteDir() &&
           IsStageOf(other, one.dir().filePath(stem.mid(1, stem.size() - 2)));
}

QString CSavedFile::NameHolds(const QString& path)
{
    struct stat held {};
    if (::stat(QFile::encodeName(NamedFile(path)).constData(), &held) != 0)
        return {};
    // The change time too: a program may rewrite a file in place and set back its times, and
    // no program sets that one.
    return QStringLiteral("%1:%2:%3:%4.%5:%6")
        .arg(qulonglong(held.st_dev))
        .arg(qulonglong(held.st_ino))
        .arg(qlonglong(held.st_size))
        .arg(qlonglong(held.st_mtim.tv_sec))
        .arg(qlonglong(held.st_mtim.tv_nsec))
        .arg(changeTime(held));
}

bool CSavedFile::OpenStage(const QFileInfo& target, QFileDevice::Permissions permissions)
{
    m_target = NamedFile(target.filePath());
    m_named = NameHolds(m_target);
    const QFileInfo real(m_target);
    const QString stem = real.dir().filePath(QLatin1Char('.') + real.fileName() + QLatin1Char('-'));
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = stem + QString::number(QRandomGenerator::global()->generate(), 36);
        if (QFile::exists(name))
            continue;
        m_file.setFileName(name);
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            return Fail(m_file);
        m_stage = name;
        m_staged = true;
        // Held from the start: another program that finds the copy beside the name sees it
        // is still being written. A program looking at it holds it a moment only.
        m_hold = HoldStage(name, LOCK_EX);
        if (m_hold < 0) {
            m_error = QString::fromLocal8Bit(std::strerror(errno));
            Cancel();
            return false;
        }
        const QFileDevice::Permissions kept = real.exists() ? real.permissions() : permissions;
        if (kept && !m_file.setPermissions(kept)) {
            Fail(m_file);
            Cancel();
            return false;
        }
        // The mode it takes with the name; while it is hidden beside it, before anything is
        // written, its owner's alone: a copy left there when the writer's end comes holds the
        // whole file.
        struct stat made {};
        if (::fstat(m_hold, &made) != 0 || ::fchmod(m_hold, S_IRUSR | S_IWUSR) != 0) {
            m_error = QString::fromLocal8Bit(std::strerror(errno));
            Cancel();
            return false;
        }
        m_namedMode = made.st_mode & 07777;
        return true;
    }
    m_error = QStringLiteral("No name beside it was free for the new file.");
    return false;
}

bool CSavedFile::OpenFixed(QFileDevice::Permissions permissions)
{
    const QByteArray name = QFile::encodeName(m_path);
    struct stat found {};
    if (::lstat(name.constData(), &found) == 0) {
        if (found.st_uid != ::geteuid()) {
            m_error = QStringLiteral("it belongs to another account (user id %1), so it was left as it is. Ask "
                                     "its owner or the administrator to remove it.")
                          .arg(qulonglong(found.st_uid));
            return false;
        }
        if (!S_ISREG(found.st_mode) && !S_ISLNK(found.st_mode)) {
            m_error = QStringLiteral("it is not a plain file, so it was left as it is.");
            return false;
        }
    }
    // Beside the name itself, not beside a link's target.
    const QFileInfo named(QFileInfo(m_path).absoluteFilePath());
    const QString stem = named.dir().filePath(QLatin1Char('.') + named.fileName() + QLatin1Char('-'));
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString stage = stem + QString::number(QRandomGenerator::global()->generate(), 36);
        if (QFileInfo(stage).exists() || QFileInfo(stage).isSymLink())
            continue;
        // NewOnly: made here, or not at all; never a file or link put under the name first.
        m_file.setFileName(stage);
        const QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered;
        if (!(permissions ? m_file.open(mode, permissions) : m_file.open(mode)))
            return Fail(m_file);
        m_stage = stage;
        return true;
    }
    m_error = QStringLiteral("No name beside it was free for the new file.");
    return false;
}

bool CSavedFile::CommitFixed()
{
    bool written = m_error.isEmpty() && Drain() && (m_file.flush() || Fail(m_file));
    m_file.close();
    written = written && (m_file.error() == QFileDevice::NoError || Fail(m_file));
    // A rename replaces whatever the name holds, a link included, and writes through nothing.
    if (written && std::rename(QFile::encodeName(m_stage).constData(), QFile::encodeName(m_path).constData()) != 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        written = false;
    }
    if (!written)
        QFile::remove(m_stage);
    m_stage.clear();
    return written;
}

bool CSavedFile::Open(QFileDevice::Permissions permissions)
{
    m_error.clear();
    m_pending.clear();
    m_size = 0;
    m_changed = -1;
    if (m_placement == Fixed) {
        Cancel();
        return OpenFixed(permissions);
    }
    const QFileInfo target(m_path);
    // Nothing can take a folder's name: said before anything is written (or recorded as sent).
    if (target.isDir()) {
        m_error = QString::fromLocal8Bit(std::strerror(EISDIR));
        return false;
    }
    // Renaming a written copy over a device would put a plain file in its place.
    m_direct = m_placement == InPlace || (target.exists() && !target.isFile() && !target.isDir());
    m_stage.clear();
    m_staged = false;
    LetGo(m_hold);
    LetGoEarlier();
    if (m_placement == Staged && !m_direct)
        return OpenStage(target, permissions);
    // Unbuffered: Qt's own buffer, flushed at the end, would lose the system's reason for a
    // failed write (and QSaveFile would still rename the short copy over the user's file);
    // this class keeps its own and writes it whole, checking every write.
    if (m_direct) {
        const QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered;
        return (permissions ? m_file.open(mode, permissions) : m_file.open(mode)) || Fail(m_file);
    }
    if (!m_save.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Fail(m_save);
    if (permissions && !m_save.setPermissions(permissions)) {
        Fail(m_save);
        m_save.cancelWriting();
        return false;
    }
    return true;
}

bool CSavedFile::Drain()
{
    QFileDevice& device = Device();
    // A write the system takes only in part (a disk that fills, a file-size limit) is given
    // the rest again: the write that then fails tells why.
    for (qsizetype done = 0; done < m_pending.size();) {
        const qint64 written = device.write(m_pending.constData() + done, m_pending.size() - done);
        if (written <= 0) {
            m_pending.clear();
            Fail(device);
            if (!m_direct && m_placement == Replace)
                m_save.cancelWriting();
            return false;
        }
        done += written;
    }
    m_pending.clear();
    return true;
}

bool CSavedFile::Write(const QByteArray& bytes)
{
    if (!m_error.isEmpty())
        return false;
    m_pending += bytes;
    m_size += bytes.size();
    return m_pending.size() < kChunk || Drain();
}

bool CSavedFile::Stage()
{
    bool written = m_error.isEmpty() && Drain() && (m_file.flush() || Fail(m_file));
    // On the disk before the database records it: a crash after that commit finds it whole.
    if (written && !m_direct && ::fsync(m_file.handle()) != 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        written = false;
    }
    m_file.close();
    written = written && (m_file.error() == QFileDevice::NoError || Fail(m_file));
    // Taken through the hold once the copy is closed: a network share may move the change time
    // at the close, which would otherwise read as another program's change.
    struct stat done {};
    if (written && !m_direct && m_hold >= 0 && ::fstat(m_hold, &done) == 0)
        m_changed = changeTime(done);
    // Its folder removed or the copy deleted or changed meanwhile, the copy can no longer take
    // the name: said before the database records anything as written.
    if (written && !m_direct && !StillStaged())
        written = false;
    if (!written && !m_direct)
        Cancel();
    return written;
}

bool CSavedFile::StillStaged()
{
    if (m_placement != Staged || m_direct)
        return true;
    if (!m_error.isEmpty())
        return false;
    // The hold is the copy's own open file from its Open, whatever has become of its name.
    struct stat held {};
    struct stat named {};
    if (m_hold < 0 || ::fstat(m_hold, &held) != 0 || held.st_nlink == 0 ||
        ::stat(QFile::encodeName(m_stage).constData(), &named) != 0 || named.st_dev != held.st_dev ||
        named.st_ino != held.st_ino) {
        m_error = QString::fromLocal8Bit(std::strerror(ENOENT));
        return false;
    }
    if (held.st_size != m_size || (m_changed >= 0 && changeTime(held) != m_changed)) {
        m_error = QStringLiteral("the file written beside it, %1, was changed by another program after it was "
                                 "written.")
                      .arg(QDir::toNativeSeparators(m_stage));
        return false;
    }
    return true;
}

bool CSavedFile::NameAsOpened() const
{
    if (m_placement != Staged || m_direct)
        return true;
    const QString now = NameHolds(m_target);
    return now.isEmpty() || now == m_named;
}

bool CSavedFile::Commit()
{
    if (m_placement == Staged) {
        if (!m_direct && !m_staged)
            return false;
        if (m_file.isOpen() && !Stage())
            return false;
        if (m_direct)
            return true;
        m_staged = false;
        // The mode it had before it was hidden (the name's file's, or the caller's); should the
        // system refuse it, the file is only more private.
        if (m_hold >= 0 && m_namedMode >= 0)
            ::fchmod(m_hold, mode_t(m_namedMode));
        const bool named =
            std::rename(QFile::encodeName(m_stage).constData(), QFile::encodeName(m_target).constData()) == 0;
        // The whole file stays where it was written, for the caller to name.
        if (!named)
            m_error = QString::fromLocal8Bit(std::strerror(errno));
        LetGo(m_hold);
        LetGoEarlier();
        return named;
    }
    if (m_placement == Fixed)
        return CommitFixed();
    const bool written = m_error.isEmpty() && Drain() && (Device().flush() || Fail(Device()));
    if (m_direct) {
        m_file.close();
        return written && (m_file.error() == QFileDevice::NoError || Fail(m_file));
    }
    if (!written) {
        m_save.cancelWriting();
        m_save.commit();
        return false;
    }
    return m_save.commit() || Fail(m_save);
}

bool CSavedFile::WriteWhole(const QString& path, const QByteArray& bytes, QString* reason,
                            QFileDevice::Permissions permissions)
{
    CSavedFile file(path);
    if (file.Open(permissions) && file.Write(bytes) && file.Commit())
        return true;
    if (reason)
        *reason = file.Reason();
    return false;
}

void CSavedFile::Cancel()
{
    m_pending.clear();
    if (m_placement == Fixed) {
        m_file.close();
        if (!m_stage.isEmpty())
            QFile::remove(m_stage);
        m_stage.clear();
        return;
    }
    if (m_placement == Staged && !m_direct) {
        m_file.close();
        if (m_staged)
            QFile::remove(m_stage);
        m_staged = false;
        LetGo(m_hold);
        LetGoEarlier();
        return;
    }
    if (m_direct) {
        m_file.close();
        return;
    }
    m_save.cancelWriting();
    m_save.commit();
}

CSavedFile::LeftStage::LeftStage(const QString& stage)
    : m_stage(stage), m_hold(HoldStage(stage, LOCK_SH | LOCK_NB))
{
    struct stat found {};
    if (m_hold >= 0 && ::fstat(m_hold, &found) == 0)
        m_changed = changeTime(found);
}

bool CSavedFile::WriterHolds(const QString& stage)
{
    const int opened = ::open(QFile::encodeName(stage).constData(), O_RDONLY | O_CLOEXEC);
    if (opened < 0)
        return false;
    int hold = opened;
    const bool free = ::flock(hold, LOCK_SH | LOCK_NB) == 0 && !Claimed(hold, F_WRLCK, F_OFD_GETLK);
    LetGo(hold);
    return !free;
}

bool CSavedFile::WaitForWriter(const QString& stage, const std::function<bool()>& stop)
{
    // Asked again and again rather than waited for in one call, so that the program's end (or
    // the user's Cancel) is seen: a writer stopped for good would otherwise hold this one for ever.
    constexpr unsigned long kRetryUs = 20000;
    while (!ProgramEnd::Requested() && !(stop && stop())) {
        if (!WriterHolds(stage))
            return true;
        ::usleep(kRetryUs);
    }
    return false;
}

CSavedFile::LeftStage::~LeftStage()
{
    LetGo(m_hold);
}

bool CSavedFile::LeftStage::Claim()
{
    // A system without such locks leaves the rename unclaimed, as it was before them.
    if (m_hold < 0 || !Claimed(m_hold, F_RDLCK, F_OFD_SETLK, kClaimByte, 1))
        return true;
    if (!Claimed(m_hold, F_WRLCK, F_OFD_GETLK, kNamingByte, 1))
        return true;
    Unclaim();
    return false;
}

void CSavedFile::LeftStage::Unclaim()
{
    if (m_hold >= 0)
        Claimed(m_hold, F_UNLCK, F_OFD_SETLK, kClaimByte, 1);
}

bool CSavedFile::LeftStage::StillThere() const
{
    struct stat held {};
    struct stat named {};
    return m_hold >= 0 && ::fstat(m_hold, &held) == 0 && changeTime(held) == m_changed &&
           ::stat(QFile::encodeName(m_stage).constData(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

bool CSavedFile::LeftStage::Remove()
{
    // The very file held, under its own name: never a link to it, nor a file another user owns.
    struct stat held {};
    struct stat named {};
    if (m_hold < 0 || ::fstat(m_hold, &held) != 0 || changeTime(held) != m_changed ||
        ::lstat(QFile::encodeName(m_stage).constData(), &named) != 0 || !S_ISREG(named.st_mode) ||
        named.st_uid != ::geteuid() || held.st_dev != named.st_dev || held.st_ino != named.st_ino)
        return false;
    return ::unlink(QFile::encodeName(m_stage).constData()) == 0;
}

bool CSavedFile::LeftStage::TakeName(const QString& path, QString* reason)
{
    if (!StillThere()) {
        if (reason)
            *reason = QStringLiteral("%1: removed, replaced or changed by another program since it was found")
                          .arg(QDir::toNativeSeparators(m_stage));
        return false;
    }
    // Hidden, it was its owner's alone; under the name it takes the mode of the file it
    // replaces, as a copy its writer names does.
    struct stat replaced {};
    struct stat now {};
    if (::stat(QFile::encodeName(NamedFile(path)).constData(), &replaced) == 0 && S_ISREG(replaced.st_mode) &&
        ::fchmod(m_hold, replaced.st_mode & 07777) == 0 && ::fstat(m_hold, &now) == 0)
        m_changed = changeTime(now); // its own change, not another program's
    if (std::rename(QFile::encodeName(m_stage).constData(), QFile::encodeName(NamedFile(path)).constData()) == 0)
        return true;
    if (reason)
        *reason = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(m_stage),
                                               QString::fromLocal8Bit(std::strerror(errno)));
    return false;
}

QString CSavedFile::SizeLimitSaid()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return {};
    return QStringLiteral("the file-size limit (ulimit -f) of %1 bytes").arg(qulonglong(limit.rlim_cur));
}

QString CSavedFile::Message(const QString& lead, const QString& reason)
{
    if (reason.isEmpty())
        return lead;
    const QString limit = SizeLimitSaid();
    if (limit.isEmpty() || !reason.endsWith(QString::fromLocal8Bit(std::strerror(EFBIG))))
        return lead + QStringLiteral("\n\n") + reason;
    return lead + QStringLiteral("\n\n") + limit.at(0).toUpper() + limit.mid(1) +
           QStringLiteral(" stops the file from growing.\n\n") + reason;
}

QString CSavedFile::Reason() const
{
    return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(m_path), m_error);
}
