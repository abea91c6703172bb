// Unix-domain stream sockets on the Qt event loop: a listening socket whose file only its owner
// may use, connections read and written without blocking, and a blocking client with time-outs.
// Qt Core only, so that a program that talks to its own other instances loads no network library.
#pragma once

#include <QByteArray>
#include <QObject>
#include <chrono>
#include <functional>
#include <map>
#include <string>

class QSocketNotifier;
class QTimer;

namespace local {

// Stand-ins for other users, for tests on a machine where no second user can be made: a file
// named here counts as owned by its user, and a process named by its id as run by its user.
struct UserStandIns {
  std::map<std::string, long> files;
  std::map<long, long> processes;
};
// Replaces the stand-ins (there are none unless a test sets them).
void setUserStandIns(UserStandIns standIns);
// The user that owns the file at `path` (a link itself, not what it names); -1 when there is none.
long fileOwner(const std::string& path);

// One connected socket, read and written from the event loop. Owns its descriptor.
class LocalConnection : public QObject {
 public:
  // Takes `descriptor` (made non-blocking here).
  explicit LocalConnection(int descriptor, QObject* parent = nullptr);
  ~LocalConnection() override;
  LocalConnection(const LocalConnection&) = delete;
  LocalConnection& operator=(const LocalConnection&) = delete;

  // The user id of the process at the other end; -1 when unknown.
  long peerUid() const;
  bool isOpen() const { return m_descriptor >= 0; }
  // What has arrived and not been taken yet; the reader removes what it has used.
  QByteArray& received() { return m_received; }
  // Queues `bytes` and sends as much as the socket takes now; the rest goes when it can.
  void write(const QByteArray& bytes);
  // Reads what has arrived so far now, without waiting for the event loop.
  void readWaiting() { readAll(); }
  // Closes at once, dropping what is still queued; `closed` runs from the event loop.
  void abort();
  // Reads no more and closes once what is queued has gone (at once when nothing is).
  void closeWhenSent();

  // New bytes are in received().
  std::function<void()> readable;
  // The connection has ended (closed by the peer, failed or aborted); runs once.
  std::function<void()> closed;

 private:
  void readAll();
  void flush();
  void end();

  int m_descriptor;
  QByteArray m_received;
  QByteArray m_pending;
  QSocketNotifier* m_readNotifier = nullptr;
  QSocketNotifier* m_writeNotifier = nullptr;
  bool m_ended = false;
  bool m_closing = false;
};

// A listening socket. Each accepted connection is handed over as a LocalConnection made a child
// of the server; whoever takes it may reparent or delete it.
class LocalServer : public QObject {
 public:
  explicit LocalServer(std::function<void(LocalConnection*)> accepted, QObject* parent = nullptr);
  ~LocalServer() override;

  // Listens on `path`, its file usable by this user only. A socket file standing there already is
  // replaced. False, with the reason in `error`, when it cannot.
  bool listen(const std::string& path, std::string& error);
  void close();

 private:
  void acceptAll();
  void endShortage();

  std::function<void(LocalConnection*)> m_accepted;
  int m_descriptor = -1;
  std::string m_path;
  QSocketNotifier* m_notifier = nullptr;
  // Accepts again after the process had no descriptor left for a new connection.
  QTimer* m_retry = nullptr;
  bool m_short = false;  // out of descriptors since the last accept
};

// A blocking client connection, each step waiting at most `wait`.
class LocalClient {
 public:
  explicit LocalClient(std::chrono::milliseconds wait) : m_wait(wait) {}
  ~LocalClient();
  LocalClient(const LocalClient&) = delete;
  LocalClient& operator=(const LocalClient&) = delete;

  // False when nobody listens at `path` or it does not accept in time.
  bool connectTo(const std::string& path);
  // The last connect found someone listening whose queue of connections still to be accepted
  // stayed full the whole wait (it is busy, or flooded with connections), rather than nobody.
  bool queueFull() const { return m_queueFull; }
  long peerUid() const;
  bool writeAll(const QByteArray& bytes);
  // One byte of the answer; false when none comes in time or the peer closes.
  bool readByte(char& byte);
  // The last write or read found the connection closed by the peer (rather than nothing in time).
  bool closedByPeer() const { return m_closedByPeer; }

 private:
  std::chrono::milliseconds m_wait;
  int m_descriptor = -1;
  bool m_closedByPeer = false;
  bool m_queueFull = false;
};

}  // namespace local
