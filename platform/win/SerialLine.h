// A serial line (a modem's port) opened straight on its device: 9600 baud, 8 data bits, no parity,
// one stop bit, no flow control, raw bytes. Reads arrive from the event loop.
#pragma once

#include <QByteArray>
#include <QObject>
#include <functional>
#include <string>

class QSocketNotifier;

namespace win {

class SerialLine : public QObject {
 public:
  explicit SerialLine(QObject* parent = nullptr);
  ~SerialLine() override;
  SerialLine(const SerialLine&) = delete;
  SerialLine& operator=(const SerialLine&) = delete;

  // Opens the device for this program alone; false, with the reason in `error`, when it cannot.
  // An open line is closed first.
  bool open(const std::string& device, std::string& error);
  bool isOpen() const { return m_fd >= 0; }
  // Sends the bytes; what the line cannot take at once goes out as it drains. False when the line
  // is closed or failed.
  bool write(const QByteArray& bytes);
  void close();

  // Bytes read from the line, as they come.
  std::function<void(const QByteArray&)> received;

 private:
  void readAvailable();
  void sendPending();

  int m_fd = -1;
  QSocketNotifier* m_reader = nullptr;
  QSocketNotifier* m_writer = nullptr;
  QByteArray m_pending;
};

}  // namespace win
