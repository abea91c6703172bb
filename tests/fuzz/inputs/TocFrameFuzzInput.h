// The chat bot's side of a TOC connection on arbitrary server bytes. The first byte sets the size
// of the pieces the rest arrives in (1 to 64 bytes, as reads may cut a stream anywhere); the rest
// is what the server sends after the bot's greeting.
//
// The frame reader must hand out exactly the whole frames a plain reading of the stream finds, in
// order, however it was cut, and stop at the first frame without "*" or longer than a server
// sends; what it holds back stays below one frame. The whole bot on the same pieces (sign-on,
// configuration, messages, warnings, replies on each piece) must write nothing but well-formed
// frames the server takes, and end the connection exactly when the stream broke.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "aimbot/logic/AimBot.h"
#include "aimbot/logic/Flap.h"

namespace fuzz_input {

struct ReadFrames {
  std::vector<aimbot::FlapFrame> frames;
  bool broken = false;
};

// The frames of a stream read at once, byte by byte from the layout of a frame.
inline ReadFrames framesIn(std::string_view bytes) {
  ReadFrames read;
  size_t at = 0;
  while (bytes.size() - at >= aimbot::kFrameHeader) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    const size_t length = p[4] * 256u + p[5];
    if (p[0] != '*' || length > aimbot::kMaxReceiveData) {
      read.broken = true;
      break;
    }
    if (bytes.size() - at - aimbot::kFrameHeader < length) break;
    read.frames.push_back({p[1], static_cast<uint16_t>(p[2] * 256u + p[3]),
                           std::string(bytes.substr(at + aimbot::kFrameHeader, length))});
    at += aimbot::kFrameHeader + length;
  }
  return read;
}

struct QuietHost : aimbot::BotHost {
  aimbot::AimBot* bot = nullptr;
  bool visible = false;
  bool botWindowVisible() override { return visible; }
  void loadBotWindow() override {}
  void showBotWindow() override { visible = true; }
  void unloadBotWindow() override {
    visible = false;
    bot->botWindowClosed();
  }
  void countdownStarted() override {}
  void activity(Entry, const std::string&, const std::string&) override {}
};

struct RecordingSocket : aimbot::BotSocket {
  std::string written;
  bool open = true;
  void write(std::string_view bytes) override {
    if (open) written.append(bytes);
  }
  void connectTo(const std::string&, int) override { open = true; }
  void close() override { open = false; }
};

struct FixedBrain : aimbot::BotBrain {
  std::string GetBotResponse(const aimbot::BotBrainCall& call, aimbot::ScriptState& values) override {
    values.ScriptMem2 = call.input.substr(0, 40);
    return "<TOPIC>next</TOPIC>You said \"" + call.input + "\" $(x)";
  }
};

}  // namespace fuzz_input

// False when the frames read, the bytes written or the connection's end break the promises above.
inline bool tocFrameFuzzInputHolds(const uint8_t* data, size_t size) {
  if (size == 0) return true;
  const size_t piece = 1 + data[0] % 64;
  const std::string_view stream(reinterpret_cast<const char*>(data + 1), size - 1);
  using namespace fuzz_input;
  const ReadFrames expected = framesIn(stream);

  aimbot::FlapReader reader;
  std::vector<aimbot::FlapFrame> frames;
  for (size_t at = 0; at < stream.size(); at += piece) {
    reader.append(stream.substr(at, piece));
    while (auto frame = reader.next()) frames.push_back(std::move(*frame));
    if (!reader.broken() && reader.pending() >= aimbot::kFrameHeader + aimbot::kMaxReceiveData) return false;
  }
  if (reader.broken() != expected.broken || frames.size() != expected.frames.size()) return false;
  for (size_t i = 0; i < frames.size(); ++i)
    if (frames[i].type != expected.frames[i].type || frames[i].sequence != expected.frames[i].sequence ||
        frames[i].data != expected.frames[i].data)
      return false;

  QuietHost host;
  RecordingSocket socket;
  FixedBrain brain;
  aimbot::AimBot bot(host, socket, brain, [] { return vel::calendar::DateTime{2026, 3, 4, 9, 15, 0}; });
  host.bot = &bot;
  bot.signOn("My Bot", "secret", "127.0.0.1", 5190, 100, 4);
  bot.connected();
  const std::string greeting = "FLAPON\r\n\r\n";
  if (socket.written != greeting) return false;
  socket.written.clear();
  for (size_t at = 0; at < stream.size(); at += piece) {
    bot.received(stream.substr(at, piece));
    for (int tick = 0; tick < 4; ++tick) bot.tick();
  }
  const ReadFrames sent = framesIn(socket.written);
  size_t sentBytes = 0;
  for (const auto& frame : sent.frames) {
    if (frame.data.size() > aimbot::kMaxSendData) return false;
    if (frame.type != aimbot::kFrameSignOn && frame.type != aimbot::kFrameData) return false;
    if (frame.type == aimbot::kFrameData && (frame.data.empty() || frame.data.back() != '\0')) return false;
    sentBytes += aimbot::kFrameHeader + frame.data.size();
  }
  if (sent.broken || sentBytes != socket.written.size()) return false;
  return (bot.session().state() == aimbot::TocState::Idle) == expected.broken;
}
