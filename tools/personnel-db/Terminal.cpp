/*
 * Prompts on standard error and reads one line from standard input, with echo off for hidden
 * input. EchoOff saves the terminal's settings in file-level state, from which both its destructor
 * and the signal handler restore them. That state exists once, so two EchoOff objects must not
 * live at the same time.
 */
#include "Terminal.h"

#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

struct termios savedTerminal;
volatile std::sig_atomic_t echoOff = 0;

void restoreEcho()
{
    if (echoOff) {
        tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
        echoOff = 0;
    }
}

extern "C" void restoreAndRaise(int signalNumber)
{
    restoreEcho();
    // With the default action back, raising the signal again ends the process by that signal
    // instead of calling this handler once more.
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
}

// Echo stays off for the life of the object.
class EchoOff
{
public:
    EchoOff()
    {
        if (tcgetattr(STDIN_FILENO, &savedTerminal) != 0)
            return;
        struct termios quiet = savedTerminal;
        quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
        m_oldInt = std::signal(SIGINT, restoreAndRaise);
        m_oldTerm = std::signal(SIGTERM, restoreAndRaise);
        echoOff = tcsetattr(STDIN_FILENO, TCSANOW, &quiet) == 0;
    }
    ~EchoOff()
    {
        restoreEcho();
        std::signal(SIGINT, m_oldInt);
        std::signal(SIGTERM, m_oldTerm);
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    void (*m_oldInt)(int) = SIG_DFL;
    void (*m_oldTerm)(int) = SIG_DFL;
};

QString readStandardInput()
{
    std::string line;
    // End of input leaves the line empty, just as a bare Enter does.
    std::getline(std::cin, line);
    return QString::fromLocal8Bit(line.c_str());
}

} // namespace

bool Terminal::isInteractive()
{
    return isatty(STDIN_FILENO) == 1;
}

QString Terminal::readLine(const QString& prompt)
{
    std::cerr << prompt.toLocal8Bit().constData() << std::flush;
    return readStandardInput();
}

QString Terminal::readHidden(const QString& prompt)
{
    std::cerr << prompt.toLocal8Bit().constData() << std::flush;
    QString text;
    {
        EchoOff quiet;
        text = readStandardInput();
    }
    // The user's Enter was not echoed, so the line break is written here.
    std::cerr << std::endl;
    return text;
}
