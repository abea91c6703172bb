// Fakes of what the character window's behaviour calls: the form, the controller, the pipeline
// and the face. Each records its calls in one shared log, so tests can check their order.
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/VelError.h"
#include "charwin/logic/FrmAssHost.h"
#include "charwin/logic/FrmAssLogic.h"
#include "core/App.h"
#include "core/ProgramServices.h"
#include "platform/speech/SrControl.h"

namespace charwin_fakes {

using Log = std::vector<std::string>;

// Records animation, speech, engine and face loads in the shared log and keeps only the
// expression; every other property is a fixed stub that reads as zero or false.
class FakeFace : public faces::FacePlugin {
 public:
  explicit FakeFace(Log& log) : m_log(log) {}
  void Refresh() override {}
  void Options() override {}
  void ReSizeFace() override {}
  float ScaleWidth() const override { return 0; }
  void setScaleWidth(float) override {}
  float ScaleHeight() const override { return 0; }
  void setScaleHeight(float) override {}
  bool AutoRedraw() const override { return false; }
  void setAutoRedraw(bool) override {}
  std::string FaceExpression() const override { return expression; }
  void setFaceExpression(const std::string& value) override { expression = value; }
  uint32_t BackColor() const override { return 0; }
  void setBackColor(uint32_t) override {}
  bool Transparent() const override { return false; }
  void setTransparent(bool) override {}
  void StartAnimation() override { m_log.push_back("StartAnimation"); }
  void StopAnimation() override { m_log.push_back("StopAnimation"); }
  void Speak(const std::string& text) override { m_log.push_back("face.Speak " + text); }
  // Returns engineLoads, so a test can make the voice engine fail to load; the entry joins id and
  // voice with a bar.
  bool LoadEngine(const std::string& id, const std::string& voice) override {
    m_log.push_back("LoadEngine " + id + "|" + voice);
    return engineLoads;
  }
  void LoadFace(const std::string& dir, const std::string& file) override {
    m_log.push_back("LoadFace " + dir + file);
  }
  void InitProperties() override {}
  void ReadProperties(const faces::PropertyBag&) override {}
  void WriteProperties(faces::PropertyBag&) const override {}
  void setSite(faces::FaceSite*) override {}

  // Read back through FaceExpression, so a test can check the last expression the logic set.
  std::string expression;
  // FakeHost::embedFace copies its own engineLoads here when it creates the face.
  bool engineLoads = true;

 private:
  Log& m_log;
};

// A fixed 40 by 60 character that logs showing, hiding, moves and expression choices.
class FakeAgent : public charwin::AgentCharacter {
 public:
  explicit FakeAgent(Log& log) : m_log(log) {}
  void Show() override { m_log.push_back("agent.Show"); }
  void Hide() override { m_log.push_back("agent.Hide"); }
  void MoveTo(int x, int y) override {
    m_log.push_back("agent.MoveTo " + std::to_string(x) + "," + std::to_string(y));
  }
  int Width() const override { return 40; }
  int Height() const override { return 60; }
  void ChooseExpression(const std::string& name) override { m_log.push_back("agent.Choose " + name); }

