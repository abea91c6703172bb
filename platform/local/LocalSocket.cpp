// Unix-domain stream sockets on the Qt event loop.
#include "platform/local/LocalSocket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <QLoggingCategory>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>

Q_LOGGING_CATEGORY(lcLocal, "vel.platform.local")

namespace local {
namespace {

bool addressOf(const std::string& path, sockaddr_un& address) {
  address = {};
  address.sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

std::mutex standInsMutex;
UserStandIns& standIns() {
  static UserStandIns kept;
  return kept;
}

long peerUidOf(int descriptor) {
  struct ucred credentials {};
  socklen_t size = sizeof credentials;
  if (descriptor < 0 || ::getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
    return -1;
  std::lock_guard lock(standInsMutex);
  const auto standIn = standIns().processes.find(static_cast<long>(credentials.pid));
  return standIn != standIns().processes.end() ? standIn->second : static_cast<long>(credentials.uid);
}

}  // namespace

void setUserStandIns(UserStandIns given) {
  std::lock_guard lock(standInsMutex);
  standIns() = std::move(given);
}

long fileOwner(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return -1;
  std::lock_guard lock(standInsMutex);
  const auto standIn = standIns().files.find(path);
  return standIn != standIns().files.end() ? standIn->second : static_cast<long>(info.st_uid);
}

LocalConnection::LocalConnection(int descriptor, QObject* parent)
    : QObject(parent), m_descriptor(descriptor) {
  ::fcntl(m_descriptor, F_SETFL, ::fcntl(m_descriptor, F_GETFL) | O_NONBLOCK);
  m_readNotifier = new QSocketNotifier(static_cast<qintptr>(m_descriptor), QSocketNotifier::Read, this);
  connect(m_readNotifier, &QSocketNotifier::activated, this, [this] { readAll(); });
  m_writeNotifier = new QSocketNotifier(static_cast<qintptr>(m_descriptor), QSocketNotifier::Write, this);
  m_writeNotifier->setEnabled(false);
  connect(m_writeNotifier, &QSocketNotifier::activated, this, [this] { flush(); });
}

LocalConnection::~LocalConnection() {
  closed = nullptr;
  delete m_readNotifier;
  delete m_writeNotifier;
  if (m_descriptor >= 0) ::close(m_descriptor);
}

long LocalConnection::peerUid() const {
  return peerUidOf(m_descriptor);
}

void LocalConnection::readAll() {
  if (m_descriptor < 0) return;
  bool got = false;
  char buffer[16384];
  // A peer that keeps writing is read in turns: the rest waits for the next round of the event loop.
  for (int round = 0; round < 64; ++round) {
    const ssize_t count = ::recv(m_descriptor, buffer, sizeof buffer, 0);
    if (count > 0) {
      m_received.append(buffer, count);
      got = true;
      continue;
    }
    if (count < 0 && errno == EINTR) continue;
    if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    // The peer closed or the connection failed: what came before still counts.
    if (got && readable) readable();
    end();
    return;
  }
  if (got && readable) readable();
}

void LocalConnection::write(const QByteArray& bytes) {
  if (m_descriptor < 0) return;
  m_pending += bytes;
  flush();
}

void LocalConnection::flush() {
  while (m_descriptor >= 0 && !m_pending.isEmpty()) {
    const ssize_t count =
        ::send(m_descriptor, m_pending.constData(), static_cast<size_t>(m_pending.size()), MSG_NOSIGNAL);
    if (count > 0) {
      m_pending.remove(0, count);
      continue;
    }
    if (count < 0 && errno == EINTR) continue;
    if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    end();
    return;
  }
  if (m_closing && m_descriptor >= 0 && m_pending.isEmpty()) return end();
  if (m_writeNotifier) m_writeNotifier->setEnabled(m_descriptor >= 0 && !m_pending.isEmpty());
}

void LocalConnection::abort() {
  end();
}

void LocalConnection::closeWhenSent() {
  if (m_descriptor < 0) return;
  m_closing = true;
  if (m_readNotifier) m_readNotifier->setEnabled(false);
  flush();
}

// Closes the descriptor and tells the owner from the event loop, so that it may delete this
// connection from its handler.
void LocalConnection::end() {
  if (m_ended) return;
  m_ended = true;
  delete m_readNotifier;
  delete m_writeNotifier;
  m_readNotifier = m_writeNotifier = nullptr;
  ::close(m_descriptor);
  m_descriptor = -1;
  m_pending.clear();
  QTimer::singleShot(0, this, [this] {
    if (closed) closed();
  });
}

LocalServer::LocalServer(std::function<void(LocalConnection*)> accepted, QObject* parent)
    : QObject(parent), m_accepted(std::move(accepted)) {
  m_retry = new QTimer(this);
  m_retry->setSingleShot(true);
  m_retry->setInterval(200);
  connect(m_retry, &QTimer::timeout, this, [this] {
    if (m_notifier) m_notifier->setEnabled(true);
    acceptAll();
  });
}

LocalServer::~LocalServer() {
  close();
}

bool LocalServer::listen(const std::string& path, std::string& error) {
  close();
  sockaddr_un address{};
  if (!addressOf(path, address)) {
    error = "the socket path is empty or too long";
    return false;
  }
  const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (descriptor < 0) {
    error = std::string("no socket: ") + std::strerror(errno);
    return false;
  }
  // The file gets the socket's own mode when it is bound: this user only from the first moment.
  ::fchmod(descriptor, 0600);
  auto bindTo = [&] {
    return ::bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  };
  bool bound = bindTo();
  if (!bound && errno == EADDRINUSE) {
    // A socket file left behind by an instance that has ended.
    ::unlink(path.c_str());
    bound = bindTo();
  }
  if (!bound || ::chmod(path.c_str(), 0600) != 0 || ::listen(descriptor, SOMAXCONN) != 0) {
    error = "cannot listen on " + path + ": " + std::strerror(errno);
    if (bound) ::unlink(path.c_str());
    ::close(descriptor);
    return false;
  }
  m_descriptor = descriptor;
  m_path = path;
  m_notifier = new QSocketNotifier(static_cast<qintptr>(descriptor), QSocketNotifier::Read, this);
  connect(m_notifier, &QSocketNotifier::activated, this, [this] { acceptAll(); });
  return true;
}

void LocalServer::close() {
  m_retry->stop();
  delete m_notifier;
  m_notifier = nullptr;
  if (m_descriptor < 0) return;
  ::close(m_descriptor);
  m_descriptor = -1;
  // Only the file this server made goes: not one another instance put there since.
  struct stat info {};
  if (::lstat(m_path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode) && fileOwner(m_path) == long(::getuid()))
    ::unlink(m_path.c_str());
}

void LocalServer::acceptAll() {
  // Connections that keep coming are accepted in turns, so that those already accepted are read
  // between them: the rest wait for the next round of the event loop.
  for (int round = 0; round < 64 && m_descriptor >= 0; ++round) {
    const int descriptor = ::accept4(m_descriptor, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (descriptor >= 0) {
      endShortage();
      m_accepted(new LocalConnection(descriptor, this));
      continue;
    }
    if (errno == EINTR || errno == ECONNABORTED) continue;
    if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
      // The waiting connection stays queued; try again shortly instead of spinning on it. The
      // shortage is said once, however many tries it lasts.
      if (!m_short) qCWarning(lcLocal, "cannot accept a connection: %s", std::strerror(errno));
      m_short = true;
      if (m_notifier) m_notifier->setEnabled(false);
      m_retry->start();
    }
    return;
  }
}

void LocalServer::endShortage() {
  if (m_short) qCInfo(lcLocal, "accepting connections again");
  m_short = false;
}

LocalClient::~LocalClient() {
  if (m_descriptor >= 0) ::close(m_descriptor);
}

bool LocalClient::connectTo(const std::string& path) {
  sockaddr_un address{};
  if (!addressOf(path, address)) return false;
  m_descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (m_descriptor < 0) return false;
  // Bounds a connect to a server whose queue is full, and every send and receive after it.
  timeval limit{};
  limit.tv_sec = static_cast<time_t>(m_wait.count() / 1000);
  limit.tv_usec = static_cast<suseconds_t>((m_wait.count() % 1000) * 1000);
  ::setsockopt(m_descriptor, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
  ::setsockopt(m_descriptor, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  // A server whose queue of waiting connections is full may refuse at once ("try again") rather
  // than hold the connect: it is tried again until the wait is over.
  const auto deadline = std::chrono::steady_clock::now() + m_wait;
  int result;
  for (;;) {
    result = ::connect(m_descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address);
    if (result == 0) break;
    if (errno == EINTR) continue;
    if (errno != EAGAIN || std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  m_queueFull = result != 0 && errno == EAGAIN;
  return result == 0;
}

long LocalClient::peerUid() const {
  return peerUidOf(m_descriptor);
}

bool LocalClient::writeAll(const QByteArray& bytes) {
  qsizetype at = 0;
  while (at < bytes.size()) {
    const ssize_t count =
        ::send(m_descriptor, bytes.constData() + at, static_cast<size_t>(bytes.size() - at), MSG_NOSIGNAL);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      m_closedByPeer = count < 0 && (errno == EPIPE || errno == ECONNRESET);
      return false;
    }
    at += count;
  }
  return true;
}

bool LocalClient::readByte(char& byte) {
  for (;;) {
    const ssize_t count = ::recv(m_descriptor, &byte, 1, 0);
    if (count == 1) return true;
    if (count < 0 && errno == EINTR) continue;
    m_closedByPeer = count == 0 || errno == ECONNRESET;
    return false;
  }
}

}  // namespace local
