// A fresh application for settings tests: a temporary configuration folder and program folder,
// the recording UI, and simple stand-ins for the mail check, the speech control and the secret store.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Encoding.h"
#include "base/Files.h"
#include "core/App.h"
#include "platform/keyring/SecretStore.h"
#include "tests/support/RecordingUi.h"
#include "tests/support/ScopedConfigHome.h"
#include "tests/support/TempDir.h"

namespace settings_test {

// Records each enable and unload request in order, so a test can check which the settings code
// asked for.
class MailRecorder : public core::MailCheck {
 public:
  void enableCheck() override { calls.push_back("enable"); }
  void unloadCheck() override { calls.push_back("unload"); }
  std::vector<std::string> calls;
};

class SpeechRecorder : public core::SpeechControl {
 public:
  // Keeps every property and value pair set, in order.
  void SetStringProperty(int property, const std::string& value) override {
    sets.emplace_back(property, value);
  }
  // Only `core::CSPEngine` is answered, with `engine`; every other property reads as empty.
  std::string GetStringProperty(int property) override {
    return property == core::CSPEngine ? engine : std::string();
  }
  std::vector<std::pair<int, std::string>> sets;
  std::string engine = "eSpeak NG";
};

// A secret store in memory that can be made unreachable.
class MemorySecrets : public keyring::SecretStore {
 public:
  // `value` is changed only on `Ok`. An unreachable store answers `Unavailable` before looking the
  // name up.
  keyring::SecretStatus read(const std::string& name, std::string& value) override {
    if (!reachable) return keyring::SecretStatus::Unavailable;
    auto found = secrets.find(name);
    if (found == secrets.end()) return keyring::SecretStatus::NotFound;
    value = found->second;
    return keyring::SecretStatus::Ok;
  }
  // Writing an empty value removes the entry, so a later read gives `NotFound`. While unreachable,
  // nothing is changed.
  keyring::SecretStatus write(const std::string& name, const std::string& value) override {
    if (!reachable) return keyring::SecretStatus::Unavailable;
    if (value.empty())
      secrets.erase(name);
    else
      secrets[name] = value;
    return keyring::SecretStatus::Ok;
  }
  std::map<std::string, std::string> secrets;
  bool reachable = true;
};

class SettingsTest : public ::testing::Test {
 protected:
  SettingsTest()
      : ui(std::make_shared<testing_support::RecordingUi>()),
        mail(std::make_shared<MailRecorder>()),
        speech(std::make_shared<SpeechRecorder>()),
        secrets(std::make_shared<MemorySecrets>()),
        app(ui) {
    // The program folder is kept in cp1252 with a trailing "/", as the application expects.
    app.shared.VelDir = vel::utf8ToCp1252(program.path().string()) + "/";
    app.services.mailCheck = mail;
    app.services.speech = speech;
    // A zero settle time lets settings changes take effect without waiting.
    app.services.settingsSettleTime = std::chrono::milliseconds(0);
    app.passwords.setStore(secrets);
  }

  // The INI file sits in the folder that `config` points the configuration home at.
  std::filesystem::path iniPath() const { return config.velFolder() / "VelAsst.ini"; }
  void writeIni(const std::string& text) const {
    // The folder is made first, since a fresh configuration home need not have it yet.
    std::filesystem::create_directories(config.velFolder());
    vel::writeFileAtomic(iniPath(), text);
  }
  std::string readIni() const { return vel::readWholeFile(iniPath()); }

  // Members start in declaration order, so `config` and `program` exist before `app` is built, and
  // `app` is destroyed first.
  testing_support::ScopedConfigHome config;
  testing_support::TempDir program;
  std::shared_ptr<testing_support::RecordingUi> ui;
  std::shared_ptr<MailRecorder> mail;
  std::shared_ptr<SpeechRecorder> speech;
  std::shared_ptr<MemorySecrets> secrets;
  core::App app;
};

}  // namespace settings_test
