// The 3-D face and its command layer against a recording player: every command text, the id
// sequence, the release wait, the voice choice, the character with its backgrounds and clip list,
// the clip choice and the names that may reach the player.
#include "faces/logic/HaptekFaceLogic.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>

#include "base/VelError.h"
#include "tests/support/ScopedConfigHome.h"
#include "tests/support/TempDir.h"

namespace {

using faces::AdvancedVF3;

// A player that records what it is given and answers queries from a table.
struct RecordingPlayer : player::PlayerControl {
  // put sorts sends by id. A query is recorded and also becomes `pending`, so the next get answers
  // that query.
  std::vector<std::string> commands, queries, said;
  std::map<std::string, std::deque<std::string>> answers;  // the last answer repeats
  std::string pending;
  void put(int id, const std::string& text) override {
    if (id == player::kDispCommand) commands.push_back(text);
    if (id == player::kDispQuery) queries.push_back(pending = text);
  }
  // Serves answers in order but keeps the last one, so it repeats forever; a query with no entry
  // gets an empty string.
  std::string get(int) override {
    auto& list = answers[pending];
    if (list.empty()) return {};
    std::string answer = list.front();
    if (list.size() > 1) list.pop_front();
    return answer;
  }
  // Speech is kept apart from commands so a test can show that spoken text never goes out as a
  // command.
  void say(const std::string& text) override { said.push_back(text); }
};

// Draws from a fixed list, then 0.5.
struct Draws {
  // Gives the listed values first and 0.5 after they run out. ClipChoice checks the list is empty
  // afterwards to prove each value was drawn.
  std::deque<double> values;
  double operator()() {
    if (values.empty()) return 0.5;
    double v = values.front();
    values.pop_front();
    return v;
  }
};

// The three callables are, in order: a yield that moves the fake clock one second on, a random
// draw taken from Draws, and a clock that reads `now`.
class TestFace : public faces::HaptekFaceLogic {
 public:
  // Each wait for the player's start-up moves the clock a second on.
  explicit TestFace(Draws& draws)
      : HaptekFaceLogic([this] { now += std::chrono::seconds(1); }, [&draws] { return draws(); },
                        [this] { return now; }) {}
  // Starts at the steady clock's zero and moves only through the yield callback, so any timeout in
  // the code is measured in yields.
  std::chrono::steady_clock::time_point now{};
  RecordingPlayer playerControl;
  std::vector<std::string> boxes;

