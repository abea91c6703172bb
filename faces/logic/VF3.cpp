// The player command layer.
#include "faces/logic/VF3.h"

#include <cctype>
#include <cmath>
#include <string>

#include "base/Numbers.h"
#include "base/VelError.h"

namespace faces {

namespace {

// Error 91 is thrown by control() and box() when either is used before its control or box is set.
[[noreturn]] void noObject() {
  throw vel::VelError(91, "Object variable or With block variable not set");
}

}  // namespace

std::string vf3Number(double value) {
  // Whole numbers below 1e15 in magnitude print as plain integers, e.g. 3.0 gives 3 and -12.0
  // gives -12. Any other value, NaN and infinity included, goes to seven significant digits.
  if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
    return std::to_string(static_cast<long long>(value));
  // A point whatever the desktop's locale, and the player's lower-case exponent ("2.5e-08").
  std::string text = vel::formatSignificant(value, 7);
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

player::PlayerControl& VF3Box::control() {
  if (!m_control) noObject();
  return *m_control;
}

void VF3Box::SendText(const std::string& s) {
  // Commands go through the player's command property, while Query uses the separate query
  // property.
  control().put(player::kDispCommand, s);
}

std::string VF3Box::Query(const std::string& s) {
  // The question is written to the query property, and the answer is read back from that same
  // property.
  control().put(player::kDispQuery, s);
  return control().get(player::kDispQuery);
}

void VF3Box::Say(const std::string& s) {
  control().say(s);
}

void VF3Box::LoadStandardScene() {
  SendText(" \\load[ file= data\\standard\\standardScene.hap] ");
  SendText(" \\load[ file= data\\standard\\standardPose.hap] ");
}

AdvancedVF3::AdvancedVF3(std::function<void()> yield, Clock now)
    : m_yield(std::move(yield)), m_now(std::move(now)) {
  // Without a supplied clock, the steady clock times the start-up wait.
  if (!m_now) m_now = [] { return std::chrono::steady_clock::now(); };
}

VF3Box& AdvancedVF3::box() {
  if (!m_box) noObject();
  return *m_box;
}

bool AdvancedVF3::Init(player::PlayerControl* VF3Control) {
  // Each Init starts a fresh box and resets the id counter and RootURL. File commands afterwards
  // therefore use ids from 1, and paths carry no root until RootURL is set again.
  m_box = std::make_unique<VF3Box>();
  m_box->SetControl(VF3Control);
  m_id = 0;
  RootURL.clear();
  const auto deadline = m_now() + kReleaseWait;
  // Polls release until the answer is neither empty nor the word release, yielding between polls.
  // Once kReleaseWait has passed it gives up and returns false, with the box still set.
  while (VF3_Release.empty() || VF3_Release == "release") {
    VF3_Release = HapQuery("release");
    if (!VF3_Release.empty() && VF3_Release != "release") break;
    if (m_now() >= deadline) return false;
    if (m_yield) m_yield();
  }
  for (size_t i = 1; i < m_queue.size(); ++i) SendText(m_queue[i]);
  DoneSendingQueue = true;
  return true;
}

void AdvancedVF3::LoadStandard() {
  box().LoadStandardScene();
}

void AdvancedVF3::SendText(const std::string& s) {
  box().SendText(s);
  // Each command goes to the callback after it has been sent to the player, so the callback sees
  // exactly what was sent.
  m_callback.SendTextCallback(s);
}

std::string AdvancedVF3::HapQuery(const std::string& s) {
  std::string answer = box().Query(s);
  // The callback receives the query with its answer before the caller does.
  m_callback.HapQueryCallback(s, answer);
  return answer;
}

void AdvancedVF3::Say(const std::string& s) {
  box().Say(s);
}

void AdvancedVF3::Translate(double x, double y, double z, double t) {
  SendText("\\translate [x= " + vf3Number(x) + " y= " + vf3Number(y) + " z= " + vf3Number(z) +
           " t= " + vf3Number(t) + " ]");
}

void AdvancedVF3::Rotate(double x, double y, double z, double t) {
  SendText("\\rotate [x= " + vf3Number(x) + " y= " + vf3Number(y) + " z= " + vf3Number(z) +
           " t= " + vf3Number(t) + " ]");
}

void AdvancedVF3::RotateQuat(double x, double y, double z, double w, double t) {
  SendText("\\rotatequat [x= " + vf3Number(x) + " y= " + vf3Number(y) + " z= " + vf3Number(z) +
           " w= " + vf3Number(w) + " t= " + vf3Number(t) + " ]");
}

// Code A uses the name as an absolute path, and code R prefixes RootURL, which LoadFace ends with
// a separator. Any other code yields an empty path.
std::string AdvancedVF3::GetFilePath(const std::string& filename, const std::string& code) const {
  if (code == "A") return filename;
  if (code == "R") return RootURL + filename;
  return {};
}

uint8_t AdvancedVF3::NextId() {
  // Ids run from 1 to 254 and then wrap to 0, so 255 is never used: 253 → 254 → 0 → 1.
  m_id = m_id == 254 ? 0 : static_cast<uint8_t>(m_id + 1);
  return m_id;
}

// The action, then the download of the file and its start, all three under one id.
void AdvancedVF3::fileCommands(const std::string& action, const std::string& key, const std::string& filename,
                               const std::string& code) {
  // GrabFile's empty action leaves inner empty, so only the download is set up, with an empty
  // hypertext action.
  const std::string path = GetFilePath(filename, code);
  const std::string id = std::to_string(NextId());
  const std::string inner = action.empty() ? std::string() : action + " [" + key + "= [" + path + "]]";
  SendText("\\setgrouphypertext[action= [ " + inner + "] i0= " + id + "]");
  SendText("\\setcachedownload[file= [" + path + "] i0= " + id + "]");
  SendText("\\startcachedownload[i0= " + id + "]");
}

void AdvancedVF3::UseTexture(const std::string& filename, const std::string& code) {
  fileCommands("\\settexture", "tex", filename, code);
}
void AdvancedVF3::UseBackground(const std::string& filename, const std::string& code) {
  fileCommands("\\loadbackgrnd", "file", filename, code);
}
void AdvancedVF3::UseFile(const std::string& filename, const std::string& code) {
  fileCommands("\\load", "file", filename, code);
}
void AdvancedVF3::GrabFile(const std::string& filename, const std::string& code) {
  fileCommands("", "", filename, code);
}

void AdvancedVF3::SetMaterial(double i0, double r, double g, double b, double a) {
  // Every argument, the index i0 included, goes through vf3Number, so 2.0 is sent as 2.
  SendText("\\setmaterial[i0= " + vf3Number(i0) + " r= " + vf3Number(r) + " g= " + vf3Number(g) +
           " b= " + vf3Number(b) + "  a= " + vf3Number(a) + " ]");
}

void AdvancedVF3::SetSwitch(const std::string& sw, const std::string& state) {
  SendText("\\setswitch[ switch= " + sw + " state= " + state + " ] ");
}

}  // namespace faces
