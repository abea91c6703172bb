// The page reader against web servers on loopback, plain and over TLS.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTcpServer>

#include <optional>
#include <string>

#include "aimbot/utilities/modInfo.h"
#include "tests/support/CoreApplication.h"
#include "tests/support/HttpsServer.h"

namespace {

using testing_support::HttpsServer;

// Reads a page and waits for the answer.
std::string fetch(net::WebFetcher& fetcher, const std::string& url) {
  // The callback may run later from the event loop, so the loop is pumped until an answer arrives
  // or 20 seconds pass. If no answer comes, the test fails and "(no answer)" is returned, so the
  // comparison that follows also fails.
  std::optional<std::string> page;
  modInfo::FetchUrl(fetcher, url, [&page](std::string text) { page = std::move(text); });
  const QDeadlineTimer deadline(20000);
  while (!page && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  EXPECT_TRUE(page.has_value()) << url;
  return page.value_or("(no answer)");
}

// A short time-out and a small cap, so that the tests of both stay quick.
net::FetchRules quickRules() {
  // The rules start from the page reader's own, so only the time-out and the cap differ from real
  // use.
  net::FetchRules rules = modInfo::PageRules();
  rules.timeout = std::chrono::milliseconds(500);
  // A 1000-byte cap lets the 999-byte page through whole and cuts the 5000-byte page.
  rules.maxBody = 1000;
  return rules;
}

// Runs each test against a plain HTTP server and against an HTTPS one.
class FetchUrlTest : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    // An application object must exist before the server or the fetcher opens sockets.
    testing_support::coreApplication();
    const bool tls = GetParam();
    ASSERT_TRUE(tls ? server.start() : server.startPlain()) << server.error();
    // For TLS, the server's certificate is trusted for this process only, so the fetcher accepts
    // the connection.
    if (tls) server.trustInThisProcess();
  }
  std::string url(const std::string& path) const { return server.url().toString().toStdString() + path; }

  HttpsServer server;
  net::HttpsFetcher fetcher{quickRules()};
};

TEST_P(FetchUrlTest, AShortPageComesBackByteForByte) {
  // The CR LF and the bytes above 127 must come back unchanged: the body is returned as raw bytes
  // and is not recoded.
  const QByteArray page("<html>caf\xe9 \x93ok\x94\r\n</html>");
  server.serve("/short.html", {200, page});
  EXPECT_EQ(fetch(fetcher, url("/short.html")), page.toStdString());
}

TEST_P(FetchUrlTest, APageOfManyReadsComesBackWhole) {
  const QByteArray page(999, 'x');
  server.serve("/long.html", {200, page});
  EXPECT_EQ(fetch(fetcher, url("/long.html")), page.toStdString());
}

TEST_P(FetchUrlTest, ALargerPageIsCutAtTheCap) {
  // The body is 5000 bytes long; only its first 1000, all 'a', are returned.
  server.serve("/huge.html", {200, QByteArray(1000, 'a') + QByteArray(4000, 'b')});
  EXPECT_EQ(fetch(fetcher, url("/huge.html")), std::string(1000, 'a'));
}

TEST_P(FetchUrlTest, AMissingPageOrASilentServerGivesNothing) {
  // With the third field set, the server never answers. The fetch therefore ends on the 500 ms
  // time-out with an empty result, the same as for a path the server does not serve.
  server.serve("/silent.html", {200, "never", true});
  EXPECT_EQ(fetch(fetcher, url("/missing.html")), "");
  EXPECT_EQ(fetch(fetcher, url("/silent.html")), "");
}

TEST_P(FetchUrlTest, RedirectsAreFollowedOnlyToWebAddresses) {
  server.serve("/new.html", {200, "moved here"});
  // Both pages answer 302. The first points at a web page on the same server and is followed; the
  // second points at a file address and gives nothing.
  server.serve("/old.html", {302, "", false, server.url().toString().toUtf8() + "/new.html"});
  server.serve("/local.html", {302, "", false, "file:///etc/hostname"});
  EXPECT_EQ(fetch(fetcher, url("/old.html")), "moved here");
  EXPECT_EQ(fetch(fetcher, url("/local.html")), "");
}

INSTANTIATE_TEST_SUITE_P(PlainAndTls, FetchUrlTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& param) {
                           // Each instance gets a readable suffix instead of 0 and 1.
                           return param.param ? "Https" : "Http";
                         });

TEST(FetchUrl, AddressesThatAreNotWebAddressesGiveNothing) {
  testing_support::coreApplication();
  QTcpServer closed;
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
  // The port comes from a listener that is closed straight after, so a connection to it is
  // refused. That case must give an empty result, like the addresses that are not web addresses.
  const std::string closedPort = "http://127.0.0.1:" + std::to_string(closed.serverPort()) + "/";
  closed.close();
  net::HttpsFetcher fetcher{quickRules()};
  for (const std::string& address :
       {std::string("file:///etc/hostname"), std::string("ftp://127.0.0.1/x"), std::string("not an address"),
        std::string(""), std::string("http://"), closedPort})
    EXPECT_EQ(fetch(fetcher, address), "") << address;
}

TEST(FetchUrl, ThePageReaderTakesPlainWebAddresses) {
  testing_support::coreApplication();
  HttpsServer server;
  ASSERT_TRUE(server.startPlain()) << server.error();
  server.serve("/", {200, "home"});
  net::HttpsFetcher reader{modInfo::PageRules()};
  net::HttpsFetcher updateFetcher;
  EXPECT_EQ(fetch(reader, server.url().toString().toStdString() + "/"), "home");
  ASSERT_EQ(server.heads().size(), 1u);
  // The page reader's request carries exactly this User-Agent header line.
  EXPECT_NE(server.heads()[0].find("\r\nUser-Agent: vb wininet\r\n"), std::string::npos) << server.heads()[0];
  // A fetcher built with default rules gets nothing back from the plain http address that the page
  // reader reads.
  EXPECT_EQ(fetch(updateFetcher, server.url().toString().toStdString() + "/"), "");
}

}  // namespace