 protected:
  player::PlayerControl* hostedPlayer() override { return &playerControl; }
  void showOptions(const std::string& text) override { boxes.push_back(text); }
};

// Expected triple for one file request with id n: the group hypertext carrying the action, the
// cache download of the path, and the start of the download. For id 1 each ends in "i0= 1".
std::vector<std::string> fileCommands(const std::string& action, const std::string& path, int id) {
  const std::string n = std::to_string(id);
  return {"\\setgrouphypertext[action= [ " + action + "] i0= " + n + "]",
          "\\setcachedownload[file= [" + path + "] i0= " + n + "]", "\\startcachedownload[i0= " + n + "]"};
}

// A release answer of "3.1" makes Init succeed at once. The same vf3 serves every case, so file
// requests number 1 to 5 in case order. GrabFile sends an empty action and path, and an unknown
// mode "Q" gives an empty path.
TEST(AdvancedVF3, EveryCommandText) {
  RecordingPlayer player;
  player.answers["release"] = {"3.1"};
  AdvancedVF3 vf3;
  ASSERT_TRUE(vf3.Init(&player));
  vf3.RootURL = "/chars/";
  struct Case {
    std::function<void()> call;
    std::vector<std::string> sent;
  } cases[] = {
      {[&] { vf3.Translate(1, 2.5, -3, 4); }, {"\\translate [x= 1 y= 2.5 z= -3 t= 4 ]"}},
      {[&] { vf3.Rotate(0, 90, 0, 1); }, {"\\rotate [x= 0 y= 90 z= 0 t= 1 ]"}},
      {[&] { vf3.RotateQuat(1, 2, 3, 4, 5); }, {"\\rotatequat [x= 1 y= 2 z= 3 w= 4 t= 5 ]"}},
      {[&] { vf3.SetMaterial(1, 2, 3, 4, 5); }, {"\\setmaterial[i0= 1 r= 2 g= 3 b= 4  a= 5 ]"}},
      {[&] { vf3.SetSwitch("eyes", "on"); }, {"\\setswitch[ switch= eyes state= on ] "}},
      {[&] { vf3.SetMorph("off"); }, {"\\setswitch[ switch= morphs state= off ] "}},
      {[&] { vf3.LoadStandard(); },
       {" \\load[ file= data\\standard\\standardScene.hap] ",
        " \\load[ file= data\\standard\\standardPose.hap] "}},
      {[&] { vf3.UseFile("a.htr", "R"); }, fileCommands("\\load [file= [/chars/a.htr]]", "/chars/a.htr", 1)},
      {[&] { vf3.UseBackground("b.jpg", "R"); },
       fileCommands("\\loadbackgrnd [file= [/chars/b.jpg]]", "/chars/b.jpg", 2)},
      {[&] { vf3.UseTexture("t.png", "A"); }, fileCommands("\\settexture [tex= [t.png]]", "t.png", 3)},
      {[&] { vf3.GrabFile("g", "DB1"); }, fileCommands("", "", 4)},
      {[&] { vf3.UseFile("x", "Q"); }, fileCommands("\\load [file= []]", "", 5)},
  };
  // Commands are cleared per case so each one compares only its own sends, while the ids keep
  // counting across cases.
  for (auto& c : cases) {
    player.commands.clear();
    c.call();
    EXPECT_EQ(player.commands, c.sent);
  }
  // "R" joins the root and the name directly.
  vf3.RootURL = "/chars";
  // The root and name are joined with no separator: "/chars" plus "a.htr" gives "/charsa.htr".
  EXPECT_EQ(vf3.GetFilePath("a.htr", "R"), "/charsa.htr");
}

// 257 calls run 1 to 254 (index 253), then 0 at index 254, then 1 again; 255 is never produced.
TEST(AdvancedVF3, IdsRunToTwoHundredFiftyFourThenZero) {
  AdvancedVF3 vf3;
  std::vector<int> ids;
  for (int i = 0; i < 257; ++i) ids.push_back(vf3.NextId());
  EXPECT_EQ(ids[0], 1);
  EXPECT_EQ(ids[253], 254);
  EXPECT_EQ(ids[254], 0);
  EXPECT_EQ(ids[255], 1);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 255), 0);
}

// Answers that are not a version ("" or "release") count as not ready. The second case becomes
// ready at "4.1" after four queries, while a player that keeps repeating a non-version is given up
// on.
TEST(AdvancedVF3, ReleaseWaitSendsTheQueueOrGivesUp) {
  struct Case {
    std::deque<std::string> answers;
    bool ready;
    int queries;  // at most, for a player that never answers
  } cases[] = {
      {{"2.0"}, true, 1},
      {{"", "release", "release", "4.1"}, true, 4},
      {{"release"}, false, -1},
      {{""}, false, -1},
  };
  for (auto& c : cases) {
    RecordingPlayer player;
    player.answers["release"] = c.answers;
    // The clock moves one second on every yield: a silent player is given up after 5 s.
    auto now = std::chrono::steady_clock::time_point{};
    int yields = 0;
    // Each yield counts itself and moves the clock a second on, so giving up after five yields
    // means after 5 s.
    AdvancedVF3 vf3([&] { ++yields, now += std::chrono::seconds(1); }, [&] { return now; });
    // The queued commands reach the player in order only once Init sees it ready. DoneSendingQueue
    // matches Init's result.
    vf3.AddToInitQueue("\\first");
    vf3.AddToInitQueue("\\second");
    EXPECT_EQ(vf3.Init(&player), c.ready);
    EXPECT_EQ(vf3.DoneSendingQueue, c.ready);
    if (c.ready) {
      EXPECT_EQ(int(player.queries.size()), c.queries);
      EXPECT_EQ(player.commands, (std::vector<std::string>{"\\first", "\\second"}));
    } else {
      EXPECT_TRUE(player.commands.empty());
      EXPECT_EQ(yields, 5);
    }
  }
}

