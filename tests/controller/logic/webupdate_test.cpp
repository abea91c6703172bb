/*
 * Tests the plug-in web update against a local HTTPS server and a key pair made for the test. Each
 * test puts a check answer, a plug-in and a signature on the server, moves the tick count to the
 * checking tick, and spins the Qt event loop until the update stops running. It then inspects the
 * stored plug-in, the last-answer registry value, what the script's Install left behind, the
 * server's request log and every logged line. The constructor sets the options, the old plug-in
 * and a last answer of "BUILD 6". SetUp then starts the server, points the update address at it
 * and writes the public key, so a test can re-point or remove either afterwards.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>

#include "base/Files.h"
#include "controller/logic/WebUpdate.h"
#include "platform/win/ConfigFolder.h"
#include "script/ScriptControl.h"
#include "tests/controller/logic/ControllerFixture.h"
#include "tests/support/CoreApplication.h"
#include "tests/support/HttpsServer.h"
#include "tests/support/SigningKey.h"

namespace {

using controller_test::ControllerTest;
using testing_support::HttpsServer;

// The plug-in in place before every test; each failing case expects to find it byte for byte
// unchanged.
const std::string kOldPlugin = "' myWebVel Internet Plugin, the old one\r\n";
// Handed to the plug-in's Install as the password; no logged line may ever contain it.
const std::string kPassword = "pw-secret-123";

// Every line logged while a test runs.
std::vector<std::string>& logged() {
  // Shared across tests because a Qt message handler is a plain function with no context to hold
  // its own list; the fixture clears it on construction.
  static std::vector<std::string> lines;
  return lines;
}
// Installed as the Qt message handler, so every logged message lands here as text, with its type
// and context dropped.
void recordLog(QtMsgType, const QMessageLogContext&, const QString& message) {
  logged().push_back(message.toStdString());
}

// The update against a local HTTPS server that the test starts, with a key pair made for the test.
class WebUpdateTest : public ControllerTest {
 protected:
  WebUpdateTest() {
    testing_support::coreApplication();
    logged().clear();
    // The previous handler is kept so the destructor can restore it; otherwise later tests would
    // keep logging into this vector.
    m_oldHandler = qInstallMessageHandler(recordLog);
    app.options.myWebVelEnabled = true;
    // The space, '&' and '+' in this name make the requests show percent-encoding: it becomes
    // Jo%20%26%20Ann%2B1.
    app.options.myWebVelUser = "Jo & Ann+1";
    app.options.myWebVelPass = kPassword;
    folder.write(controller::kPluginFile, kOldPlugin);
    // An answer equal to this after trimming and ignoring case counts as unchanged, so " Build 6
    // " downloads nothing.
    modRegistry::SaveRegSetting(controller::kWebUpdateApplication, "myWebVel", "LastUpdate", "BUILD 6");
  }
  ~WebUpdateTest() override { qInstallMessageHandler(m_oldHandler); }

  // A failed ASSERT here stops the test before its body runs, which the constructor could not do.
  void SetUp() override {
    ASSERT_TRUE(key.ok()) << key.error();
    ASSERT_TRUE(server.start()) << server.error();
    // Makes this process accept the test server's certificate; the second server in the failure
    // cases is never trusted this way.
    server.trustInThisProcess();
    useServer(server.url().toString().toStdString());
    // The public key that every downloaded plug-in's signature is checked against; removing it
    // stops any update.
    vel::writeFileAtomic(win::configFolder() / controller::kPluginKeyFile, key.publicKeyPem());
  }

  // Writes the update address into the registry setting the update reads; an empty string means
  // there is no address.
  void useServer(const std::string& address) {
    modRegistry::SaveRegSetting(core::kRegistryApplication, "Config", controller::kUpdateServerValue,
                                address);
  }
  // The server offers a plug-in with the check answer and a signature.
  void offer(const std::string& answer, const std::string& plugin, const std::string& signature) {
    server.serve("/mywebvel/checkdate.vel", {200, QByteArray::fromStdString(answer)});
    server.serve("/mywebvel/mywebvel.bvp", {200, QByteArray::fromStdString(plugin)});
    server.serve("/mywebvel/mywebvel.bvp.sig", {200, QByteArray::fromStdString(signature)});
  }
  // Brings the count to the checking tick and waits for the check to end.
  void check(controller::WebUpdate& update) {
    // One below kCheckTick, so the single timer call that follows lands on the checking tick and
    // starts a check.
    update.WebCheckTicks = controller::kCheckTick - 1;
    update.InternetCheck_Timer();
    const QDeadlineTimer deadline(20000);
    // Each round waits at most 50 ms for events, so running() and the 20-second deadline are
    // tested again often.
    while (update.running() && !deadline.hasExpired())
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // On failure this returns only from check(); the caller's own expectations still run.
    ASSERT_FALSE(update.running());
  }
  std::string plugin() const { return folder.read(controller::kPluginFile); }
  std::string lastUpdate() const {
    return modRegistry::GetRegSetting(controller::kWebUpdateApplication, "myWebVel", "LastUpdate");
  }
  // Reads the global that the new plug-in's Install fills; it stays empty while Install never ran.
  std::string installedFor() { return app.VelScript().Eval("installedFor").toString(); }
  bool passwordLogged() const {
    for (const auto& line : logged())
      if (line.find(kPassword) != std::string::npos) return true;
    return false;
  }

  testing_support::SigningKey key;
  HttpsServer server;
  net::HttpsFetcher fetcher;
  // Built with "5056", the form versionDigits gives for "5.0.56"; it appears as VER in every
  // query. fetcher is declared first, so it already exists when update is built.
  controller::WebUpdate update{app, fetcher, "5056"};

 private:
  QtMessageHandler m_oldHandler = nullptr;
};

// Install stores user "/" pass in installedFor. The 'VelCommand=Open Web Page line is what the
// page-opening test lacks, and without it no page opens.
const std::string kNewPlugin =
    "' myWebVel Internet Plugin\r\n"
    "'VelCommand=Open Web Page\r\n"
    "Dim installedFor\r\n"
    "Function Install(user, pass)\r\n"
    "  installedFor = user & \"/\" & pass\r\n"
    "End Function\r\n";

TEST_F(WebUpdateTest, ASignedPluginIsStoredInstalledAndOpensTheNewsPage) {
  // The answer "  build 7 " is stored trimmed and upper-cased as "BUILD 7". The stored file gains
  // a trailing CRLF.
  offer("  build 7 ", kNewPlugin, key.signBase64(kNewPlugin));
  check(update);
  EXPECT_EQ(plugin(), kNewPlugin + "\r\n");
  EXPECT_EQ(lastUpdate(), "BUILD 7");
  EXPECT_EQ(installedFor(), "Jo & Ann+1/" + kPassword);
  // The downloads and the news page put VER before HID, while the check request puts HID first.
  const std::string query = "VER=5056&HID=Jo%20%26%20Ann%2B1";
  EXPECT_EQ(
      server.requests(),
      (std::vector<std::string>{"/mywebvel/checkdate.vel?HID=Jo%20%26%20Ann%2B1&VER=5056",
                                "/mywebvel/mywebvel.bvp?" + query, "/mywebvel/mywebvel.bvp.sig?" + query}));
  EXPECT_EQ(skills->calls, std::vector<std::string>{"RunProgram " + server.url().toString().toStdString() +
                                                    "/assistant/news.html?" + query});
  // After a good update the count stays at the checking tick, so the next check is a full cycle of
  // 480 ticks away.
  EXPECT_EQ(update.WebCheckTicks, controller::kCheckTick);
  EXPECT_FALSE(passwordLogged());
}

TEST_F(WebUpdateTest, AnUnchangedAnswerDownloadsNothing) {
  offer(" Build 6  ", kNewPlugin, key.signBase64(kNewPlugin));
  check(update);
  // Only the check request reaches the server: the plug-in and its signature are never fetched.
  EXPECT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(plugin(), kOldPlugin);
}

TEST_F(WebUpdateTest, APluginWithoutTheNewsRequestOpensNoPage) {
  const std::string quiet = "' myWebVel Internet Plugin\r\nFunction Install(user, pass)\r\nEnd Function\r\n";
  // The signature may also come as its 64 raw bytes.
  offer("build 8", quiet, key.sign(quiet));
  check(update);
  EXPECT_EQ(plugin(), quiet + "\r\n");
  EXPECT_TRUE(skills->calls.empty());
}

// A failing Install is logged without the password and stops nothing.
TEST_F(WebUpdateTest, AFailingInstallIsLoggedWithoutThePassword) {
  // Install raises an error whose text includes the password. The error is logged with the
  // password masked, and the news page still opens.
  const std::string failing =
      "' myWebVel Internet Plugin\r\n'VelCommand=Open Web Page\r\n"
      "Function Install(user, pass)\r\n  Err.Raise 5, \"plugin\", \"bad account \" & pass\r\nEnd Function\r\n";
  offer("build 9", failing, key.signBase64(failing));
  check(update);
  EXPECT_EQ(plugin(), failing + "\r\n");
  EXPECT_EQ(skills->calls.size(), 1u);
  EXPECT_FALSE(passwordLogged());
  EXPECT_TRUE(std::any_of(logged().begin(), logged().end(), [](const std::string& line) {
    return line.find("bad account ********") != std::string::npos;
  }));
}

// Whatever goes wrong, the old plug-in and the last answer stay, and the check comes again
// fifteen minutes later.
TEST_F(WebUpdateTest, AnythingButAGoodSignatureLeavesTheOldPlugin) {
  // A second key pair: its signatures must fail against the installed public key.
  testing_support::SigningKey stranger;
  ASSERT_TRUE(stranger.ok());
  // Started but never trusted in this process, so fetches from it fail on the certificate.
  HttpsServer untrusted;
  ASSERT_TRUE(untrusted.start());
  const std::string marker = "myWebVel Internet Plugin";
  struct Case {
    const char* name;
    std::function<void()> arrange;
    // 3 means check, plug-in and signature were all fetched. 2 means the signature was skipped
    // because the download was no plug-in. 1 means the check itself failed. 0 means no request
    // arrived at all.
    int requests;  // how many requests the server saw
  };
  const Case cases[] = {
      {"bad signature", [&] { offer("build 7", kNewPlugin, key.signBase64(kNewPlugin + " ")); }, 3},
      {"another key's signature", [&] { offer("build 7", kNewPlugin, stranger.signBase64(kNewPlugin)); }, 3},
      {"missing signature",
       [&] {
         offer("build 7", kNewPlugin, "");
         // Drops the signature path from the server, yet the signature is still requested, for
         // three requests in all.
         server.remove("/mywebvel/mywebvel.bvp.sig");
       },
       3},
      {"garbled signature", [&] { offer("build 7", kNewPlugin, "not a signature"); }, 3},
      {"marker-only file", [&] { offer("build 7", marker, stranger.signBase64(marker)); }, 3},
      {"no plug-in",
       [&] { offer("build 7", "<html>Maintenance</html>", key.signBase64("<html>Maintenance</html>")); }, 2},
      {"server error",
       [&] {
         // A 500 on the check ends the update after that single request.
         server.serve("/mywebvel/checkdate.vel", {500, "oops"});
       },
       1},
      {"plain HTTP address",
       [&] {
         offer("build 7", kNewPlugin, key.signBase64(kNewPlugin));
         // The same server under http: the update refuses the plain address before any request
         // reaches the server.
         QUrl plain = server.url();
         plain.setScheme("http");
         useServer(plain.toString().toStdString());
       },
       0},
      {"untrusted certificate",
       [&] {
         offer("build 7", kNewPlugin, key.signBase64(kNewPlugin));
         useServer(untrusted.url().toString().toStdString());
       },
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Two cases re-point the address, so each case starts again from the trusted server.
    useServer(server.url().toString().toStdString());
    // The request log keeps growing across cases, so only the difference counts.
    const size_t before = server.requests().size();
    c.arrange();
    check(update);
    EXPECT_EQ(server.requests().size() - before, static_cast<size_t>(c.requests));
    EXPECT_EQ(plugin(), kOldPlugin);
    EXPECT_EQ(lastUpdate(), "BUILD 6");
    EXPECT_EQ(installedFor(), "");
    // From kRetryTick the tick table gives 468, then 479 eleven ticks later, then 0 and 1. The
    // checking tick thus comes fifteen ticks, fifteen minutes, after a failure.
    EXPECT_EQ(update.WebCheckTicks, controller::kRetryTick);
  }
  EXPECT_TRUE(untrusted.requests().empty());
  EXPECT_FALSE(passwordLogged());
}

TEST_F(WebUpdateTest, AServerThatDoesNotAnswerTimesOut) {
  // A fetcher that gives up after 300 ms. The check path below is served with its third field set,
  // and the test expects the check to end on that timeout.
  net::HttpsFetcher impatient{{.timeout = std::chrono::milliseconds(300)}};
  controller::WebUpdate waiting{app, impatient, "5056"};
  server.serve("/mywebvel/checkdate.vel", {200, "", true});
  check(waiting);
  EXPECT_EQ(waiting.WebCheckTicks, controller::kRetryTick);
  EXPECT_EQ(plugin(), kOldPlugin);
}

// Two checks: the first with no address, the second with the address back but the public key
// removed. Neither sends a request.
TEST_F(WebUpdateTest, NoAddressOrNoKeyMeansNoUpdate) {
  offer("build 7", kNewPlugin, key.signBase64(kNewPlugin));
  useServer("");
  check(update);
  std::filesystem::remove(win::configFolder() / controller::kPluginKeyFile);
  useServer(server.url().toString().toStdString());
  check(update);
  EXPECT_TRUE(server.requests().empty());
  EXPECT_EQ(plugin(), kOldPlugin);
}

// One tick a minute: a check at the second tick of each cycle of 480, nothing while switched off.
TEST_F(WebUpdateTest, TheTickCountChecksTwoMinutesAfterStartAndEveryEightHours) {
  // With no address, any check the table reaches sends nothing.
  useServer("");
  struct Case {
    bool enabled;
    int16_t before, after;
  };
  // Switched off, the count never moves. Switched on, it rises by one and wraps from 479 to 0.
  const Case cases[] = {{false, 0, 0},
                        {false, 100, 100},
                        {true, 0, 1},
                        {true, 1, 2},
                        {true, 478, 479},
                        {true, 479, 0},
                        {true, controller::kRetryTick, 468}};
  for (const auto& c : cases) {
    app.options.myWebVelEnabled = c.enabled;
    update.WebCheckTicks = c.before;
    update.InternetCheck_Timer();
    EXPECT_EQ(update.WebCheckTicks, c.after) << c.before;
  }
}

// The parts are joined without padding, and a missing revision counts as 0, as "5.0" gives "500".
TEST(VersionDigits, JoinsMajorMinorAndRevision) {
  EXPECT_EQ(controller::WebUpdate::versionDigits("5.0.56"), "5056");
  EXPECT_EQ(controller::WebUpdate::versionDigits("5.0"), "500");
  EXPECT_EQ(controller::WebUpdate::versionDigits("4.12.3"), "4123");
}

}  // namespace
