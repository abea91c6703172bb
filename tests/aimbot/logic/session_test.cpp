// The TOC session without a socket: what it writes for each server message, and the status lines.
#include <gtest/gtest.h>

#include "aimbot/logic/TocSession.h"

using namespace aimbot;

namespace {

struct Recorder : TocListener {
  std::string written;
  std::vector<std::string> statuses, events;
  // Collects every byte the session writes, so frames() can parse them later.
  void write(std::string_view bytes) override { written.append(bytes); }
  void status(const std::string& line) override { statuses.push_back(line); }
  void signedOn() override { events.push_back("signed on"); }
  void instantMessage(const std::string& sender, bool autoResponse, const std::string& text) override {
    events.push_back("im " + sender + (autoResponse ? "|auto|" : "|") + text);
  }
  void serverError(const std::string& code) override { events.push_back("error " + code); }
  void warned(const std::string& level, const std::string& warner) override {
    events.push_back("warned " + level + "|" + warner);
  }
  void streamBroken(const std::string& reason) override { events.push_back("broken " + reason); }

  // The frames written since the last call.
  std::vector<FlapFrame> frames() {
    // Parses everything written so far, then clears it, so each call returns only the frames
    // written since the last call.
    FlapReader reader;
    reader.append(written);
    written.clear();
    std::vector<FlapFrame> all;
    while (auto f = reader.next()) all.push_back(*f);
    return all;
  }
  std::vector<std::string> commands() {
    std::vector<std::string> texts;
    for (auto& f : frames()) {
      // Every TOC command is sent with a trailing NUL, which is checked here and then removed.
      EXPECT_EQ(f.data.back(), '\0');
      texts.push_back(f.data.substr(0, f.data.size() - 1));
    }
    return texts;
  }
};

class SessionTest : public ::testing::Test {
 protected:
  Recorder out;
  // Declared after the recorder so the session is constructed with a listener that already exists.
  TocSession session{out};

  void signOn(const char* name = "My Bot") {
    // 41000 is the drawn sequence start, so the first frame the session sends carries 41001.
    session.start(name, "password", 41000, 3);
    session.onConnected();
    // The handshake bytes written by onConnected are cleared, so tests see only what follows.
    out.written.clear();
  }
  void serverSends(const std::string& message) { session.onBytes(buildFlap(kFrameData, 1, message)); }
};

}  // namespace

TEST_F(SessionTest, SignOnSendsTheNormalisedNameWithItsLengthAndTheRoastedPassword) {
  session.start("My Bot", "password", 41000, 3);
  session.onConnected();
  // Connecting writes only the handshake; nothing is framed until the server sends its sign-on
  // frame.
  EXPECT_EQ(out.written, "FLAPON\r\n\r\n");
  EXPECT_EQ(out.statuses.back(), "Connection to the TOC server has been established.");
  out.written.clear();

  // A server sign-on frame holding version 1 is what makes the session send both frames below.
  session.onBytes(buildFlap(kFrameSignOn, 0, std::string("\0\0\0\1", 4)));
  auto frames = out.frames();
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].type, kFrameSignOn);
  EXPECT_EQ(frames[0].sequence, 41001);
  // The data is version 1, a field of type 1, length 5, then the name lowercased with its blank
  // removed.
  EXPECT_EQ(frames[0].data, std::string("\0\0\0\1\0\1\0\5mybot", 13));
  EXPECT_EQ(frames[1].sequence, 41002);
  // The password appears in the same roasted form that RoastPassword gives for "password".
  EXPECT_EQ(frames[1].data,
            std::string("toc_signon login.oscar.aol.com 3234  mybot 0x2408105c23001130 english "
                        "\"AOLInstantMessenger\"") +
                '\0');
  EXPECT_EQ(out.statuses, (std::vector<std::string>{"Connection to the TOC server has been established.",
                                                    "Sending username and password.", "Logging on."}));
  EXPECT_EQ(session.state(), TocState::SigningOn);
}

TEST_F(SessionTest, ASignOnFrameOtherThanVersionOneGetsNoAnswer) {
  signOn();
  // Both a version other than 1 and an unknown frame type are ignored without writing anything or
  // raising an event.
  session.onBytes(buildFlap(kFrameSignOn, 0, std::string("\0\0\0\2", 4)));
  session.onBytes(buildFlap(7, 0, "unknown frame type"));
  EXPECT_TRUE(out.written.empty());
  EXPECT_TRUE(out.events.empty());
}

TEST_F(SessionTest, TheFrameLimitIs2048AndALongerFrameLeavesTheNumberAlone) {
  signOn();
  // The limit covers the data only and is inclusive: 2048 bytes are sent, 2049 are refused.
  EXPECT_TRUE(session.SendFlap(kFrameData, std::string(2048, 'a')));
  EXPECT_EQ(session.sequence().value(), 41001);
  EXPECT_FALSE(session.SendFlap(kFrameData, std::string(2049, 'a')));
  // A refused frame is not written and does not use up a sequence number.
  EXPECT_EQ(session.sequence().value(), 41001);
  ASSERT_EQ(out.frames().size(), 1u);
}

