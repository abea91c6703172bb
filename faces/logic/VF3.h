// The command layer between the 3-D face and its player: VF3Box moves texts in and out of the
// player, AdvancedVF3 builds the command texts and waits for the player at start-up, VF3Callback
// holds the hooks run after every command and query.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/player/PlayerControl.h"

namespace faces {

class VF3Callback {
 public:
  void SendTextCallback(const std::string& /*s*/) {}
  void HapQueryCallback(const std::string& /*q*/, const std::string& /*a*/) {}
};

class VF3Box {
 public:
  void SetControl(player::PlayerControl* VF3Control) { m_control = VF3Control; }
  void SendText(const std::string& s);
  std::string Query(const std::string& s);
  void Say(const std::string& s);
  void LoadStandardScene();

 private:
  player::PlayerControl& control();
  player::PlayerControl* m_control = nullptr;
};

class AdvancedVF3 {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  // How long Init waits for the player's release answer.
  static constexpr std::chrono::milliseconds kReleaseWait{5000};

  // `yield` lets the program's events run between the release queries; `now` is the clock the
  // wait is measured with.
  explicit AdvancedVF3(std::function<void()> yield = {}, Clock now = {});

  // Gives the player to a new box and waits for its release answer. False (the queue unsent)
  // when no answer came within kReleaseWait.
  bool Init(player::PlayerControl* VF3Control);
  void AddToInitQueue(const std::string& s) { m_queue.push_back(s); }
  void LoadStandard();
  void SendText(const std::string& s);
  std::string HapQuery(const std::string& s);
  // Speech for the player: never read as commands.
  void Say(const std::string& s);
  void Translate(double x, double y, double z, double t);
  void Rotate(double x, double y, double z, double t);
  void RotateQuat(double x, double y, double z, double w, double t);
  void UseTexture(const std::string& filename, const std::string& code);
  void UseBackground(const std::string& filename, const std::string& code);
  void UseFile(const std::string& filename, const std::string& code);
  void GrabFile(const std::string& filename, const std::string& code);
  void SetMaterial(double i0, double r, double g, double b, double a);
  void SetSwitch(const std::string& sw, const std::string& state);
  void SetMorph(const std::string& state) { SetSwitch("morphs", state); }

  std::string RootURL;
  std::string VF3_Release;
  bool DoneSendingQueue = false;

  // The location of a file: "A" the name itself, "R" RootURL followed by the name, any other
  // code (the online collection's "DB1" included) nothing.
  std::string GetFilePath(const std::string& filename, const std::string& code) const;
  // 1, 2, ..., 254, then 0, 1, ...: never 255.
  uint8_t NextId();

 private:
  void fileCommands(const std::string& action, const std::string& key, const std::string& filename,
                    const std::string& code);
  VF3Box& box();

  std::unique_ptr<VF3Box> m_box;
  uint8_t m_id = 0;
  std::vector<std::string> m_queue{std::string()};
  VF3Callback m_callback;
  std::function<void()> m_yield;
  Clock m_now;
};

// A number as the commands write it: whole numbers without a fraction, others in their shortest
// decimal form.
std::string vf3Number(double value);

}  // namespace faces
