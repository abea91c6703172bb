/*
 * Plays the server side of a TOC chat session over FLAP frames for tests. The constructor listens
 * on a free loopback port, and accept() makes each new connection the one current client.
 * readClient() buffers its bytes, checks the FLAPON greeting, then cuts out frames with six-byte
 * headers; each one is recorded, passed to handle() and then to onFrame. handle() keeps the name
 * from the type-1 sign-on frame and checks a later toc_signon command against the account,
 * answering with SIGN_ON, NICK and CONFIG, or with an ERROR and a close. All of this runs on the
 * Qt event loop, so tests drive it with waitFor().
 */
#include "tests/support/TocPeer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QThread>

namespace testing_support {

namespace {
// Each password byte is XORed with the key byte at its position, and the key repeats every 7
// characters.
const char kKey[] = "Tic/Toc";
}

TocPeer::TocPeer() : TocPeer(Account()) {}

// Port 0 lets the system pick a free port, which port() reports; each newConnection signal runs
// accept().
TocPeer::TocPeer(Account account) : m_account(std::move(account)), m_server(std::make_unique<QTcpServer>()) {
  QObject::connect(m_server.get(), &QTcpServer::newConnection, [this] { accept(); });
  m_server->listen(QHostAddress::LocalHost, 0);
}

TocPeer::~TocPeer() {
  // abort() drops the connection at once, without waiting for buffered data to go out.
  if (m_client) m_client->abort();
}

quint16 TocPeer::port() const {
  return m_server->serverPort();
}

bool TocPeer::clientConnected() const {
  return m_client && m_client->state() == QAbstractSocket::ConnectedState;
}

std::vector<std::string> TocPeer::commands() const {
  std::vector<std::string> texts;
  // Only type 2 frames count, and each text is cut at its first NUL.
  for (const Frame& f : m_frames)
    if (f.type == 2) texts.push_back(f.data.substr(0, f.data.find('\0')));
  return texts;
}

std::string TocPeer::frame(int type, int sequence, const std::string& data) {
  // Header of six bytes: '*', type, then sequence and length as big-endian 16-bit values; frame(2,
  // 258, "ab") gives '*', 2, 1, 2, 0, 2, "ab".
  std::string bytes = "*";
  bytes += static_cast<char>(type);
  bytes += static_cast<char>((sequence >> 8) & 0xFF);
  bytes += static_cast<char>(sequence & 0xFF);
  bytes += static_cast<char>((data.size() >> 8) & 0xFF);
  bytes += static_cast<char>(data.size() & 0xFF);
  return bytes + data;
}

std::string TocPeer::unroast(const std::string& roasted) {
  // A roasted text is "0x" followed by two hex digits per byte; any other form, or an odd length,
  // gives an empty result.
  if (roasted.size() < 2 || roasted.compare(0, 2, "0x") != 0 || roasted.size() % 2 != 0) return {};
  std::string plain;
  for (size_t i = 2; i < roasted.size(); i += 2) {
    const int code = std::stoi(roasted.substr(i, 2), nullptr, 16);
    plain += static_cast<char>(code ^ kKey[plain.size() % 7]);
  }
  return plain;
}

void TocPeer::accept() {
  while (QTcpSocket* next = m_server->nextPendingConnection()) {
    // A new connection replaces the current client: the old socket is deleted later, and the
    // buffer and the greeting and sign-on state start over.
    if (m_client) m_client->deleteLater();
    m_client = next;
    m_buffer.clear();
    m_greeted = m_signedOn = false;
    QObject::connect(m_client, &QTcpSocket::readyRead, [this, next] {
      // Checking against the current client makes a replaced socket's late reads be ignored.
      if (next == m_client) readClient();
    });
  }
}

void TocPeer::sendRaw(const std::string& bytes) {
  if (clientConnected()) {
    m_client->write(bytes.data(), static_cast<qint64>(bytes.size()));
    m_client->flush();
  }
}

void TocPeer::sendFrame(int type, const std::string& data) {
  // m_sequence starts at 100, so the first frame carries 101, and the mask wraps 65536 to 0.
  sendRaw(frame(type, ++m_sequence & 0xFFFF, data));
}

void TocPeer::send(const std::string& message) {
  sendFrame(2, message);
}

void TocPeer::closeClient() {
  if (m_client) m_client->disconnectFromHost();
}

void TocPeer::readClient() {
  const QByteArray bytes = m_client->readAll();
  m_buffer.append(bytes.constData(), static_cast<size_t>(bytes.size()));
  if (!m_greeted) {
    const std::string greeting = "FLAPON\r\n\r\n";
    // Waits for the whole greeting across reads; any other bytes close the client.
    if (m_buffer.size() < greeting.size()) return;
    if (m_buffer.compare(0, greeting.size(), greeting) != 0) {
      m_client->abort();
      return;
    }
    m_buffer.erase(0, greeting.size());
    m_greeted = true;
    // Answers the greeting with a type-1 frame whose data is the four bytes 0, 0, 0, 1.
    sendFrame(1, std::string("\0\0\0\1", 4));
  }
  while (m_buffer.size() >= 6) {
    const auto* p = reinterpret_cast<const unsigned char*>(m_buffer.data());
    // Header bytes 0x01 0x02 give a length of 258.
    const size_t length = p[4] * 256u + p[5];
    if (p[0] != '*' || length > 2048) {  // the service takes no more from a client
      m_client->abort();
      return;
    }
    // A partial frame stays buffered until more bytes arrive.
    if (m_buffer.size() < 6 + length) return;
    Frame f{p[1], p[2] * 256 + p[3], m_buffer.substr(6, length)};
    m_buffer.erase(0, 6 + length);
    m_frames.push_back(f);
    handle(f);
    if (onFrame) onFrame(f);
  }
}

void TocPeer::handle(const Frame& f) {
  // The client's type-1 frame holds a two-byte big-endian name length at data bytes 6-7, with the
  // name from byte 8.
  if (f.type == 1 && f.data.size() >= 8) {
    const size_t length =
        static_cast<unsigned char>(f.data[6]) * 256u + static_cast<unsigned char>(f.data[7]);
    m_signOnName = f.data.substr(8, length);
    return;
  }
  if (f.type != 2 || f.data.rfind("toc_signon ", 0) != 0) return;
  // toc_signon <auth host> <auth port>  <name> <roasted password> english "<client>"
  std::vector<std::string> words;
  std::string word;
  // Splits on spaces and skips empty words, so the double space before the name still puts it at
  // index 3 and the roasted password at 4.
  for (char c : f.data.substr(0, f.data.find('\0'))) {
    if (c == ' ') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  const bool valid = words.size() >= 6 && words[3] == m_signOnName && m_signOnName == m_account.screenName &&
                     unroast(words[4]) == m_account.password;
  // A wrong name or password gets ERROR:980; a right one gets the code set by refuseSignOns, if
  // any. Either way the connection is then closed.
  if (!valid || !m_refusal.empty()) {
    send("ERROR:" + (valid ? m_refusal : std::string("980")));
    closeClient();
    return;
  }
  m_signedOn = true;
  send("SIGN_ON:TOC1.0");
  send("NICK:" + m_account.nick);
  send("CONFIG:" + m_account.config);
}

bool waitFor(const std::function<bool()>& condition, int milliseconds) {
  QElapsedTimer timer;
  timer.start();
  while (!condition()) {
    // After the deadline the condition is checked once more, so one that has just become true
    // still counts.
    if (timer.elapsed() > milliseconds) return condition();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(2);
  }
  return true;
}

}  // namespace testing_support