 private:
  Log& m_log;
};

// A recogniser whose events the test raises; engine and speaker names are checked against lists.
class FakeRecogniser : public speech::SrControl {
 public:
  explicit FakeRecogniser(Log& log) : m_log(log) {}
  // The speaker count is for the current engine only; operator[] adds an empty list for an engine
  // missing from speakers, which then counts as zero.
  int GetResourceCount(int resource) override {
    if (resource == speech::CSREvent) return int(events.size());
    if (resource == speech::CSREngine) return int(engines.size());
    if (resource == speech::CSRSpeaker) return int(speakers[engine].size());
    return 0;
  }
  // An event comes back whole, while an engine or speaker entry fills only that one field; any
  // other resource or an index past the end throws error 5, and a negative index, turned into a
  // huge size_t, throws too.
  speech::ChantResource GetResource(int resource, int index) override {
    speech::ChantResource r;
    if (resource == speech::CSREvent && size_t(index) < events.size()) return events[size_t(index)];
    if (resource == speech::CSREngine && size_t(index) < engines.size())
      r.Engine = engines[size_t(index)];
    else if (resource == speech::CSRSpeaker && size_t(index) < speakers[engine].size())
      r.Speaker = speakers[engine][size_t(index)];
    else
      throw vel::VelError(5, "Invalid procedure call or argument");
    return r;
  }
  // Only queued events can be removed; an index out of range is ignored.
  void RemoveResource(int resource, int index) override {
    if (resource == speech::CSREvent && size_t(index) < events.size()) events.erase(events.begin() + index);
  }
  void RegisterCallback(int callback) override {
    m_log.push_back("RegisterCallback " + std::to_string(callback));
  }
  // The call is logged before it is checked, so a rejected value still shows in the log; other
  // property numbers are only logged.
  void SetStringProperty(int property, const std::string& value) override {
    m_log.push_back("SetStringProperty " + std::to_string(property) + " " + value);
    // An engine must be a key of speakers, not just listed in engines: "Broken Engine" pushed onto
    // engines alone throws here.
    if (property == speech::CSPEngine) {
      if (!speakers.count(value)) throw vel::VelError(5, "no such engine");
      engine = value;
    } else if (property == speech::CSPSpeaker) {
      // The match is case-sensitive against the current engine's list, so "ANN" throws on en-us
      // although "Ann" and "ann" are both there.
      const auto& list = speakers[engine];
      if (std::find(list.begin(), list.end(), value) == list.end()) throw vel::VelError(5, "no such speaker");
      speaker = value;
    }
  }
  // Any property other than engine or speaker reads as an empty string.
  std::string GetStringProperty(int property) override {
    return property == speech::CSPEngine ? engine : property == speech::CSPSpeaker ? speaker : "";
  }
  // Pre-incrementing from zero hands out ids 1, 2, 3 in call order, which tests can match against
  // the enable and disable entries.
  long DefineResource(int resource, const std::string& descriptor) override {
    m_log.push_back("DefineResource " + std::to_string(resource) + " " + descriptor);
    return ++defined;
  }
  void EnableResource(int resource, long id) override {
    m_log.push_back("EnableResource " + std::to_string(resource) + " " + std::to_string(id));
  }
  void DisableResource(int resource, long id) override {
    m_log.push_back("DisableResource " + std::to_string(resource) + " " + std::to_string(id));
  }
  // Queues an event and raises it as the control would.
  void raise(int kind, long level = 0, const std::string& phrase = "", const std::string& text = "") {
    speech::ChantResource r;
    r.ChantCallback = kind;
    r.Level = level;
    r.Phrase = phrase;
    r.Text = text;
    // The event is queued before the handler runs, so the handler can read it through
    // GetResourceCount and GetResource; without a handler it only waits in the queue.
    events.push_back(r);
    if (HasEvent) HasEvent();
  }

  std::vector<speech::ChantResource> events;
  // The order here is the order the engine list shows; index 1 is the French engine.
  std::vector<std::string> engines{"PocketSphinx en-us", "PocketSphinx fr"};
  // fr has no speakers, so choosing it lists none; en-us has two names that differ only in case,
  // to test exact-case preselection.
  std::map<std::string, std::vector<std::string>> speakers{{"PocketSphinx en-us", {"default", "Ann", "ann"}},
                                                           {"PocketSphinx fr", {}}};
  std::string engine = "PocketSphinx en-us";
  std::string speaker = "default";
  long defined = 0;

 private:
  Log& m_log;
};

// Stands in for the character form: state lives in public fields that tests set and read, and
// window, skin, face and recogniser actions are logged in call order.
class FakeHost : public charwin::FrmAssHost {
 public:
  // m_log is declared before agentCharacter and recogniser, so it is bound before either of them
  // takes it.
  explicit FakeHost(Log& log) : m_log(log), agentCharacter(log) {}

