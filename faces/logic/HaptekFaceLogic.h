// The 3-D face without its drawing: the voice choice, the character with its background and its
// expression clips, the expression timer's clip choice and the background arrows, all through the
// command layer to the player. The face's widget (faces/haptek/HaptekFace) hosts the player.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "faces/logic/FaceControl.h"
#include "faces/logic/VF3.h"

namespace faces {

// The clip keys of an expression list, in the order the face keeps them.
inline constexpr std::array<const char*, 17> kClipKeys = {
    "ANGRY1", "ANGRY2", "ANGRY3", "RUNPROG",    "SNOOZE",     "WRITE",   "LEARN",   "HAPPY1", "HAPPY2",
    "SAD1",   "SAD2",   "SAD3",   "SURPRISED1", "SURPRISED2", "NORMAL1", "NORMAL2", "NORMAL3"};

// Characters that a name handed to the player may not hold: its command syntax.
inline constexpr const char* kPlayerSyntax = "[]\\";

// The pairs of an expression list (".psn"): fields separated by commas or line ends, each
// optionally in double quotes, taken two by two. Keys are trimmed and upper-cased; pairs with
// another key, and clip names that are no bare file name, are passed over; a later pair wins.
// Throws error 62 when the text holds no field at all.
std::array<std::string, 17> readExpressionList(const std::string& text, std::array<std::string, 17> clips);

// The key of the clip chosen for an expression: "talk" removed, upper-cased, trimmed, then the
// clip table with fresh draws of `random` (each a number in [0, 1)) as they are reached.
std::string chooseClip(const std::string& expression, const std::function<double()>& random);

class HaptekFaceLogic : public FaceControl {
 public:
  static constexpr int kNewInterval = 100;
  static constexpr int kReadInterval = 101;

  // `yield` runs the program's events while the player starts; `random` gives numbers in [0, 1);
  // `now` is the clock of the player's start-up wait.
  HaptekFaceLogic(std::function<void()> yield = {}, std::function<double()> random = {},
                  AdvancedVF3::Clock now = {});
  ~HaptekFaceLogic() override;

  // FacePlugin.
  void Speak(const std::string& TextString) override;
  bool LoadEngine(const std::string& EngineGUID, const std::string& VoiceName) override;
  void LoadFace(const std::string& WorkingDir, const std::string& filename) override;
  void HapFile(const std::string& filename) override;
  void HapBack(const std::string& filename) override;
  void ReadProperties(const PropertyBag& bag) override;
  void WriteProperties(PropertyBag& bag) const override;

  // One tick of Timer1.
  void Timer1_Timer();
  // The arrows: next (Picture1) and previous (Picture2) background.
  void Picture1_MouseDown();
  void Picture2_MouseDown();

  bool engineLoaded() const { return m_engineLoaded; }
  AdvancedVF3* commands() { return m_vf3.get(); }
  const std::string& clip(const std::string& key) const;
  const std::vector<std::string>& backgrounds() const { return m_backgrounds; }
  int position() const { return m_position; }
  const std::string& characterFile() const { return m_characterFile; }
  int timerInterval() const { return m_interval; }

 protected:
  // The player this face hosts.
  virtual player::PlayerControl* hostedPlayer() = 0;
  // The timer's interval changed.
  virtual void intervalChanged(int /*ms*/) {}
  // The chosen background of a character, kept in the registry ("HapBack").
  virtual std::string savedBackground(const std::string& characterFile);
  virtual void saveBackground(const std::string& characterFile, const std::string& background);

 private:
  AdvancedVF3& vf3();
  static std::string bareName(const std::string& name);
  void useBackgroundAt();
  void setPositionOf(const std::string& name);

  std::function<void()> m_yield;
  std::function<double()> m_random;
  AdvancedVF3::Clock m_now;
  std::unique_ptr<AdvancedVF3> m_vf3;
  bool m_engineLoaded = false;
  std::string m_characterFile;
  std::array<std::string, 17> m_clips;
  std::vector<std::string> m_backgrounds;
  int m_position = 0;
  int m_interval = kNewInterval;
};

}  // namespace faces
