// The bot's connection to the TOC server over a TCP socket: bytes and events go to the bot.
#pragma once

#include <QTcpSocket>
#include <memory>
#include <string>

#include "aimbot/logic/AimBot.h"

namespace aimbot {

class QtBotSocket : public BotSocket {
 public:
  QtBotSocket();
  ~QtBotSocket() override;
  // The bot that receives the socket's events.
  void setBot(AimBot* bot) { m_bot = bot; }

  void write(std::string_view bytes) override;
  void connectTo(const std::string& host, int port) override;
  void close() override;
  bool connected() const;

 private:
  void onReadable();
  void onError(QAbstractSocket::SocketError error);

  std::unique_ptr<QTcpSocket> m_socket;
  AimBot* m_bot = nullptr;
  // Where the last connection went, for the messages about it.
  std::string m_host;
  int m_port = 0;
  // Set while the bot itself closes the socket, so its own close is not taken for the server's.
  bool m_closing = false;
};

}  // namespace aimbot