// With no product-name match, the last voice whose identifier equals the trimmed guid, ignoring
// case, is loaded ("x" picks index 2). A matching product ("x1" for "X1") stops the search after
// two guid queries. With no match at all, voice 0 is loaded and LoadEngine returns false.
TEST(HaptekFace, LoadEngineChoosesTheVoice) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> voices;  // identifier, product
    std::string guid, name;
    std::string sent;
    bool found;
    long guidQueries;  // count + 1, unless a voice name matched first
  } cases[] = {
      {{{"A", "a"}, {"X", "x1"}, {"X", "x2"}}, "x", "", "\\sapittsload[i0=2]", true, 4},
      {{{"A", "a"}, {"X", "x1"}, {"X", "x2"}}, " X ", "X1", "\\sapittsload[i0=1]", true, 2},
      {{{"A", "a"}, {"X", "x1"}, {"X", "x2"}}, "X", "none", "\\sapittsload[i0=2]", true, 4},
      {{{"A", "a"}, {"B", "b"}}, "X", "", "\\sapittsload[i0=0]", false, 3},
  };
  for (auto& c : cases) {
    Draws draws;
    TestFace face(draws);
    face.playerControl.answers["release"] = {"1"};
    face.playerControl.answers["status tts sapicount"] = {std::to_string(c.voices.size())};
    for (size_t i = 0; i < c.voices.size(); ++i) {
      face.playerControl.answers["status tts sapiinfo " + std::to_string(i) + " guid"] = {c.voices[i].first};
      face.playerControl.answers["status tts sapiinfo " + std::to_string(i) + " product"] = {
          c.voices[i].second};
    }
    EXPECT_EQ(face.LoadEngine(c.guid, c.name), c.found) << c.guid;
    EXPECT_EQ(face.playerControl.commands, std::vector<std::string>{c.sent});
    const auto& q = face.playerControl.queries;
    // The release wait always comes before the voice count.
    EXPECT_EQ(q[0], "release");
    EXPECT_EQ(q[1], "status tts sapicount");
    EXPECT_EQ(std::count_if(q.begin(), q.end(), [](auto& s) { return s.ends_with(" guid"); }), c.guidQueries);
  }
}

// A player whose release never arrives makes LoadEngine throw, and the engine stays unloaded so
// the next call starts over. A voice count that is not a number ("many") throws error 13.
TEST(HaptekFace, LoadEngineFailures) {
  Draws draws;
  TestFace silent(draws);
  silent.playerControl.answers["release"] = {"release"};
  EXPECT_THROW(silent.LoadEngine("X", ""), vel::VelError);
  EXPECT_FALSE(silent.engineLoaded());  // a later call tries again
  silent.playerControl.answers["release"] = {"1"};
  silent.playerControl.answers["status tts sapicount"] = {"many"};
  try {
    silent.LoadEngine("X", "");
    FAIL();
  } catch (const vel::VelError& e) {
    EXPECT_EQ(e.number(), 13);
  }
  // Members that need the player's command object fail before it exists.
  TestFace fresh(draws);
  EXPECT_THROW(fresh.LoadFace("/tmp/", "a.htr"), vel::VelError);
  EXPECT_THROW(fresh.Speak("hi"), vel::VelError);
  // Before the engine loads, a tick sends nothing, while LoadFace and Speak throw.
  fresh.Timer1_Timer();  // a tick does nothing
  EXPECT_TRUE(fresh.playerControl.commands.empty());
}

class LoadedFace : public ::testing::Test {
 protected:
  // Loads the engine with zero voices, then clears the commands so each test sees only its own
  // sends.
  LoadedFace() : face(draws) {
    face.playerControl.answers["release"] = {"1"};
    face.playerControl.answers["status tts sapicount"] = {"0"};
    face.LoadEngine("", "");
    face.playerControl.commands.clear();
  }
  // Ends in a slash because LoadFace joins the folder and the name directly.
  std::string folder() const { return chars.path().string() + "/"; }

  testing_support::ScopedConfigHome config;
  testing_support::TempDir chars;
  // Declared before face because the TestFace constructor captures draws by reference.
  Draws draws;
  TestFace face;
};

