// The local command channel.
#include "controller/logic/CommandChannel.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

Q_LOGGING_CATEGORY(lcChannel, "vel.controller.channel")

namespace controller {

namespace {

constexpr int kWaitMs = 5000;

// A folder that only this user can enter.
bool isPrivateFolder(const std::string& folder) {
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0) return false;
  return S_ISDIR(info.st_mode) && info.st_uid == ::getuid() && (info.st_mode & 077) == 0;
}

// The user id of the process at the other end of a connected local socket; -1 when unknown.
long peerUid(qintptr descriptor) {
  struct ucred credentials {};
  socklen_t size = sizeof credentials;
  if (::getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
    return -1;
  return static_cast<long>(credentials.uid);
}

// True when a file stands at the path and belongs to another user.
bool ownedByAnother(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && info.st_uid != ::getuid();
}

quint32 frameLength(const QByteArray& buffer) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(buffer.constData());
  return (quint32(bytes[0]) << 24) | (quint32(bytes[1]) << 16) | (quint32(bytes[2]) << 8) | quint32(bytes[3]);
}

}  // namespace

std::string commandSocketPath() {
  static const std::string kName = "/VelAsst.VelCommand";
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::string folder = runtime && *runtime ? runtime : "";
  if (!folder.empty() && isPrivateFolder(folder)) return folder + kName;
  // No private runtime folder: a folder of our own in this user's cache home, which no other user
  // can make before us as they could in the shared temporary folder.
  const char* cache = std::getenv("XDG_CACHE_HOME");
  const char* home = std::getenv("HOME");
  std::string base;
  if (cache && *cache == '/')
    base = cache;
  else if (home && *home == '/')
    base = std::string(home) + "/.cache";
  if (base.empty()) {
    qCDebug(lcChannel)
        << "no private folder for the command channel: neither XDG_RUNTIME_DIR nor HOME is usable";
    return {};
  }
  folder = base + "/VelAsst";
  if (folder.size() + kName.size() >= sizeof(sockaddr_un::sun_path)) {
    qCDebug(lcChannel) << "no private folder for the command channel:" << folder.c_str()
                       << "is too long a path";
    return {};
  }
  std::error_code error;
  std::filesystem::create_directories(base, error);
  ::mkdir(folder.c_str(), 0700);
  if (!isPrivateFolder(folder)) {
    qCDebug(lcChannel) << "no private folder for the command channel:" << folder.c_str()
                       << "is missing or others may enter it";
    return {};
  }
  return folder + kName;
}

QByteArray frameCommand(const std::string& text) {
  const quint32 size = static_cast<quint32>(text.size());
  QByteArray frame;
  frame.append(char(size >> 24)).append(char(size >> 16)).append(char(size >> 8)).append(char(size));
  frame.append(text.data(), static_cast<qsizetype>(text.size()));
  return frame;
}

HandOver sendCommand(const std::string& path, const std::string& text) {
  if (path.empty()) return HandOver::NoInstance;
  if (ownedByAnother(path)) return HandOver::ForeignOwner;
  QLocalSocket socket;
  socket.connectToServer(QString::fromStdString(path));
  if (!socket.waitForConnected(kWaitMs)) return HandOver::NoInstance;
  if (peerUid(socket.socketDescriptor()) != static_cast<long>(::getuid())) return HandOver::ForeignOwner;
  if (static_cast<qint64>(text.size()) > kMaxCommandBytes) return HandOver::Failed;
  socket.write(frameCommand(text));
  if (!socket.waitForBytesWritten(kWaitMs)) return HandOver::Failed;
  while (socket.bytesAvailable() < 1)
    if (!socket.waitForReadyRead(kWaitMs)) return HandOver::Failed;
  char answer = 0;
  socket.getChar(&answer);
  socket.disconnectFromServer();
  return answer == 'A' ? HandOver::Taken : HandOver::Refused;
}

CommandServer::CommandServer(std::function<void(const std::string&)> onCommand, QObject* parent)
    : QObject(parent), m_onCommand(std::move(onCommand)), m_server(std::make_unique<QLocalServer>()) {
  m_server->setSocketOptions(QLocalServer::UserAccessOption);
  connect(m_server.get(), &QLocalServer::newConnection, this, &CommandServer::acceptConnection);
  // A failed accept (no descriptor left) stops the server and takes its socket file away: listen
  // again as soon as that is seen, so the channel and the one-instance check come back. The server
  // drops its read notifier when it stops; the watch runs from then until it listens again.
  m_watch = new QTimer(this);
  m_watch->setInterval(200);
  connect(m_watch, &QTimer::timeout, this, [this] {
    if (!m_server->isListening()) {
      std::string error;
      if (!listen(m_path, error)) return;
      qCWarning(lcChannel, "the command channel had stopped and listens again");
    }
    if (watchStop()) m_watch->stop();
  });
}

