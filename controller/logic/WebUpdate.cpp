// The web plug-in update.
#include "controller/logic/WebUpdate.h"

#include <QLoggingCategory>
#include <QStringList>
#include <QUrlQuery>

#include "base/Encoding.h"
#include "base/ErrorTrap.h"
#include "base/Files.h"
#include "base/Paths.h"
#include "base/Text.h"
#include "core/App.h"
#include "core/SettingsFiles.h"
#include "platform/signing/Ed25519.h"
#include "platform/win/ConfigFolder.h"
#include "platform/win/modRegistry.h"
#include "script/ScriptControl.h"

Q_LOGGING_CATEGORY(lcWebUpdate, "vel.controller.update")

namespace controller {
namespace {

std::string normalisedAnswer(const std::string& answer) {
  return vel::toUpper(vel::trim(answer));
}

// The value of a query item, every character but the unreserved ones percent-encoded, so that
// a user name with "&", "=", "+" or blanks stays one value.
QString queryValue(const std::string& text) {
  return QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(vel::cp1252ToUtf8(text))));
}

}  // namespace

WebUpdate::WebUpdate(core::App& app, WebFetcher& fetcher, std::string versionDigits, QObject* parent)
    : QObject(parent), m_app(app), m_fetcher(fetcher), m_version(std::move(versionDigits)) {}

std::string WebUpdate::versionDigits(const QString& version) {
  QStringList parts = version.split('.');
  while (parts.size() < 3) parts.append("0");
  std::string digits;
  for (int i = 0; i < 3; ++i) digits += std::to_string(parts[i].trimmed().toInt());
  return digits;
}

// While the plug-in is off the count stands still. A check runs at the second tick of each
// cycle of 480, unless the previous one has not ended yet.
void WebUpdate::InternetCheck_Timer() {
  if (!m_app.options.myWebVelEnabled) return;
  if (++WebCheckTicks == kTicksPerCycle) {
    WebCheckTicks = 0;
    return;
  }
  if (WebCheckTicks != kCheckTick || m_running) return;
  startCheck();
}

QUrl WebUpdate::onServer(const QUrl& server, const char* path, bool checkOrder) const {
  QUrl url = server;
  QString prefix = server.path();
  while (prefix.endsWith('/')) prefix.chop(1);
  url.setPath(prefix + QLatin1String(path));
  QUrlQuery query;
  const QString user = queryValue(m_app.options.myWebVelUser);
  const QString version = QString::fromStdString(m_version);
  if (checkOrder) {
    query.addQueryItem("HID", user);
    query.addQueryItem("VER", version);
  } else {
    query.addQueryItem("VER", version);
    query.addQueryItem("HID", user);
  }
  url.setQuery(query);
  return url;
}

QUrl WebUpdate::checkUrl(const QUrl& server) const {
  return onServer(server, "/mywebvel/checkdate.vel", true);
}
QUrl WebUpdate::downloadUrl(const QUrl& server) const {
  return onServer(server, "/mywebvel/mywebvel.bvp", false);
}
QUrl WebUpdate::signatureUrl(const QUrl& server) const {
  return onServer(server, "/mywebvel/mywebvel.bvp.sig", false);
}
QUrl WebUpdate::newsUrl(const QUrl& server) const {
  return onServer(server, "/assistant/news.html", false);
}

// Without a server address or a public key to check the plug-in with there is nothing to do.
void WebUpdate::startCheck() {
  const std::string address =
      vel::trim(modRegistry::GetRegSetting(core::kRegistryApplication, "Config", kUpdateServerValue));
  if (address.empty()) return;
  std::optional<std::string> key;
  vel::skipFailure([&] { key = vel::tryReadWholeFile(win::configFolderPath() / kPluginKeyFile); });
  if (!key) {
    qCInfo(lcWebUpdate, "no plug-in update: the public key %s is missing", kPluginKeyFile);
    return;
  }
  m_server = QUrl(QString::fromStdString(address), QUrl::StrictMode);
  if (!m_server.isValid() || m_server.scheme() != QLatin1String("https") || m_server.host().isEmpty()) {
    fail("the update server's address is no HTTPS address");
    return;
  }
  m_publicKey = std::move(*key);
  m_running = true;
  m_fetcher.get(checkUrl(m_server), [this](FetchResult answer) { onCheck(answer); });
}

