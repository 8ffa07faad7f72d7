#pragma once

#include <QtGlobal>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

// A forwarding TCP proxy on 127.0.0.1 for a bench, standing for a server across a network:
// each message a client sends after the server has answered (a round trip) reaches the server
// the given delay later, and those round trips are counted. It serves at most a few dozen
// connections and stops with the object, closing what is still open.
class DelayProxy
{
public:
    DelayProxy(int serverPort, std::chrono::microseconds delay) : m_serverPort(serverPort), m_delay(delay)
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::listen(m_listener, 16) != 0 ||
            ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            throw std::runtime_error("the delaying proxy cannot listen");
        m_port = ntohs(address.sin_port);
        m_accepting = std::thread([this] { Accept(); });
    }
    ~DelayProxy()
    {
        m_stop = true;
        m_accepting.join();
        ::close(m_listener);
        {
            std::lock_guard lock(m_mutex);
            for (int s : m_sockets)
                ::shutdown(s, SHUT_RDWR);
        }
        for (std::thread& t : m_forwarding)
            t.join();
        for (int s : m_sockets)
            ::close(s);
    }
    DelayProxy(const DelayProxy&) = delete;
    DelayProxy& operator=(const DelayProxy&) = delete;

    int Port() const { return m_port; }
    long RoundTrips() const { return m_roundTrips; }
    void ResetCount() { m_roundTrips = 0; }

private:
    static constexpr int kMostConnections = 64;

    void Accept()
    {
        int served = 0;
        while (!m_stop && served < kMostConnections) {
            pollfd waiting{m_listener, POLLIN, 0};
            if (::poll(&waiting, 1, 100) <= 0)
                continue;
            const int client = ::accept(m_listener, nullptr, nullptr);
            if (client < 0)
                continue;
            const int server = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            address.sin_port = htons(quint16(m_serverPort));
            if (server < 0 || ::connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
                ::close(client);
                if (server >= 0)
                    ::close(server);
                continue;
            }
            for (int s : {client, server}) {
                const int on = 1;
                ::setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            }
            ++served;
            auto answered = std::make_shared<std::atomic<bool>>(true);
            std::lock_guard lock(m_mutex);
            m_sockets.push_back(client);
            m_sockets.push_back(server);
            m_forwarding.emplace_back([this, client, server, answered] { Forward(client, server, answered, true); });
            m_forwarding.emplace_back([this, client, server, answered] { Forward(server, client, answered, false); });
        }
    }

    // Copies from one socket to the other until either closes; the client's side counts and
    // delays a message that follows the server's answer.
    void Forward(int from, int to, const std::shared_ptr<std::atomic<bool>>& answered, bool fromClient)
    {
        std::vector<char> buffer(1 << 16);
        for (;;) {
            const ssize_t n = ::recv(from, buffer.data(), buffer.size(), 0);
            if (n <= 0)
                break;
            if (fromClient) {
                if (answered->exchange(false)) {
                    ++m_roundTrips;
                    Wait();
                }
            } else {
                answered->store(true);
            }
            for (ssize_t sent = 0; sent < n;) {
                const ssize_t k = ::send(to, buffer.data() + sent, size_t(n - sent), MSG_NOSIGNAL);
                if (k <= 0)
                    return;
                sent += k;
            }
        }
        ::shutdown(to, SHUT_WR);
    }

    // The delay, to within a few microseconds: waited out awake, as a sleep this short wakes
    // late by as much as the delay itself (the client and the server are idle meanwhile).
    void Wait() const
    {
        const auto until = std::chrono::steady_clock::now() + m_delay;
        while (std::chrono::steady_clock::now() < until)
            std::this_thread::yield();
    }

    const int m_serverPort;
    const std::chrono::microseconds m_delay;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<long> m_roundTrips{0};
    std::thread m_accepting;
    std::mutex m_mutex;
    std::vector<int> m_sockets;
    std::vector<std::thread> m_forwarding;
};
