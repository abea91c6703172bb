// The bot's side of a TOC connection, without the socket: received bytes in; frames to write,
// status lines and the server's events out through a listener. It greets the server, signs on
// with the roasted password, takes in the stored configuration and hands on instant messages
// and warnings.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "aimbot/logic/Flap.h"

namespace aimbot {

class TocListener {
 public:
  virtual ~TocListener() = default;
  // Bytes for the socket; dropped by the socket's owner while it is not connected.
  virtual void write(std::string_view bytes) = 0;
  // One status line of the activity log.
  virtual void status(const std::string& line) = 0;
  // The server confirmed the sign-on.
  virtual void signedOn() = 0;
  // An instant message arrived (the text still holds the sender's markup); `autoResponse` when the
  // sender's program sent it by itself (an away message).
  virtual void instantMessage(const std::string& sender, bool autoResponse, const std::string& text) = 0;
  // An ERROR message of the server, by its code, before its status line.
  virtual void serverError(const std::string& code) = 0;
  // The bot was warned: its new level as text and the warner (empty when anonymous).
  virtual void warned(const std::string& level, const std::string& warner) = 0;
  // The received stream cannot be read any further: the connection must be closed.
  virtual void streamBroken(const std::string& reason) = 0;
  // A server message the bot does not know, by its upper-cased name and the rest of its text; by
  // default its status line (`TocSession::ignoredLine`).
  virtual void ignoredCommand(const std::string& name, const std::string& rest);
};

enum class TocState { Idle, Connecting, Greeted, SigningOn, SignedOn, Configured };

class TocSession {
 public:
  explicit TocSession(TocListener& listener) : m_listener(listener) {}

  // Where the authorizer is, as "toc_signon" names it; an empty port draws one of 1234 to 9234
  // for each sign-on.
  void setAuthorizer(std::string host, std::string port) {
    m_authHost = std::move(host);
    m_authPort = std::move(port);
  }
  // The server connected to, as the status lines name it.
  void setServerName(std::string host) { m_server = std::move(host); }
  // The profile sent after the configuration, read when it is sent.
  void setProfileSource(std::function<std::string()> source) { m_profile = std::move(source); }

  // A new sign-on: the screen name as typed, the password, the drawn start sequence number
  // (1 to 65535) and the digit (1 to 9) of the authorizer port. The socket is to connect next.
  void start(std::string_view screenName, std::string_view password, int32_t sequenceStart, int portDigit);
  // The socket connected: "FLAPON" and its line ends go out raw.
  void onConnected();
  // Received bytes; every whole frame among them is handled in order.
  void onBytes(std::string_view bytes);
  // The connection ended (closed by either side or failed).
  void onClosed();

  // Sends one frame; false (and the sequence number unchanged) when the data exceed 2048 bytes.
  bool SendFlap(int type, std::string_view data);
  // A TOC command in a data frame, ended by NUL.
  bool sendCommand(std::string_view command);
  // "toc_send_im" with the text in "<HTML>...</HTML>", escaped; the text as it must be to fit.
  bool sendInstantMessage(std::string_view screenName, std::string_view text);
  // A normal warning against the user.
  bool WarnUser(std::string_view screenName);

  // Handles one received frame.
  void HandleTocFrame(int type, const std::string& data);

  TocState state() const { return m_state; }
  const std::string& nick() const { return m_nick; }
  const std::string& normalizedName() const { return m_name; }
  const SequenceNumber& sequence() const { return m_sequence; }

  // Lower case, every blank removed.
  static std::string normalize(std::string_view screenName);
  // The screen name as commands carry it: blanks removed, trimmed.
  static std::string commandName(std::string_view screenName);
  // The data of "toc_send_im" for the text as given.
  static std::string instantMessageCommand(std::string_view screenName, std::string_view text);
  // The data of "toc_set_info" for the profile, escaped as every quoted argument is.
  static std::string profileCommand(std::string_view profile);
  // How many characters longer than the frame limit the profile's command is; 0 when it fits.
  static size_t profileExcess(std::string_view profile);
  // The longest beginning of the text whose "toc_send_im" frame fits the limit.
  static std::string fitInstantMessage(std::string_view screenName, std::string_view text);
  // The status line of an ERROR message, its argument as a status line shows it; nothing for codes
  // the bot does not know.
  static std::optional<std::string> errorLine(std::string_view code, std::string_view argument);
  // The status line of a server message the bot does not know: its name and the beginning of its
  // text, each cut to a length a log line can hold, control characters as blanks.
  static std::string ignoredLine(std::string_view name, std::string_view rest);
  // At most this many characters of an unknown message's name, and of its text, reach the log.
  static constexpr size_t kIgnoredNameLength = 40;
  static constexpr size_t kIgnoredTextLength = 120;

 private:
  void handleServerMessage(const std::string& data);
  void handleConfig(const std::string& config);
  // "the TOC server" and its host name.
  std::string serverText() const;

  TocListener& m_listener;
  TocState m_state = TocState::Idle;
  FlapReader m_reader;
  SequenceNumber m_sequence;
  std::string m_name, m_roasted, m_nick;
  std::string m_authHost = "login.oscar.aol.com";
  std::string m_authPort;
  std::string m_signOnPort;
  std::string m_server;
  std::function<std::string()> m_profile;
};

}  // namespace aimbot
