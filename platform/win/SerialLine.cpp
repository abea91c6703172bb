// A serial line over its device and termios.
#include "platform/win/SerialLine.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>

namespace win {

SerialLine::SerialLine(QObject* parent) : QObject(parent) {}

SerialLine::~SerialLine() {
  close();
}

bool SerialLine::open(const std::string& device, std::string& error) {
  // Closing first means reopening an open line frees its descriptor, its notifiers and any bytes
  // still waiting to be sent.
  close();
  // Non-blocking, so the event-loop handlers get EAGAIN instead of stalling; O_NOCTTY keeps the
  // device from becoming the process's controlling terminal.
  const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  termios settings{};
  if (::tcgetattr(fd, &settings) != 0) {
    error = std::strerror(errno);
    ::close(fd);
    return false;
  }
  // Nobody else opens the line while it is ours.
  if (::ioctl(fd, TIOCEXCL) != 0) {
    error = std::strerror(errno);
    ::close(fd);
    return false;
  }
  ::cfmakeraw(&settings);
  // CLOCAL ignores the modem control lines and CREAD turns the receiver on.
  settings.c_cflag |= CLOCAL | CREAD;
  settings.c_cflag &= ~(CSIZE | CSTOPB | PARENB | CRTSCTS);
  settings.c_cflag |= CS8;
  settings.c_iflag &= ~(IXON | IXOFF | IXANY);
  settings.c_cc[VMIN] = 0;
  settings.c_cc[VTIME] = 0;
  ::cfsetispeed(&settings, B9600);
  ::cfsetospeed(&settings, B9600);
  if (::tcsetattr(fd, TCSANOW, &settings) != 0) {
    error = std::strerror(errno);
    ::close(fd);
    return false;
  }
  // The descriptor is stored only after every setting has taken. Each earlier failure closes it
  // itself, so m_fd stays -1.
  m_fd = fd;
  m_reader = new QSocketNotifier(fd, QSocketNotifier::Read, this);
  connect(m_reader, &QSocketNotifier::activated, this, [this] { readAvailable(); });
  m_writer = new QSocketNotifier(fd, QSocketNotifier::Write, this);
  // The write notifier stays off until bytes are left pending; on a writable line it would
  // otherwise fire continuously.
  m_writer->setEnabled(false);
  connect(m_writer, &QSocketNotifier::activated, this, [this] { sendPending(); });
  return true;
}

bool SerialLine::write(const QByteArray& bytes) {
  if (m_fd < 0) return false;
  m_pending += bytes;
  sendPending();
  // sendPending closes the line on a write error, so the result says whether it is still open.
  return m_fd >= 0;
}

void SerialLine::sendPending() {
  while (m_fd >= 0 && !m_pending.isEmpty()) {
    const ssize_t sent = ::write(m_fd, m_pending.constData(), static_cast<size_t>(m_pending.size()));
    if (sent > 0) {
      m_pending.remove(0, sent);
    } else if (sent < 0 && errno == EINTR) {
      continue;
    } else if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // The line is full: the rest stays pending and the write notifier, enabled below, calls back
      // when it drains.
      break;
    } else {
      // Any other error, or a write of zero bytes, closes the line and drops what was pending.
      close();
      return;
    }
  }
  if (m_writer) m_writer->setEnabled(!m_pending.isEmpty());
}

void SerialLine::readAvailable() {
  char buffer[1024];
  for (;;) {
    // Reads until EAGAIN, so one notification takes everything waiting.
    const ssize_t got = ::read(m_fd, buffer, sizeof buffer);
    if (got > 0) {
      if (received) received(QByteArray(buffer, static_cast<qsizetype>(got)));
      if (m_fd < 0) return;  // closed by the receiver
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    // The other end went away (end of file or an error): nothing more comes.
    if (m_reader) m_reader->setEnabled(false);
    return;
  }
}

void SerialLine::close() {
  // The notifiers go before the descriptor is closed, so none watches a closed descriptor.
  delete m_reader;
  delete m_writer;
  m_reader = nullptr;
  m_writer = nullptr;
  m_pending.clear();
  if (m_fd >= 0) {
    ::ioctl(m_fd, TIOCNXCL);
    ::close(m_fd);
  }
  m_fd = -1;
}

}  // namespace win