  QRect windowGeometry() const override { return geometry; }
  // The rectangle is kept, so windowGeometry returns the last move.
  void moveWindow(const QRect& rect) override {
    geometry = rect;
    m_log.push_back("move " + std::to_string(rect.x()) + "," + std::to_string(rect.y()) + " " +
                    std::to_string(rect.width()) + "x" + std::to_string(rect.height()));
  }
  QSize screenSize() const override { return {1280, 1024}; }
  bool isVisible() const override { return visible; }
  bool dragging() const override { return drag; }
  int windowState() const override { return state; }
  void setWindowState(int s) override {
    state = s;
    m_log.push_back("state " + std::to_string(s));
  }
  void setCaption(const std::string& text) override { caption = text; }
  void setHourglass(bool on) override { hourglass = on; }
  void setTopmost() override { m_log.push_back("topmost"); }
  void setOpacity(int alpha) override { m_log.push_back("opacity " + std::to_string(alpha)); }
  void unloadWindow() override { m_log.push_back("unload"); }

  std::string userText() const override { return user; }
  // Only a real change reaches the logic, as a text box's change event would; setting the same
  // text twice notifies once, and nothing is passed on while logic is null.
  void setUserText(const std::string& text) override {
    const bool changed = text != user;
    user = text;
    if (changed && logic) logic->turn().skinUser_Change();
  }
  std::string replyText() const override { return vel; }
  void setReplyText(const std::string& text) override { vel = text; }
  void setStatusText(const std::string& text) override { talk = text; }
  // Given as x, y, width and height within the window; the agent tests take its centre from here
  // and from geometry.
  QRect faceArea() const override { return {20, 30, 125, 115}; }
  void setFaceBackground(int r, int g, int b) override {
    m_log.push_back("background " + std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b));
  }

  // A timer never set counts as off; at() reads the entry without adding one as operator[] would.
  bool timerEnabled(charwin::Timer t) const override { return timers.count(t) && timers.at(t); }
  void setTimerEnabled(charwin::Timer t, bool on) override { timers[t] = on; }
  void setTimerInterval(charwin::Timer t, int ms) override { intervals[t] = ms; }

  // The attempt is logged first; only a known id succeeds, and it replaces any earlier face with a
  // new one that takes this host's engineLoads.
  bool embedFace(const std::string& progId) override {
    m_log.push_back("embed " + progId);
    if (!knownFaces.count(progId)) return false;
    faceObject = std::make_unique<FakeFace>(m_log);
    faceObject->engineLoads = engineLoads;
    return true;
  }
  faces::FacePlugin* face() override { return faceObject.get(); }
  // With no face this logs "deleteFace (empty)" and changes nothing else.
  void deleteFace() override {
    m_log.push_back(faceObject ? "deleteFace" : "deleteFace (empty)");
    faceObject.reset();
  }

  void LoadSkinData() override { m_log.push_back("LoadSkinData"); }
  void LoadSkinImages() override { m_log.push_back("LoadSkinImages"); }
  void ReDrawSkin() override { m_log.push_back("ReDrawSkin"); }
  QSize skinBaseSize() const override { return {600, 400}; }
  std::string skinTransparencyList() const override { return transparencyList; }

