// A TOC server for the chat bot's tests, on 127.0.0.1 at a free port: it greets a client, checks
// its sign-on and roasted password, answers with SIGN_ON, NICK and CONFIG, records every frame the
// client sends and sends whatever server message a test asks for.
#pragma once

#include <QTcpServer>
#include <QTcpSocket>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

class TocPeer {
 public:
  struct Frame {
    int type = 0;
    int sequence = 0;
    std::string data;
  };
  struct Account {
    std::string screenName = "mybot";  // normalised
    std::string password = "secret";
    std::string nick = "My Bot";
    std::string config = "m 1\ng Buddies\nb chatfan\n";
  };

  TocPeer();
  explicit TocPeer(Account account);
  ~TocPeer();

  quint16 port() const;
  bool clientConnected() const;

  // Every frame the client sent, in order, and the text of its data frames (NUL removed).
  const std::vector<Frame>& frames() const { return m_frames; }
  std::vector<std::string> commands() const;
  // Whether the greeting arrived and the sign-on was accepted.
  bool signedOn() const { return m_signedOn; }
  // What the client's sign-on frame and "toc_signon" said.
  const std::string& signOnName() const { return m_signOnName; }

  // Sends a server message in a data frame.
  void send(const std::string& message);
  void sendFrame(int type, const std::string& data);
  void sendRaw(const std::string& bytes);
  void sendInstantMessage(const std::string& sender, const std::string& text) {
    send("IM_IN:" + sender + ":F:" + text);
  }
  // Closes the client's connection from the server's side.
  void closeClient();
  // From now on every sign-on is refused with this ERROR code and the connection closed; empty
  // accepts a right password again.
  void refuseSignOns(std::string code) { m_refusal = std::move(code); }

  // Called for each frame from the client after the peer has handled it.
  std::function<void(const Frame&)> onFrame;

  // A FLAP frame as the service builds it.
  static std::string frame(int type, int sequence, const std::string& data);
  // The password behind a roasted one; empty when it is not a roasted text.
  static std::string unroast(const std::string& roasted);

 private:
  void accept();
  void readClient();
  void handle(const Frame& frame);

  Account m_account;
  std::unique_ptr<QTcpServer> m_server;
  QTcpSocket* m_client = nullptr;
  std::string m_buffer;
  bool m_greeted = false;
  bool m_signedOn = false;
  std::string m_signOnName;
  int m_sequence = 100;
  std::string m_refusal;
  std::vector<Frame> m_frames;
};

// Runs the event loop until the condition holds or the time is up; the condition's last value.
bool waitFor(const std::function<bool()>& condition, int milliseconds = 5000);

}  // namespace testing_support