// Ties the watch to the listening server's read notifier: true when it is tied, false when the
// server shows none and the watch has to keep looking.
bool CommandServer::watchStop() {
  const auto notifiers = m_server->findChildren<QSocketNotifier*>(Qt::FindDirectChildrenOnly);
  for (QSocketNotifier* notifier : notifiers) {
    if (m_watched.contains(notifier)) continue;
    m_watched.insert(notifier);
    // The notifier is half destroyed when it says so: only its address is used, never the object.
    connect(notifier, &QObject::destroyed, this, [this, notifier] {
      m_watched.remove(notifier);
      m_watch->start();
    });
  }
  return !notifiers.isEmpty();
}

CommandServer::~CommandServer() {
  // The server's notifiers announce their end while this object's members are already going: they
  // are cut off first, and the server goes before the rest.
  for (QSocketNotifier* notifier : m_server->findChildren<QSocketNotifier*>())
    disconnect(notifier, nullptr, this, nullptr);
  m_server.reset();
}

bool CommandServer::listen(const std::string& path, std::string& error) {
  if (path.empty()) {
    error = "no private runtime folder for the command channel";
    return false;
  }
  if (ownedByAnother(path)) {
    error = "the command socket " + path + " belongs to another user";
    return false;
  }
  const QString name = QString::fromStdString(path);
  m_path = path;
  if (!m_server->listen(name)) {
    // A socket left behind by an instance of this user that has ended.
    QLocalServer::removeServer(name);
    if (!m_server->listen(name)) {
      error = m_server->errorString().toStdString();
      m_watch->start();
      return false;
    }
  }
  if (!watchStop()) m_watch->start();
  return true;
}

void CommandServer::acceptConnection() {
  while (QLocalSocket* socket = m_server->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (peerUid(socket->socketDescriptor()) != static_cast<long>(::getuid())) {
      qCWarning(lcChannel, "refused a connection from another user");
      socket->abort();
      socket->deleteLater();
      continue;
    }
    if (m_open >= kMaxChannelConnections) {
      qCWarning(lcChannel, "refused a connection: %d are open", m_open);
      socket->abort();
      socket->deleteLater();
      continue;
    }
    ++m_open;
    connect(socket, &QObject::destroyed, this, [this] { --m_open; });
    // A connection that sends no whole message in time is closed, so a slow or silent peer never
    // holds a place or its buffered bytes for long.
    auto* idle = new QTimer(socket);
    idle->setSingleShot(true);
    idle->setInterval(m_idleMs);
    connect(idle, &QTimer::timeout, socket, [socket] {
      qCWarning(lcChannel, "closed an idle connection");
      socket->abort();
    });
    idle->start();
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrames(socket); });
    readFrames(socket);
  }
}

// Takes every whole message the socket holds; a partial one waits for the rest. The command runs
// from the event loop, after its answer has gone out.
void CommandServer::readFrames(QLocalSocket* socket) {
  for (;;) {
    socket->startTransaction();
    const QByteArray head = socket->read(4);
    if (head.size() < 4) {
      socket->rollbackTransaction();
      return;
    }
    const quint32 size = frameLength(head);
    if (size > kMaxCommandBytes) {
      qCWarning(lcChannel, "refused a command of %u bytes", size);
      socket->commitTransaction();
      socket->abort();
      return;
    }
    const QByteArray body = socket->read(size);
    if (body.size() < static_cast<qsizetype>(size)) {
      socket->rollbackTransaction();
      return;
    }
    socket->commitTransaction();
    if (auto* idle = socket->findChild<QTimer*>()) idle->start();
    const bool taken = m_linkMode == 1;
    socket->putChar(taken ? 'A' : 'R');
    socket->flush();
    if (taken) {
      std::string text = body.toStdString();
      QTimer::singleShot(0, this, [this, text] { m_onCommand(text); });
    }
  }
}

}  // namespace controller
