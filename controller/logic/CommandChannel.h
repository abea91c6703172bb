// The local command channel: other programs of the same user hand command strings to the running
// assistant over a local socket in the user's runtime folder, and a second start of the program
// finds the first one through it.
//
// Each message is one command string: a 4-byte big-endian length and that many bytes of text. The
// server answers each with one byte: 'A' taken, 'R' refused (the channel is closed to commands).
#pragma once

#include <QByteArray>
#include <QObject>
#include <chrono>
#include <functional>
#include <list>
#include <string>

namespace local {
class LocalConnection;
class LocalServer;
}  // namespace local

namespace controller {

// The largest command string the channel takes.
inline constexpr qint64 kMaxCommandBytes = 1 << 20;
// At most this many connections hold a place at once; a further one takes the place of the one
// that has gone longest without sending a whole message, unless every place is still within its
// grace period: then it gets no place, and only the whole messages it has already sent are taken.
inline constexpr int kMaxChannelConnections = 16;
// A connection keeps its place at least this long after it came or last sent a whole message.
inline constexpr int kChannelGraceMs = 1000;
// A connection that sends no whole message for this long is closed.
inline constexpr int kChannelIdleMs = 10000;

// The socket's path: "VelAsst.VelCommand" in $XDG_RUNTIME_DIR, or in a private folder "VelAsst"
// of the user's cache home ($XDG_CACHE_HOME, else ~/.cache) made for it. Empty (and said in the
// debug log) when no folder of this user only can be had.
std::string commandSocketPath();

// One framed message.
QByteArray frameCommand(const std::string& text);

// How long a sender waits for each step: to be accepted, to hand the command over, for the answer.
inline constexpr int kHandOverWaitMs = 5000;

enum class HandOver {
  NoInstance,    // nobody listens: this program is the first
  Taken,         // the running instance took the command string
  Refused,       // it runs but does not take commands (started with "-dde")
  ForeignOwner,  // the socket or its peer belongs to another user: not used
  Busy,          // it runs but accepted no connection in time (its queue stayed full): not sent
  TurnedAway,    // it runs but closed each connection without an answer (every place on its channel
                 // held, or it is ending): not taken
  NoAnswer,      // it runs and was offered the command but did not answer in time: it may still
                 // carry it out, or not
  TooLong,       // longer than kMaxCommandBytes: not sent
};

// Sends the command string to the instance listening on `path`, waiting at most kHandOverWaitMs
// for each step.
HandOver sendCommand(const std::string& path, const std::string& text);

// What went wrong with a hand-over, in words for the user (velcommand and a second start print
// it after their own name); empty when the command was taken or no instance runs.
std::string handOverProblem(HandOver result);

// The server side, answering from the event loop.
class CommandServer : public QObject {
  Q_OBJECT
 public:
  explicit CommandServer(std::function<void(const std::string&)> onCommand, QObject* parent = nullptr);
  ~CommandServer() override;

  // Listens on `path` (this user only), taking over a socket left by an ended instance of this
  // user. False, with the reason in `error`, when it cannot.
  bool listen(const std::string& path, std::string& error);
  // Link mode 1 takes commands; 0 refuses them.
  void setLinkMode(int mode) { m_linkMode = mode; }
  int linkMode() const { return m_linkMode; }
  // How long a connection may stay without sending a whole message (kChannelIdleMs unless set);
  // it holds for connections accepted afterwards.
  void setIdleTimeout(int milliseconds) { m_idleMs = milliseconds; }
  // How long a connection keeps its place against newcomers (kChannelGraceMs unless set).
  void setGracePeriod(int milliseconds) { m_graceMs = milliseconds; }

 private:
  void acceptConnection(local::LocalConnection* socket);
  void readFrames(local::LocalConnection* socket);
  bool makeRoom();
  void turnAway(local::LocalConnection* socket);
  void crowded();

  // A connection with a place, and when it came or last sent a whole message.
  struct Place {
    local::LocalConnection* socket;
    std::chrono::steady_clock::time_point since;
  };

  std::function<void(const std::string&)> m_onCommand;
  local::LocalServer* m_server;
  int m_linkMode = 1;
  // The connections with a place, the one that has gone longest without a whole message first.
  std::list<Place> m_connections;
  int m_idleMs = kChannelIdleMs;
  int m_graceMs = kChannelGraceMs;
  // Connections closed or turned away since every place was last found held; a spell of them is
  // logged once as it begins and once as it ends.
  int m_crowdedFor = 0;
};

}  // namespace controller
