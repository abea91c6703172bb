// The local command channel.
#include "controller/logic/CommandChannel.h"

#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <QLoggingCategory>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "platform/local/LocalSocket.h"

Q_LOGGING_CATEGORY(lcChannel, "vel.controller.channel")

namespace controller {

namespace {

// A folder that only this user can enter.
bool isPrivateFolder(const std::string& folder) {
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0) return false;
  return S_ISDIR(info.st_mode) && info.st_uid == ::getuid() && (info.st_mode & 077) == 0;
}

// True when a file stands at the path and belongs to another user.
bool ownedByAnother(const std::string& path) {
  const long owner = local::fileOwner(path);
  return owner >= 0 && owner != static_cast<long>(::getuid());
}

// The length a frame's 4-byte head announces.
quint32 frameLength(const char* head) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(head);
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

namespace {

// One offer of the command. A connection the instance closes without an answer was turned away: a
// command is answered as it is taken, so it was not taken.
HandOver offerCommand(const std::string& path, const std::string& text) {
  if (ownedByAnother(path)) return HandOver::ForeignOwner;
  local::LocalClient socket{std::chrono::milliseconds(kHandOverWaitMs)};
  // A listener whose queue stays full (a flood of connections) runs all the same.
  if (!socket.connectTo(path)) return socket.queueFull() ? HandOver::Busy : HandOver::NoInstance;
  if (socket.peerUid() != static_cast<long>(::getuid())) return HandOver::ForeignOwner;
  if (static_cast<qint64>(text.size()) > kMaxCommandBytes) return HandOver::TooLong;
  char answer = 0;
  if (!socket.writeAll(frameCommand(text)) || !socket.readByte(answer))
    return socket.closedByPeer() ? HandOver::TurnedAway : HandOver::NoAnswer;
  return answer == 'A' ? HandOver::Taken : HandOver::Refused;
}

}  // namespace

std::string handOverProblem(HandOver result) {
  const std::string seconds = std::to_string(kHandOverWaitMs / 1000);
  switch (result) {
    case HandOver::Taken:
    case HandOver::NoInstance:
      return {};
    case HandOver::Refused:
      return "the assistant takes no commands from other programs (started with -dde)";
    case HandOver::ForeignOwner:
      return "the command socket belongs to another user; nothing was sent";
    case HandOver::Busy:
      return "the assistant is running but too busy to accept the command within " + seconds +
             " seconds (too many connections at once); nothing was sent";
    case HandOver::TurnedAway:
      return "the assistant is running but turned the command away (too many connections at once, or it "
             "is ending); it was not taken";
    case HandOver::NoAnswer:
      return "the assistant is running but did not answer within " + seconds +
             " seconds (it may be busy); the command may still be carried out";
    case HandOver::TooLong:
      return "the command is longer than " + std::to_string(kMaxCommandBytes) + " bytes; nothing was sent";
  }
  return "the command was not handed over";
}

HandOver sendCommand(const std::string& path, const std::string& text) {
  if (path.empty()) return HandOver::NoInstance;
  // An instance whose places are all held turns away a connection that had not spoken yet when it
  // came: the command is offered again, a few times.
  constexpr int kOffers = 4;
  for (int offer = 1;; ++offer) {
    const HandOver result = offerCommand(path, text);
    if (result != HandOver::TurnedAway || offer == kOffers) return result;
  }
}

CommandServer::CommandServer(std::function<void(const std::string&)> onCommand, QObject* parent)
    : QObject(parent),
      m_onCommand(std::move(onCommand)),
      m_server(new local::LocalServer([this](local::LocalConnection* socket) { acceptConnection(socket); },
                                      this)) {}

CommandServer::~CommandServer() {
  // The connections' ends must not reach this object's members while they go.
  delete m_server;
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
  return m_server->listen(path, error);
}

void CommandServer::acceptConnection(local::LocalConnection* socket) {
  if (socket->peerUid() != static_cast<long>(::getuid())) {
    qCWarning(lcChannel, "refused a connection from another user");
    delete socket;
    return;
  }
  if (static_cast<int>(m_connections.size()) >= kMaxChannelConnections) {
    if (!makeRoom()) return turnAway(socket);
  } else if (m_crowdedFor > 0) {
    qCInfo(lcChannel, "the command channel has room again after closing or turning away %d connections",
           m_crowdedFor);
    m_crowdedFor = 0;
  }
  m_connections.push_back({socket, std::chrono::steady_clock::now()});
  connect(socket, &QObject::destroyed, this, [this, socket] {
    m_connections.remove_if([socket](const Place& p) { return p.socket == socket; });
  });
  socket->closed = [socket] { socket->deleteLater(); };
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
  socket->readable = [this, socket] { readFrames(socket); };
}

// Every place is held: one already closed whose end is still to come from the event loop goes,
// else the one that has gone longest without a whole message, once it has had its grace period,
// so that peers that connect and say nothing never keep a real command out, and a new peer is
// never put out before it could speak. False when every place is still within its grace period.
bool CommandServer::makeRoom() {
  auto gone = std::find_if(m_connections.begin(), m_connections.end(),
                           [](const Place& p) { return !p.socket->isOpen(); });
  if (gone != m_connections.end()) {
    delete gone->socket;  // leaves the list as it goes
    return true;
  }
  // What a connection has sent but the event loop has not yet handed over is read first: one
  // that has spoken goes to the back of the line.
  for (std::size_t looked = 0; looked < m_connections.size(); ++looked) {
    const Place first = m_connections.front();
    if (std::chrono::steady_clock::now() - first.since < std::chrono::milliseconds(m_graceMs)) return false;
    first.socket->readWaiting();
    if (m_connections.empty() || m_connections.front().socket != first.socket) continue;
    if (first.socket->isOpen()) crowded();
    delete first.socket;
    return true;
  }
  return false;
}

// A connection closed or turned away for want of a place. A spell of these is said once as it
// begins, however many connections it takes.
void CommandServer::crowded() {
  if (m_crowdedFor++ == 0)
    qCWarning(lcChannel,
              "every place on the command channel is held: silent connections are closed or turned away");
}

// A connection that finds no place: the whole messages it has sent already are taken and answered,
// then it closes.
void CommandServer::turnAway(local::LocalConnection* socket) {
  crowded();
  socket->closed = [socket] { socket->deleteLater(); };
  socket->readable = [this, socket] { readFrames(socket); };
  socket->readWaiting();
  socket->received().clear();
  socket->closeWhenSent();
  // A peer that does not take its answers does not keep the connection.
  QTimer::singleShot(m_idleMs, socket, [socket] { socket->abort(); });
}

// Takes every whole message the socket holds; a partial one waits for the rest. The command runs
// from the event loop, after its answer has gone out.
void CommandServer::readFrames(local::LocalConnection* socket) {
  QByteArray& buffer = socket->received();
  qsizetype at = 0;
  // The answers go out together, before any of their commands runs.
  QByteArray answers;
  while (socket->isOpen() && buffer.size() - at >= 4) {
    const quint32 size = frameLength(buffer.constData() + at);
    if (size > kMaxCommandBytes) {
      qCWarning(lcChannel, "refused a command of %u bytes", size);
      buffer.clear();
      // The commands before it have been taken: their answers still go out.
      socket->write(answers);
      socket->closeWhenSent();
      return;
    }
    if (buffer.size() - at - 4 < static_cast<qsizetype>(size)) break;
    std::string text(buffer.constData() + at + 4, size);
    at += 4 + static_cast<qsizetype>(size);
    if (auto* idle = socket->findChild<QTimer*>()) idle->start();
    auto place = std::find_if(m_connections.begin(), m_connections.end(),
                              [socket](const Place& p) { return p.socket == socket; });
    if (place != m_connections.end()) {
      place->since = std::chrono::steady_clock::now();
      m_connections.splice(m_connections.end(), m_connections, place);
    }
    const bool taken = m_linkMode == 1;
    answers += taken ? 'A' : 'R';
    if (taken) QTimer::singleShot(0, this, [this, text = std::move(text)] { m_onCommand(text); });
  }
  if (!answers.isEmpty()) socket->write(answers);
  buffer.remove(0, at);
}

}  // namespace controller