  charwin::AgentCharacter* agent() override { return &agentCharacter; }
  void CreateAgent() override { m_log.push_back("CreateAgent"); }
  void KillAgent() override { m_log.push_back("KillAgent"); }
  // srLoaded follows hasRecogniser, so a test can load speech with no recogniser present.
  void LoadSR() override {
    m_log.push_back("LoadSR");
    srLoaded = hasRecogniser;
  }
  void unloadSR() override {
    m_log.push_back("unloadSR");
    srLoaded = false;
  }
  // Null until LoadSR has succeeded and again after unloadSR; the same recogniser object comes
  // back each time.
  speech::SrControl* XChantSR1() override { return srLoaded ? &recogniser : nullptr; }
  bool micShown() const override { return mic; }
  void setMicShown(bool on) override { mic = on; }
  std::string speechInfo() const override { return info; }
  void setSpeechInfo(const std::string& text) override { info = text; }
  bool userEnabled() const override { return userOn; }
  void setUserEnabled(bool on) override { userOn = on; }
  QSize meterTwips() const override { return meter; }
  // Each call's boxes are kept in order, so a test can check every redraw.
  void drawMeter(const std::vector<charwin::MeterBox>& boxes) override { drawn.push_back(boxes); }
  int skinVolMode() const override { return volMode; }
  void doEvents() override { m_log.push_back("doEvents"); }

  charwin::FrmAssLogic* logic = nullptr;
  bool hasRecogniser = true, srLoaded = false, mic = false, userOn = true;
  std::string info;
  QSize meter{1500, 225};
  // Mode 4 is the graded wedge of the level meter tests.
  int volMode = 4;
  std::vector<std::vector<charwin::MeterBox>> drawn;
  QRect geometry{100, 100, 600, 400};
  bool visible = true;
  bool drag = false;  // the window's dragging flag
  int state = 0;
  std::string caption, user, vel, talk, transparencyList;
  bool hourglass = false;
  std::map<charwin::Timer, bool> timers;
  std::map<charwin::Timer, int> intervals;
  // Includes the FaceClass the fixture sets, so embedding it succeeds unless a test changes this
  // set.
  std::set<std::string> knownFaces{"VelFaceAsst.UVelFace", "VelHaptek.HaptekFace", "DirectX.Face"};
  std::unique_ptr<FakeFace> faceObject;
  bool engineLoads = true;

 private:
  Log& m_log;

 public:
  // Declared after m_log so both can be built from it.
  FakeAgent agentCharacter;
  FakeRecogniser recogniser{m_log};
};

// The program services the window takes: the voice, the menus and the window's release.
class FakeController : public core::Voice, public core::ProgramMenus, public core::CharacterWindow {
 public:
  explicit FakeController(Log& log) : m_log(log) {}
  // A fake connected as the program services of `app`.
  static std::shared_ptr<FakeController> connect(core::App& app, Log& log) {
    auto fake = std::make_shared<FakeController>(log);
    app.services.voice = fake;
    app.services.menus = fake;
    app.services.charWindow = fake;
    return fake;
  }
  void SpeakVel(const std::string& text) override { m_log.push_back("SpeakVel " + text); }
  void ChantStopSpeech() override {}
  bool isSpeaking() const override { return false; }
  void LoadSynthesis() override {}
  void UnloadSynthesis() override {}
  // The agent tests expect this id to be handed to the character as its TTS mode id.
  std::string engineId() override { return engine; }
  std::string voiceName() override { return "Mbrola Voice"; }
  void popUpMainMenu(int, int) override {}
  void popUpAgentSizeMenu(int, int) override {}
  void resetAgentSizeMenu() override { m_log.push_back("resetAgentSizeMenu"); }
  void setTransparencyMenuVisible(bool) override {}
  void checkMaxSizeMenu() override {}
  void close() override {}
  // Logged as "release", so tests can check the character window was handed back.
  void charWindowUnloaded() override { m_log.push_back("release"); }
  std::string engine = "{ABC-123}";

 private:
  Log& m_log;
};

// Answers from a function the test sets; records every input.
class FakeResponder : public charwin::Responder {
 public:
  // The input is recorded before answering; with no answer function set the reply is "Reply to "
  // followed by the input.
  std::string GetResponse(std::string& input) override {
    inputs.push_back(input);
    return answer ? answer(input) : "Reply to " + input;
  }
  std::vector<std::string> inputs;
  std::function<std::string(const std::string&)> answer;
};

}  // namespace charwin_fakes
