// A TCP connection that is encrypted from the start or switched to TLS later, with the server's
// certificate always verified: the mail check's line to its server. The connection itself is made
// in the network module (VelNet), opened when the first stream is asked for.
#pragma once

#include <QObject>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace net {

// Events arrive from the event loop through the handlers below; a handler may end the stream's use
// (clear the handlers, close it) from inside itself.
class TlsStream : public QObject {
 public:
  ~TlsStream() override = default;

  // Connects and starts TLS at once; `encrypted` follows once the server's certificate checks out.
  virtual void connectEncrypted(const std::string& host, uint16_t port) = 0;
  // Connects without TLS; `connected` follows.
  virtual void connectPlain(const std::string& host, uint16_t port) = 0;
  // Starts TLS on the open connection; `encrypted` follows.
  virtual void startEncryption() = 0;
  virtual void write(const std::string& bytes) = 0;
  // What has arrived and not been read yet.
  virtual std::string readAll() = 0;
  // Whether the peer of the open connection is on this computer.
  virtual bool peerIsLoopback() const = 0;
  // Closes at once.
  virtual void abort() = 0;
  // Sends what is still queued, then closes; the stream deletes itself once it is closed, or after
  // `grace` at the latest. No handler runs afterwards.
  virtual void closeAndDelete(std::chrono::milliseconds grace) = 0;

  // No handler runs after this.
  void clearHandlers() {
    readable = nullptr;
    connected = nullptr;
    encrypted = nullptr;
    disconnected = nullptr;
    failed = nullptr;
  }

  std::function<void()> readable;
  std::function<void()> connected;
  std::function<void()> encrypted;
  std::function<void()> disconnected;
  // What went wrong, in the TLS library's or the network's words.
  std::function<void(const std::string& what)> failed;
};

// A new stream trusting the system's certificates and those in `extraCertificateFiles` (PEM);
// null, with the reason in `error`, when the network module cannot be opened.
std::unique_ptr<TlsStream> makeTlsStream(const std::vector<std::string>& extraCertificateFiles,
                                         std::string& error);

}  // namespace net
