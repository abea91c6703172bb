// The new-mail check's POP3 conversation and header reading, without a socket.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "organizer/logic/MailHeaders.h"
#include "organizer/logic/Pop3Dialogue.h"
#include "tests/fuzz/Pop3FuzzInput.h"
#include "tests/support/ChildProcess.h"

namespace {

using organizer::MailAnnouncements;
using organizer::Pop3Dialogue;
using organizer::Pop3LineReader;

// Feeds the server's lines and collects what the client sends.
struct Conversation {
  // The defaults describe an already encrypted connection, so the greeting is answered with USER.
  // With tls false the client asks for STLS first, and plainAllowed lets it go on when STLS is
  // refused.
  explicit Conversation(bool tls = true, bool plainAllowed = false)
      : dialogue("ann", "pw", tls, plainAllowed) {}
  // Appends every line a step sends, so sent holds the client's whole side of the conversation in
  // order.
  Pop3Dialogue::Step say(const std::string& line) {
    Pop3Dialogue::Step step = dialogue.onLine(line);
    sent.insert(sent.end(), step.send.begin(), step.send.end());
    return step;
  }
  // Greeting, USER accepted, PASS accepted, then the given STAT reply; last keeps the step that
  // reply produced.
  void loginWithCount(const std::string& stat) {
    say("+OK ready");
    say("+OK");
    say("+OK logged in");
    last = say(stat);
  }
  Pop3Dialogue dialogue;
  std::vector<std::string> sent;
  Pop3Dialogue::Step last;
};

// A count is read only from +OK followed by a number and a size, and it must lie in 0 to 32767. So
// 32768, a missing size, letters, a minus sign or -ERR give no count.
TEST(Pop3Dialogue, StatCounts) {
  const struct {
    const char* reply;
    std::optional<int> count;
  } cases[] = {{"+OK 3 1200", 3},
               {"+OK 0 0", 0},
               {"+OK 32767 1", 32767},
               {"+OK 32768 1", std::nullopt},
               {"+OK 99999999 1", std::nullopt},
               {"+OK", std::nullopt},
               {"+OK 3", std::nullopt},
               {"+OK x3 5", std::nullopt},
               {"-ERR 3 5", std::nullopt},
               {"+OK -1 5", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(Pop3Dialogue::statCount(c.reply), c.count) << c.reply;
}

// Only the newest eleven messages are fetched: 25 messages give TOP 15 to TOP 25, since 25 - 11 +
// 1 = 15, while 3 or 11 messages start at 1.
TEST(Pop3Dialogue, LogsInAndReadsTheNewestElevenHeaders) {
  const struct {
    const char* stat;
    int first, last;
  } cases[] = {{"+OK 3 900", 1, 3}, {"+OK 25 9000", 15, 25}, {"+OK 11 10", 1, 11}};
  for (const auto& c : cases) {
    Conversation talk;
    talk.loginWithCount(c.stat);
    EXPECT_EQ(talk.sent[0], "USER ann");
    EXPECT_EQ(talk.sent[1], "PASS pw");
    EXPECT_EQ(talk.sent[2], "STAT");
    // Each TOP goes out only after the previous header ends with its lone dot, which is why the
    // check comes before the replies.
    for (int n = c.first; n <= c.last; ++n) {
      EXPECT_EQ(talk.sent.back(), "TOP " + std::to_string(n) + " 0") << c.stat;
      talk.say("+OK");
      talk.say("From: Sender " + std::to_string(n) + " <s@example.org>");
      talk.say("Subject: Message " + std::to_string(n));
      talk.say("");
      talk.last = talk.say(".");
    }
    EXPECT_TRUE(talk.last.completed) << c.stat;
    EXPECT_EQ(talk.sent.back(), "QUIT");
    // USER, PASS and STAT, one TOP per message read, then QUIT: 15 lines in the 25-message case.
    EXPECT_EQ(talk.sent.size(), 3u + static_cast<size_t>(c.last - c.first + 1) + 1u);
  }
}

// Each sequence ends on the refusing line. That step closes without completing, names its reason
// and leaves nothing to announce, even for an empty mailbox.
TEST(Pop3Dialogue, RefusalsEndTheCheckQuietly) {
  const struct {
    std::vector<std::string> lines;
    const char* reason;
  } cases[] = {
      {{"-ERR go away"}, "the server refused the connection"},
      {{"+OK", "-ERR no such user"}, "the server refused the user name"},
      {{"+OK", "+OK", "-ERR [AUTH] Authentication failed."}, "the server refused the login"},
      {{"+OK", "+OK", "+OK", "+OK 0 0"}, "the mailbox is empty"},
      {{"+OK", "+OK", "+OK", "+OK lots"}, "unreadable STAT reply"},
  };
  for (const auto& c : cases) {
    Conversation talk;
    for (const std::string& line : c.lines) talk.last = talk.say(line);
    EXPECT_TRUE(talk.last.close) << c.reason;
    EXPECT_FALSE(talk.last.completed);
    EXPECT_EQ(talk.last.reason, c.reason);
    EXPECT_TRUE(talk.dialogue.announcements().announcementLines.empty());
  }
}

// Without TLS the greeting brings STLS. A refusal closes unless plain login is allowed; an
// acceptance asks the caller for the handshake, after which onTlsReady sends USER.
TEST(Pop3Dialogue, StlsComesBeforeTheLogin) {
  Conversation refused(false, false);
  refused.say("+OK ready");
  EXPECT_EQ(refused.sent, std::vector<std::string>{"STLS"});
  EXPECT_TRUE(refused.say("-ERR not here").close);

  Conversation loopback(false, true);
  loopback.say("+OK ready");
  loopback.say("-ERR not here");
  EXPECT_EQ(loopback.sent.back(), "USER ann");

  Conversation secured(false, false);
  secured.say("+OK ready");
  EXPECT_TRUE(secured.say("+OK begin TLS").startTls);
  EXPECT_EQ(secured.dialogue.onTlsReady().send, std::vector<std::string>{"USER ann"});
}

// A line break in the user name or the password would smuggle a command of its own onto the
// server (a DELE after the PASS line); neither is ever sent, and nothing at all goes out.
TEST(Pop3Dialogue, ALoginWithALineBreakIsNeverSent) {
  // Bare CR, bare LF and CR LF in either field. Each runs with and without TLS, with plain login
  // allowed, so the STLS path is covered too.
  const std::pair<std::string, std::string> logins[] = {
      {"ann\r\nDELE 1", "pw"}, {"ann\nDELE 1", "pw"}, {"ann\r", "pw"},
      {"ann", "pw\r\nDELE 1"}, {"ann", "pw\nDELE 1"}, {"ann", "pw\rDELE 1"},
  };
  for (const auto& [user, password] : logins) {
    for (const bool tls : {true, false}) {
      Pop3Dialogue dialogue(user, password, tls, true);
      std::vector<std::string> sent;
      bool closed = false;
      // These replies would carry a normal login through STLS, USER and PASS; the loop stops at
      // the first close.
      for (const char* reply : {"+OK ready", "+OK begin TLS", "+OK", "+OK"}) {
        const Pop3Dialogue::Step step = dialogue.onLine(reply);
        sent.insert(sent.end(), step.send.begin(), step.send.end());
        if (step.startTls) {
          const Pop3Dialogue::Step ready = dialogue.onTlsReady();
          sent.insert(sent.end(), ready.send.begin(), ready.send.end());
          closed = closed || ready.close;
        }
        closed = closed || step.close;
        if (closed) break;
      }
      EXPECT_TRUE(closed) << user << " / " << password;
      for (const std::string& line : sent) {
        // No sent line may hold a line end or start with USER or PASS; rfind from position 0
        // matches only at the start.
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
        EXPECT_NE(line.rfind("USER", 0), 0u) << line;
        EXPECT_NE(line.rfind("PASS", 0), 0u) << line;
      }
    }
  }
}

// TOP 1 is refused, so the client moves on to TOP 2, and only the second message is announced.
TEST(Pop3Dialogue, AMessageGoneMeanwhileIsPassedOver) {
  Conversation talk;
  talk.loginWithCount("+OK 2 10");
  talk.say("-ERR no such message");
  EXPECT_EQ(talk.sent.back(), "TOP 2 0");
  talk.say("+OK");
  talk.say("Subject: Second one");
  talk.last = talk.say(".");
  EXPECT_TRUE(talk.last.completed);
  EXPECT_EQ(talk.dialogue.announcements().announcementLines,
            "You received an email titled: Second one, \r\n");
}

TEST(Pop3LineReader, LinesSurviveAnySplitOfTheStream) {
  const std::string stream = "+OK 2 10\r\n+OK\r\nSubject: Hi there\r\n..dotted\r\n.\r\n";
  // Every chunk size from one byte up to the whole stream must give the same lines, with CR LF
  // removed and a doubled leading dot left as received.
  for (size_t piece = 1; piece <= stream.size(); ++piece) {
    Pop3LineReader reader;
    std::vector<std::string> lines;
    for (size_t at = 0; at < stream.size(); at += piece) {
      reader.append(stream.substr(at, piece));
      while (auto line = reader.nextLine()) lines.push_back(*line);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"+OK 2 10", "+OK", "Subject: Hi there", "..dotted", "."}))
        << piece;
  }
  // More than kMaxLine bytes with no line end yield no line and mark the reader overlong.
  Pop3LineReader flood;
  flood.append(std::string(Pop3LineReader::kMaxLine + 2, 'x'));
  EXPECT_FALSE(flood.nextLine());
  EXPECT_TRUE(flood.overlong());
}

// Header names match in any case, and Subject must be the whole name. Folded lines join with one
// space, encoded words decode to the single-byte text shown, an unknown charset stays as written,
// and reading stops at the first blank line.
TEST(MailHeaders, SenderAndSubject) {
  const struct {
    const char* headers;
    const char* sender;
    const char* subject;
  } cases[] = {
      {"From: Anna Smith <anna@example.org>\r\nSubject: Lunch on Friday\r\n", "Anna Smith",
       "Lunch on Friday"},
      {"from: bob@example.org\r\nSUBJECT:   Spaced out  \r\n", "", "Spaced out"},
      {"From: \"Smith, Anna\" <anna@example.org>\r\nSubject: Hi\r\n", "Smith, Anna", "Hi"},
      {"From: <only@example.org>\r\n", "", ""},
      {"X-Subject: not this\r\nSubject: this one\r\nReceived: from x\r\nFrom: Zed <z@x>\r\n", "Zed",
       "this one"},
      {"Subject: folded\r\n  over two lines\r\n", "", "folded over two lines"},
      {"Subject: =?UTF-8?B?R3LDvMOfZSBhdXMgTcO8bmNoZW4=?=\r\n", "",
       "Gr\xfc\xdf"
       "e aus M\xfcnchen"},
      {"Subject: =?iso-8859-1?Q?Caf=E9_au_lait?= =?UTF-8?Q?_=E2=82=AC5?=\r\n", "",
       "Caf\xe9 au lait \x80"
       "5"},
      {"From: =?UTF-8?Q?Jos=C3=A9_P=C3=A9rez?= <jose@example.org>\r\nSubject: =?bogus?Q?x?=\r\n",
       "Jos\xe9 P\xe9rez", "=?bogus?Q?x?="},
      {"Subject: before\r\n\r\nSubject: in the body\r\n", "", "before"},
  };
  for (const auto& c : cases) {
    const organizer::MailHeaders h = organizer::readMailHeaders(c.headers);
    EXPECT_EQ(h.sender, c.sender) << c.headers;
    EXPECT_EQ(h.subject, c.subject) << c.headers;
  }
}

TEST(MailAnnouncements, NewLinesFollowThePreviousListAndTheSubjectLength) {
  MailAnnouncements mail;
  // Uses the form fileText writes: the lines, then one more CR LF.
  mail.previousList = "you received an email from ANNA titled: Lunch, \r\n\r\n";
  mail.ReadEmail("Anna", "Lunch");      // announced before, in other letter case
  mail.ReadEmail("", "Hey");            // too short to announce
  mail.ReadEmail("Bob", "The report");  // new
  mail.ReadEmail("", "Invoice 42");     // new, no sender
  // announcementLines lists every mail. spokenText leaves out Lunch, which is already in
  // previousList despite the different case, and Hey, which is too short. It then adds a greeting
  // in front and turns each CR LF into one space.
  EXPECT_EQ(mail.announcementLines,
            "You received an email from Anna titled: Lunch, \r\n"
            "You received an email titled: Hey, \r\n"
            "You received an email from Bob titled: The report, \r\n"
            "You received an email titled: Invoice 42, \r\n");
  EXPECT_EQ(mail.fileText(), mail.announcementLines + "\r\n");
  EXPECT_EQ(mail.spokenText(),
            "New email has arrived. You received an email from Bob titled: The report,  "
            "You received an email titled: Invoice 42,  ");
  // With nothing announced there is nothing to speak, not even the greeting.
  EXPECT_EQ(MailAnnouncements{}.spokenText(), "");
}

TEST(Pop3Fuzz, TheCorpusReplays) {
  size_t replayed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(VEL_SOURCE_DIR "/tests/fuzz/corpus/pop3")) {
    const std::string bytes = testing_support::readFile(entry.path());
    runPop3FuzzInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    ++replayed;
  }
  // Fails on an empty corpus folder, so a wrong path cannot pass without replaying anything.
  EXPECT_GT(replayed, 0u);
}

}  // namespace