TEST_F(SessionTest, InstantMessagesAreEscapedInsideHtmlAndShortenedToFit) {
  signOn();
  // The recipient loses its blanks but keeps its case. The text is escaped, wrapped in HTML tags
  // and then put inside double quotes.
  session.sendInstantMessage(" Chat Fan ", "a\\b $5 \"q\" (x)");
  EXPECT_EQ(out.commands(),
            std::vector<std::string>{"toc_send_im ChatFan \"<HTML>a\\\\b \\$5 \\\"q\\\" \\(x\\)</HTML>\""});

  // Each '$' doubles when escaped, so fitting is measured after escaping: the command plus its NUL
  // comes to exactly 2048.
  const std::string fitted = TocSession::fitInstantMessage("alice", std::string(3000, '$'));
  EXPECT_EQ(TocSession::instantMessageCommand("alice", fitted).size() + 1, 2048u);
  // An escaped pair is never cut in half: the text is cut before the escape is added.
  const std::string nearly = TocSession::fitInstantMessage("alice", std::string(3000, 'x'));
  EXPECT_EQ(TocSession::instantMessageCommand("alice", nearly).size() + 1, 2048u);
  // Text that already fits comes back unchanged.
  EXPECT_EQ(TocSession::fitInstantMessage("alice", "short"), "short");
}

// Trace for 25 buddies: the first two batches of ten, then the capabilities command, then the last
// five. After those come init_done, the escaped profile and the config command, seven commands in
// all.
TEST_F(SessionTest, ConfigWithTwentyFiveBuddiesSendsBatchesOfTenTenAndFive) {
  signOn();
  std::string config = "m 1\ng Buddies\n";
  for (int i = 1; i <= 25; ++i) config += "b buddy " + std::to_string(i) + "\n";
  config += "p permitted\nd denied";
  // The profile is read from this source when the config arrives.
  session.setProfileSource([] { return std::string("Hello (profile)"); });
  serverSends("CONFIG:" + config);
  const auto commands = out.commands();
  ASSERT_EQ(commands.size(), 7u);
  // Builds the expected batch; "buddy 1" in the config is sent as "buddy1".
  auto batch = [](int from, int to) {
    std::string text = "toc_add_buddy";
    for (int i = from; i <= to; ++i) text += " \"buddy" + std::to_string(i) + "\"";
    return text;
  };
  EXPECT_EQ(commands[0], batch(1, 10));
  EXPECT_EQ(commands[1], batch(11, 20));
  EXPECT_EQ(commands[2], "toc_set_caps 0x003");
  EXPECT_EQ(commands[3], batch(21, 25));
  EXPECT_EQ(commands[4], "toc_init_done");
  EXPECT_EQ(commands[5], "toc_set_info \"Hello \\(profile\\)\"");
  EXPECT_EQ(commands[6], "toc_set_config {m 4}");
  EXPECT_EQ(out.statuses.back(), "Setting profile.");
  EXPECT_EQ(session.state(), TocState::Configured);
}

TEST_F(SessionTest, TheProfileIsEscapedAndOneTooLongIsNotSentButSaidSo) {
  // The longest profile that still fits: 2048, minus the command around it, minus its NUL.
  const std::string fits(2048 - std::string("toc_set_info \"\"").size() - 1, 'p');
  const struct {
    std::string profile, command, status;
  } cases[] = {
      {"Say \"hi\" for $5 [now] {ok} C:\\",
       "toc_set_info \"Say \\\"hi\\\" for \\$5 \\[now\\] \\{ok\\} C:\\\\\"", "Setting profile."},
      {fits, "toc_set_info \"" + fits + "\"", "Setting profile."},
      {fits + "(", "",
       "The profile is 2 characters too long for the server and was not sent. Shorten it under Options."},
  };
  for (const auto& c : cases) {
    signOn();
    session.setProfileSource([&] { return c.profile; });
    serverSends("CONFIG:b alice\n");
    const auto commands = out.commands();
    std::vector<std::string> infos;
    for (const auto& command : commands)
      if (command.rfind("toc_set_info ", 0) == 0) infos.push_back(command);
    EXPECT_EQ(infos, c.command.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.command});
    EXPECT_EQ(commands.back(), "toc_set_config {m 4}");
    EXPECT_EQ(out.statuses.back(), c.status);
    // profileExcess is above zero exactly when the profile command is left out.
    EXPECT_EQ(TocSession::profileExcess(c.profile) > 0, c.command.empty());
  }
}