// Six commands go out: the character's triple (id 1) and then its background's (id 2). Backgrounds
// are listed by name, and position 1 is the character's own velback.jpg. In the clip list quotes
// are stripped and, for a repeated key, the later pair wins.
TEST_F(LoadedFace, CharacterBackgroundAndClipList) {
  chars.write("vel.htr", "x");
  chars.write("velback.jpg", "x");
  chars.write("hapback.jpg", "x");
  chars.write("default.psn", "NORMAL1,d.hap\r\n");
  chars.write(
      "vel.psn",
      "normal1, n1.hap\r\n\"HAPPY1\",\"h 1.hap\"\r\nDANCE,d.hap\r\nSAD1,../up.hap\r\nSAD2,x[1].hap\r\n"
      "NORMAL1,n1b.hap\r\n");
  face.LoadFace(folder(), "vel.htr");
  auto& sent = face.playerControl.commands;
  ASSERT_EQ(sent.size(), 6u);
  EXPECT_EQ(sent[0], "\\setgrouphypertext[action= [ \\load [file= [" + folder() + "vel.htr]]] i0= 1]");
  EXPECT_EQ(sent[3],
            "\\setgrouphypertext[action= [ \\loadbackgrnd [file= [" + folder() + "velback.jpg]]] i0= 2]");
  EXPECT_EQ(face.backgrounds(), (std::vector<std::string>{"hapback.jpg", "velback.jpg"}));
  EXPECT_EQ(face.position(), 1);
  EXPECT_EQ(face.clip("NORMAL1"), "n1b.hap");  // the later pair wins
  EXPECT_EQ(face.clip("HAPPY1"), "h 1.hap");
  EXPECT_EQ(face.clip("SAD1"), "");  // names that leave the folder or hold the syntax are refused
  EXPECT_EQ(face.clip("SAD2"), "");
  EXPECT_TRUE(face.timerEnabled());

  // The arrows wrap and remember the choice per character.
  sent.clear();
  // Picture1 steps back and Picture2 steps forward, each wrapping within the two backgrounds. Each
  // change is a new request, here id 3.
  face.Picture1_MouseDown();
  EXPECT_EQ(face.position(), 0);
  EXPECT_EQ(sent[0],
            "\\setgrouphypertext[action= [ \\loadbackgrnd [file= [" + folder() + "hapback.jpg]]] i0= 3]");
  face.Picture2_MouseDown();
  EXPECT_EQ(face.position(), 1);
  face.Picture2_MouseDown();
  EXPECT_EQ(face.position(), 0);

  // Loaded again, the remembered background comes first.
  TestFace again(draws);
  again.playerControl.answers["release"] = {"1"};
  again.playerControl.answers["status tts sapicount"] = {"0"};
  again.LoadEngine("", "");
  again.LoadFace(folder(), "vel.htr");
  EXPECT_NE(again.playerControl.commands[4].find("hapback.jpg"), std::string::npos);
  EXPECT_EQ(again.position(), 0);
}

// Without other.psn the list comes from default.psn, and without otherback.jpg the background is
// hapback.jpg. An empty or missing default list throws.
TEST_F(LoadedFace, ListFallbacksAndFailures) {
  // No own list: default.psn; no own background: hapback.jpg.
  chars.write("default.psn", "NORMAL1,d.hap\r\n");
  face.LoadFace(folder(), "other.htr");
  EXPECT_EQ(face.clip("NORMAL1"), "d.hap");
  EXPECT_NE(face.playerControl.commands[3].find(folder() + "hapback.jpg"), std::string::npos);
  // An empty list, then no list at all.
  chars.write("default.psn", "");
  EXPECT_THROW(face.LoadFace(folder(), "other.htr"), vel::VelError);
  std::filesystem::remove(chars / "default.psn");
  EXPECT_THROW(face.LoadFace(folder(), "other.htr"), vel::VelError);
  // Character names and command-tag names that are no bare names never reach the player.
  for (const char* bad : {"../x.htr", "/etc/x.htr", "a\\b.htr", "x[1].htr", "]", ""}) {
    face.playerControl.commands.clear();
    EXPECT_THROW(face.LoadFace(folder(), bad), vel::VelError) << bad;
    EXPECT_THROW(face.HapFile(bad), vel::VelError) << bad;
    EXPECT_THROW(face.HapBack(bad), vel::VelError) << bad;
    EXPECT_TRUE(face.playerControl.commands.empty()) << bad;
  }
}

TEST_F(LoadedFace, SpeechIsNeverACommand) {
  // Even text shaped like a player command goes only through say.
  face.Speak("Try \\load[file= [x.htr]] now");
  EXPECT_TRUE(face.playerControl.commands.empty());
  EXPECT_EQ(face.playerControl.said, std::vector<std::string>{"Try \\load[file= [x.htr]] now"});
}

