// FLAP frames of the TOC connection.
#include "aimbot/logic/Flap.h"

namespace aimbot {

int32_t HiByte(int32_t value) {
  return value / 256;
}
int32_t LoByte(int32_t value) {
  return value % 256;
}
int32_t MakeWord(int32_t lo, int32_t hi) {
  return hi * 256 + lo;
}

std::string buildFlap(int type, uint16_t sequence, std::string_view data) {
  std::string frame;
  frame.reserve(kFrameHeader + data.size());
  frame += '*';
  frame += static_cast<char>(type);
  // A sequence number of 300 gives the bytes 1 and 44. The length's high byte is masked so that it
  // stays a single byte.
  frame += static_cast<char>(HiByte(sequence));
  frame += static_cast<char>(LoByte(sequence));
  const auto length = static_cast<int32_t>(data.size());
  frame += static_cast<char>(HiByte(length) & 0xFF);
  frame += static_cast<char>(LoByte(length));
  frame.append(data);
  return frame;
}

// The key index wraps at the key's length, so the eighth password character is xor'ed with the
// key's first character again. An empty password gives just "0x".
std::string RoastPassword(std::string_view password) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string roasted = "0x";
  roasted.reserve(2 + 2 * password.size());
  for (size_t i = 0; i < password.size(); ++i) {
    const auto code =
        static_cast<unsigned char>(password[i]) ^ static_cast<unsigned char>(kRoastKey[i % kRoastKey.size()]);
    roasted += kDigits[code >> 4];
    roasted += kDigits[code & 0xF];
  }
  return roasted;
}

std::string EscapeTocText(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size() + text.size() / 8);
  for (char c : text) {
    switch (c) {
      // The backslash is itself in the list. A backslash followed by a dollar sign therefore
      // becomes four characters, each with its own escape.
      case '\\':
      case '$':
      case '"':
      case '(':
      case ')':
      case '[':
      case ']':
      case '{':
      case '}':
        escaped += '\\';
        break;
      default:
        break;
    }
    escaped += c;
  }
  return escaped;
}

uint16_t SequenceNumber::advance() {
  // start(65535) followed by advance() returns 0.
  ++m_value;
  if (m_value > 65535) m_value = 0;
  return static_cast<uint16_t>(m_value);
}

void FlapReader::append(std::string_view bytes) {
  if (broken()) return;
  // Once every byte has been handed out, the buffer is emptied before appending, so it does not
  // grow from read to read. A broken stream takes no more bytes.
  if (m_start > 0 && m_start == m_buffer.size()) {
    m_buffer.clear();
    m_start = 0;
  }
  m_buffer.append(bytes);
}

std::optional<FlapFrame> FlapReader::next() {
  // All six header bytes must be present before any of them is read.
  if (broken() || pending() < kFrameHeader) return std::nullopt;
  const auto* p = reinterpret_cast<const unsigned char*>(m_buffer.data() + m_start);
  if (p[0] != '*') {
    m_fault = "a frame without its leading \"*\"";
    return std::nullopt;
  }
  // The length is high byte first in header bytes 4 and 5, so the bytes 1 and 0 give 256. An
  // incomplete frame returns nothing and leaves m_start unmoved, so a later call reads it again
  // once more bytes have been appended.
  const size_t length = MakeWord(p[5], p[4]);
  if (length > kMaxReceiveData) {
    m_fault = "a frame longer than " + std::to_string(kMaxReceiveData) + " bytes";
    return std::nullopt;
  }
  if (pending() < kFrameHeader + length) return std::nullopt;
  FlapFrame frame;
  frame.type = p[1];
  frame.sequence = static_cast<uint16_t>(MakeWord(p[3], p[2]));
  frame.data.assign(m_buffer, m_start + kFrameHeader, length);
  m_start += kFrameHeader + length;
  // Keeps the buffer from growing over a long connection: what was read is dropped once it
  // outweighs what is left.
  if (m_start > 4096 && m_start * 2 > m_buffer.size()) {
    m_buffer.erase(0, m_start);
    m_start = 0;
  }
  return frame;
}

void FlapReader::clear() {
  m_buffer.clear();
  m_start = 0;
  // Clearing m_fault is the only way a broken reader reads again.
  m_fault.clear();
}

}  // namespace aimbot