void WebUpdate::onCheck(const FetchResult& answer) {
  if (!answer.ok) return fail("the check failed: " + answer.error);
  m_answer = normalisedAnswer(answer.body);
  std::string last;
  vel::skipFailure(
      [&] { last = modRegistry::GetRegSetting(kWebUpdateApplication, kWebUpdateSection, kLastUpdateValue); });
  if (m_answer == normalisedAnswer(last)) return end();
  m_fetcher.get(downloadUrl(m_server), [this](FetchResult plugin) { onDownload(plugin); });
}

void WebUpdate::onDownload(const FetchResult& plugin) {
  if (!plugin.ok) return fail("the download failed: " + plugin.error);
  if (!vel::containsNoCase(plugin.body, kPluginMarker)) return fail("the download is no plug-in");
  m_fetcher.get(signatureUrl(m_server),
                [this, text = plugin.body](FetchResult signature) { onSignature(text, signature); });
}

// Only a plug-in whose signature checks out against the user's key is stored and run.
void WebUpdate::onSignature(const std::string& plugin, const FetchResult& signature) {
  if (!signature.ok)
    return fail("the plug-in came without its signature (" + signature.error + "); it is discarded");
  const signing::Verdict verdict = signing::verifyEd25519(m_publicKey, plugin, signature.body);
  if (!verdict.valid)
    return fail("the plug-in's signature is not valid (" + verdict.reason + "); it is discarded");
  if (!store(plugin)) return;
  qCInfo(lcWebUpdate, "a new plug-in was installed");
  install();
  end();
}

// The file is replaced atomically before the answer is kept, so a failure between the two only
// makes the next check download again.
bool WebUpdate::store(const std::string& plugin) {
  try {
    vel::writeFileAtomic(
        vel::resolveCaseBlind(m_app.shared.VelDir.empty() ? "." : m_app.shared.VelDir, kPluginFile),
        plugin + "\r\n");
    modRegistry::SaveRegSetting(kWebUpdateApplication, kWebUpdateSection, kLastUpdateValue, m_answer);
  } catch (const std::exception& e) {
    fail(std::string("the plug-in cannot be stored: ") + e.what());
    return false;
  }
  return true;
}

// Lets the plug-in install itself for the user's account, then opens the news page when it
// asks for it. A failure here is logged (never with the password) and stops nothing.
void WebUpdate::install() {
  std::string text;
  vel::skipFailure([&] {
    text = vel::readWholeFile(
        vel::resolveCaseBlind(m_app.shared.VelDir.empty() ? "." : m_app.shared.VelDir, kPluginFile));
  });
  const core::Options& options = m_app.options;
  vel::skipFailure([&] {
    auto& host = m_app.VelScript();
    host.Error().Clear();
    std::vector<script::Value> args = {script::Value::string(options.myWebVelUser),
                                       script::Value::string(options.myWebVelPass)};
    if (host.setLanguage(options.ScriptLanguage) && host.AddCode(vel::trim(text))) host.Run("Install", args);
    if (host.Error().Number != 0) {
      std::string description = host.Error().Description;
      if (!options.myWebVelPass.empty())
        description = vel::replaceAll(description, options.myWebVelPass, "********");
      qCWarning(lcWebUpdate, "the plug-in's Install failed: error %ld %s",
                static_cast<long>(host.Error().Number), description.c_str());
    }
  });
  if (!vel::containsNoCase(text, kNewsRequest)) return;
  vel::skipFailure(
      [&] { m_app.skills().RunProgram(newsUrl(m_server).toString(QUrl::FullyEncoded).toStdString()); });
}

void WebUpdate::fail(const std::string& why) {
  qCWarning(lcWebUpdate, "plug-in update: %s; the old plug-in stays", why.c_str());
  WebCheckTicks = kRetryTick;
  end();
}

void WebUpdate::end() {
  m_running = false;
  m_publicKey.clear();
}

}  // namespace controller
