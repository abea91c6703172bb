// The hidden mail window as the settings switch it on and off.
#include <gtest/gtest.h>

#include <fstream>

#include "core/App.h"
#include "core/ReadWriteINI.h"
#include "organizer/forms/frmEmail.h"
#include "tests/support/RecordingUi.h"
#include "tests/support/ScopedConfigHome.h"

namespace {

// Each round rewrites the settings file and reloads it; a repeated TRUE keeps the window loaded,
// FALSE unloads it, and the mixed-case "True" counts as on.
TEST(FrmEmail, TheSettingsLoadAndUnloadTheHiddenMailWindow) {
  testing_support::ScopedConfigHome config;
  auto ui = std::make_shared<testing_support::RecordingUi>();
  core::App app(ui);
  app.services.settingsSettleTime = std::chrono::milliseconds(0);
  auto mail = std::make_shared<MailWindowCheck>(app, [](const std::string&) {});
  // The mail check is registered in the services so that loading the settings can reach it; its
  // callback ignores what it is given.
  app.services.mailCheck = mail;
  std::filesystem::create_directories(config.velFolder());
  const struct {
    const char* enabled;
    bool loaded;
  } cases[] = {{"TRUE", true}, {"TRUE", true}, {"FALSE", false}, {"True", true}};
  for (const auto& c : cases) {
    // Binary mode keeps the CRLF line ends exactly as written.
    std::ofstream(config.velFolder() / "VelAsst.ini", std::ios::binary)
        << "[Brivo Vel Assistant]\r\nPopEnabled=" << c.enabled << "\r\nPopPlainLogin=TRUE\r\n";
    ReadWriteINI::LoadOptions();
    ASSERT_EQ(mail->window() != nullptr, c.loaded) << c.enabled;
    EXPECT_TRUE(app.options.PopPlainLogin);
    if (!c.loaded) continue;
    // A loaded window stays hidden while its mail timer runs, every 60005 ms.
    EXPECT_FALSE(mail->window()->isVisible());
    EXPECT_EQ(mail->window()->objectName(), "frmEmail");
    EXPECT_TRUE(mail->window()->tmrCheckMail.isActive());
    EXPECT_EQ(mail->window()->tmrCheckMail.interval(), 60005);
  }
}

}  // namespace