TEST_F(SessionTest, ConfigWithoutBuddiesAddsDummyAndBlanksLeaveTheNames) {
  signOn();
  // Only lowercase "b" lines count as buddies, so "B Upper" is ignored and the placeholder buddy
  // is added after the capabilities command.
  serverSends("CONFIG:m 1\ng Buddies\nB Upper\n");
  auto commands = out.commands();
  ASSERT_GE(commands.size(), 2u);
  EXPECT_EQ(commands[0], "toc_set_caps 0x003");
  EXPECT_EQ(commands[1], "toc_add_buddy \"dummy\"");

  // All blanks inside a buddy name are removed before it is sent.
  serverSends("CONFIG:b Chat Fan 22");
  commands = out.commands();
  EXPECT_EQ(commands[1], "toc_add_buddy \"ChatFan22\"");
}

// Worked case: the fields after the code are kept joined by their colons, as "x:y" shows. The
// unknown code 999 and the short "98" log nothing.
TEST_F(SessionTest, ErrorTable) {
  const struct {
    const char* message;
    const char* line;  // nullptr: nothing logged
  } cases[] = {
      {"ERROR:901:alice", "General Error 901: alice is not currently available."},
      {"ERROR:902:bob", "General Error 902: Warning of bob is not currently available."},
      {"ERROR:903",
       "General Error 903: A message has been dropped, you are exceeding the server speed limit."},
      {"ERROR:960:carol", "IM/Info Error 960: You are sending messages too fast to carol."},
      {"ERROR:962:dave", "IM/Info Error 962: You missed a a message from dave because it was sent too fast."},
      {"ERROR:979:x:y", "Directory Error 979: Failure unknown x:y."},
      {"ERROR:980", "Authorization Error 980: Incorrect nickname or password."},
      {"ERROR:983",
       "Authorization Error 983: You have been connecting and disconnecting too frequently.\r\n"
       "Wait 10 minutes and try again.\r\nIf you continue to try, you will need to wait even longer."},
      {"ERROR:989:oops", "Authorization Error 989: An unknown signon error has occurred oops."},
      {"ERROR:999:what", nullptr},
      {"ERROR:98", nullptr},
  };
  // One sign-on serves all cases; the statuses are cleared for each case so only its own line is
  // compared.
  signOn();
  for (const auto& c : cases) {
    out.statuses.clear();
    serverSends(c.message);
    if (c.line)
      EXPECT_EQ(out.statuses, std::vector<std::string>{c.line}) << c.message;
    else
      EXPECT_TRUE(out.statuses.empty()) << c.message;
  }
}

TEST_F(SessionTest, ServerMessagesReachTheListener) {
  signOn();
  serverSends("SIGN_ON:TOC1.0");
  serverSends("NICK:My Bot");
  // Only the first fields are split off, so the colons inside the text stay in it.
  serverSends("IM_IN:alice:F:time: 10:30, ok?");
  // An IM_IN with too few fields raises no event.
  serverSends("IM_IN:alice:F");  // too few fields: nothing
  // "T" in the flag field marks an automatic response.
  serverSends("IM_IN:carol:T:Away: back at 5");
  serverSends("EVILED:15:bob");
  // The command name matches in lowercase too, and an empty warner is passed on as empty.
  serverSends("eviled:25:");
  serverSends("UPDATE_BUDDY:alice:T:0:0:0: O");
  EXPECT_EQ(session.nick(), "My Bot");
  EXPECT_EQ(out.events,
            (std::vector<std::string>{"signed on", "im alice|time: 10:30, ok?",
                                      "im carol|auto|Away: back at 5", "warned 15|bob", "warned 25|"}));
  EXPECT_EQ(out.statuses.back(), "UPDATE_BUDDY command received and ignored: alice:T:0:0:0: O");
  // The line before last comes from the SIGN_ON message.
  EXPECT_EQ(out.statuses[out.statuses.size() - 2],
            "Connected to the TOC server. Ready to receive configuration.");
}

TEST_F(SessionTest, ABrokenStreamEndsTheConnectionOnce) {
  signOn();
  // The NICK frame before the garbage is still handled before the stream is found broken.
  session.onBytes(buildFlap(kFrameData, 1, "NICK:first") + "garbage that is no frame");
  EXPECT_EQ(session.nick(), "first");
  ASSERT_EQ(out.events.size(), 1u);
  EXPECT_EQ(out.events[0], "broken The TOC server sent a frame without its leading \"*\".");
  // A broken stream leaves the session idle, and the single broken event gives the reason.
  EXPECT_EQ(session.state(), TocState::Idle);
  // Once broken, bytes that arrive later are ignored, so the nick stays "first".
  session.onBytes(buildFlap(kFrameData, 2, "NICK:second"));
  EXPECT_EQ(session.nick(), "first");
}