// Draws are taken only as far as each branch needs. RUNPROG, SNOOZE, WRITE and LEARN use none, and
// TALK and case are ignored. HAPPY changes clip between 0.69 and 0.7, SURPRISED between 0.49 and
// 0.5, and an unknown " bored " is treated as NORMAL.
TEST(HaptekFace, ClipChoice) {
  struct Case {
    const char* expression;
    std::deque<double> draws;
    const char* clip;
  } cases[] = {
      {"ANGRY", {0.39}, "ANGRY1"},
      {"angrytalk", {0.40, 0.46}, "ANGRY2"},
      {"ANGRY", {0.5, 0.45}, "ANGRY3"},
      {"RUNPROGTALK", {}, "RUNPROG"},
      {"SNOOZE", {}, "SNOOZE"},
      {"WRITE", {}, "WRITE"},
      {"LEARN", {}, "LEARN"},
      {"HAPPY", {0.69}, "HAPPY1"},
      {"HAPPYTALK", {0.7}, "HAPPY2"},
      {"SAD", {0.1}, "SAD1"},
      {"SAD", {0.4, 0.49}, "SAD2"},
      {"SAD", {0.4, 0.5}, "SAD3"},
      {"SURPRISED", {0.49}, "SURPRISED1"},
      {"SURPRISED", {0.5}, "SURPRISED2"},
      {"NORMAL", {0.2}, "NORMAL1"},
      {"", {0.6, 0.2}, "NORMAL2"},
      {" bored ", {0.6, 0.6}, "NORMAL3"},
  };
  for (auto& c : cases) {
    Draws draws{c.draws};
    EXPECT_EQ(faces::chooseClip(c.expression, [&] { return draws(); }), c.clip) << c.expression;
    // An empty list shows every listed draw was used, with none extra or missing.
    EXPECT_TRUE(draws.values.empty()) << c.expression;  // each draw only when reached
  }
}

TEST_F(LoadedFace, TimerPlaysAClipOnChangeOnly) {
  chars.write("default.psn", "HAPPY1,h1.hap\r\nHAPPY2,h2.hap\r\nANGRY1,a1.hap\r\n");
  face.LoadFace(folder(), "vel.htr");
  auto& sent = face.playerControl.commands;
  // Takes the file name from each group hypertext, between its last '/' and first ']', then clears
  // the commands. A missing clip key therefore yields "".
  auto loads = [&] {
    std::vector<std::string> out;
    for (auto& s : sent)
      if (s.starts_with("\\setgrouphypertext"))
        out.push_back(s.substr(s.rfind('/') + 1, s.find(']') - s.rfind('/') - 1));
    sent.clear();
    return out;
  };
  // Throws away the commands sent by LoadFace itself.
  loads();
  struct Step {
    const char* expression;
    std::deque<double> draws;
    std::vector<std::string> loaded;
  } steps[] = {
      {"HAPPY", {0.9, 0.1}, {"h1.hap"}},
      {"HAPPY", {0.9}, {}},                     // no change: nothing
      {"HAPPYTALK", {0.9, 0.8}, {"h2.hap"}},    // speaking counts as a change
      {"HAPPYTALK", {0.004, 0.1}, {"h1.hap"}},  // now and then the clip starts afresh
      {"ANGRY", {0.9, 0.1}, {"a1.hap"}},
      {"SAD", {0.9, 0.1}, {""}},  // a key missing from the list: an empty name
  };
  // Repeating the same expression loads nothing unless the draw is small (0.004 in the fourth
  // step). In that case the clip is chosen again, this time h1.hap.
  for (auto& s : steps) {
    draws.values = s.draws;
    face.setFaceExpression(s.expression);
    face.Timer1_Timer();
    EXPECT_EQ(loads(), s.loaded) << s.expression;
  }
}

TEST(HaptekFace, PropertyBagAndOptions) {
  Draws draws;
  TestFace face(draws);
  // The timer interval is 100 on construction and 101 once properties have been read, and the
  // expression comes back upper-cased.
  EXPECT_EQ(face.timerInterval(), 100);
  faces::PropertyBag bag;
  face.setFaceExpression("happytalk");
  face.WriteProperties(bag);
  face.ReadProperties(bag);
  EXPECT_EQ(face.FaceExpression(), "HAPPYTALK");
  EXPECT_EQ(face.timerInterval(), 101);
  face.Options();
  EXPECT_EQ(face.boxes, std::vector<std::string>{"This face has no advanced options."});
}

}  // namespace
