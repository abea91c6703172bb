// FLAP frames of the TOC connection: building, reading from a byte stream, the sequence number,
// password roasting and the escaping of quoted arguments. Frames are bytes, one character a byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace aimbot {

inline constexpr int kFrameSignOn = 1;
inline constexpr int kFrameData = 2;
// The most data the bot sends in one frame.
inline constexpr size_t kMaxSendData = 2048;
// The most data a TOC server sends in one frame; a longer announced length is a broken stream.
inline constexpr size_t kMaxReceiveData = 8192;
inline constexpr size_t kFrameHeader = 6;
// The service's roasting key, used cyclically.
inline constexpr std::string_view kRoastKey = "Tic/Toc";

int32_t HiByte(int32_t value);
int32_t LoByte(int32_t value);
int32_t MakeWord(int32_t lo, int32_t hi);

// "*", the type, the sequence number and the data length (high bytes first), then the data.
std::string buildFlap(int type, uint16_t sequence, std::string_view data);

// "0x" and two lower-case hexadecimal digits per password character, each xor'ed with the key.
std::string RoastPassword(std::string_view password);
// Backslash escaping of a quoted TOC argument: "\" first, then "$", the double quote and ( ) [ ] { }.
std::string EscapeTocText(std::string_view text);

// The outgoing sequence number of the program: each frame that is sent carries the next value.
class SequenceNumber {
 public:
  void start(int32_t value) { m_value = value; }
  // Advances (past 65535 to 0) and returns the new value.
  uint16_t advance();
  int32_t value() const { return m_value; }

 private:
  int32_t m_value = 0;
};

struct FlapFrame {
  int type = 0;
  uint16_t sequence = 0;
  std::string data;
};

// Collects received bytes and hands out whole frames, however the stream was cut into reads.
// A frame that does not begin with "*" or announces more than kMaxReceiveData bytes breaks the
// stream: nothing more is read from it.
class FlapReader {
 public:
  void append(std::string_view bytes);
  // The next whole frame; nothing when none is complete yet or the stream is broken.
  std::optional<FlapFrame> next();
  bool broken() const { return !m_fault.empty(); }
  // Why the stream broke (empty while it is sound).
  const std::string& fault() const { return m_fault; }
  // Bytes received and not yet handed out.
  size_t pending() const { return m_buffer.size() - m_start; }
  void clear();

 private:
  std::string m_buffer;
  size_t m_start = 0;
  std::string m_fault;
};

}  // namespace aimbot
