// The web plug-in update: while the online plug-in is switched on, asks the update server two
// minutes after start and then every eight hours whether the plug-in has changed; a new plug-in
// is downloaded, its signature checked, stored in the program folder and installed for the
// user's web account.
#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <string>

#include "platform/net/WebFetch.h"

namespace core {
class App;
}

namespace controller {

using net::FetchResult;
using net::WebFetcher;

// Where the server's last answer to the check is kept (registry application, section, value).
inline constexpr const char* kWebUpdateApplication = "Brivo Vel Assistant 4.0";
inline constexpr const char* kWebUpdateSection = "myWebVel";
inline constexpr const char* kLastUpdateValue = "LastUpdate";
// The update server's address ("https://host[:port][/prefix]"), a value of the "Config" section of
// the program's registry settings. Empty by default: no address, no update.
inline constexpr const char* kUpdateServerValue = "myWebVelServer";
// The plug-in in the program folder, and the public key (PEM, Ed25519) in the configuration
// folder that its signature must check against. Without the key there is no update.
inline constexpr const char* kPluginFile = "mywebvel.bvp";
inline constexpr const char* kPluginKeyFile = "mywebvel.pub";
// Every plug-in holds the marker; one that holds the news request opens the news page.
inline constexpr const char* kPluginMarker = "myWebVel Internet Plugin";
inline constexpr const char* kNewsRequest = "'VelCommand=Open Web Page";
// Timer ticks (one a minute): the cycle, the tick that checks, and where a failure restarts the
// count so that the check comes again fifteen minutes later.
inline constexpr int16_t kTicksPerCycle = 480;
inline constexpr int16_t kCheckTick = 2;
inline constexpr int16_t kRetryTick = 467;

class WebUpdate : public QObject {
  Q_OBJECT
 public:
  // `versionDigits` is the program's version as the server knows it (see versionDigits()).
  WebUpdate(core::App& app, WebFetcher& fetcher, std::string versionDigits, QObject* parent = nullptr);

  // The handler of the update timer InternetCheck.
  void InternetCheck_Timer();

  // The major, minor and revision numbers of a version ("5.0.56") written one after the other
  // ("5056"); a missing revision counts as 0.
  static std::string versionDigits(const QString& version);

  // The three requests, on the server's address.
  QUrl checkUrl(const QUrl& server) const;
  QUrl downloadUrl(const QUrl& server) const;
  QUrl signatureUrl(const QUrl& server) const;
  QUrl newsUrl(const QUrl& server) const;

  int16_t WebCheckTicks = 0;
  bool running() const { return m_running; }

 private:
  void startCheck();
  void onCheck(const FetchResult& answer);
  void onDownload(const FetchResult& plugin);
  void onSignature(const std::string& plugin, const FetchResult& signature);
  bool store(const std::string& plugin);
  void install();
  void fail(const std::string& why);
  void end();
  QUrl onServer(const QUrl& server, const char* path, bool checkOrder) const;

  core::App& m_app;
  WebFetcher& m_fetcher;
  std::string m_version;
  bool m_running = false;
  // Of the check under way.
  QUrl m_server;
  std::string m_publicKey;
  std::string m_answer;
};

}  // namespace controller
