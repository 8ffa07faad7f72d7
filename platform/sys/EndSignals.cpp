#include "EndSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

int endSignalPipe[2] = {-1, -1};
constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr int kEndSignalCount = sizeof(kEndSignals) / sizeof(kEndSignals[0]);
struct sigaction endSignalsBefore[kEndSignalCount];

void onEndSignal(int signalNumber)
{
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(endSignalPipe[1], &number, 1);
    errno = saved;
}

} // namespace

CEndSignals::CEndSignals(QObject* parent) : QObject(parent)
{
    if (endSignalPipe[0] >= 0 || ::pipe2(endSignalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_notifier = new QSocketNotifier(endSignalPipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        unsigned char number = 0;
        while (::read(endSignalPipe[0], &number, 1) == 1)
            emit endRequested(number);
    });
    for (int i = 0; i < kEndSignalCount; ++i) {
        struct sigaction action = {};
        action.sa_handler = onEndSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(kEndSignals[i], &action, &endSignalsBefore[i]);
    }
}

CEndSignals::~CEndSignals()
{
    if (!m_notifier)
        return;
    for (int i = 0; i < kEndSignalCount; ++i)
        ::sigaction(kEndSignals[i], &endSignalsBefore[i], nullptr);
    delete m_notifier;
    m_notifier = nullptr;
    ::close(endSignalPipe[0]);
    ::close(endSignalPipe[1]);
    endSignalPipe[0] = endSignalPipe[1] = -1;
}
