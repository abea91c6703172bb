// The options dialog's "Test Voice" with the program's own voice on a private sound server: clicked
// right after another voice is chosen, while the choice still waits on the engine, the test is
// heard once the voice has changed, in the voice chosen.
#include <gtest/gtest.h>

#include <QItemSelectionModel>
#include <QListView>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <memory>
#include <string>

#include "base/Encoding.h"
#include "controller/logic/SpeechOutput.h"
#include "core/App.h"
#include "gui/QtUi.h"
#include "gui/Text.h"
#include "platform/speech/TextToSpeech.h"
#include "setup/forms/ChoiceControls.h"
#include "setup/forms/UiOptionsHost.h"
#include "setup/forms/frmOptions1.h"
#include "setup/logic/ChoiceRules.h"
#include "tests/support/PulseAudioServer.h"
#include "tests/support/ScopedConfigHome.h"
#include "tests/support/ScopedCurrentFolder.h"
#include "tests/support/TempDir.h"

namespace {

// When the click comes: at once after the voice list's click, before the choice has begun, or
// while the choice waits on the engine (the hourglass shows).
enum class ClickedWhile { ChoiceQueued, ChoiceWaiting };

TEST(TestVoice, ClickedRightAfterChoosingAVoiceItIsHeardInThatVoice) {
  testing_support::PulseAudioServer server;
  VEL_START_SOUND_SERVER(server);
  testing_support::ScopedConfigHome config;
  testing_support::TempDir program;
  testing_support::ScopedCurrentFolder here;
  here.enter(program.path());
  auto ui = std::make_shared<gui::QtUi>(gui::WindowDirectory{});
  core::App app{ui, "Brivo Vel Assistant"};
  ui->attach(app);
  app.shared.VelDir = vel::utf8ToCp1252(program.path().string()) + "/";
  app.shared.SkinsFolder = app.shared.VelDir + "skins/";
  app.shared.CharactersFolder = app.shared.VelDir + "characters/";
  app.options.MSVoice = true;
  speech::TextToSpeech tts;
  auto voice = std::make_shared<controller::SpeechOutput>(app, tts);
  QObject::connect(&tts, &speech::TextToSpeech::HasEvent, voice.get(), &controller::SpeechOutput::HasEvent);
  app.services.voice = voice;
  voice->LoadSynthesis();

  frmOptions1 options(app, std::make_shared<setup::UiOptionsHost>(app, &tts));
  options.show();
  options.Form_Activate();
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return !options.voiceListPending() && !setup::hourglassShown(); }, 30000));
  options.tbsOptions->setCurrentIndex(4);
  options.Timer1_Timer();
  ASSERT_TRUE(options.Command6->isEnabled());
  QAbstractItemModel& voices = *options.List1->model();
  ASSERT_GE(voices.rowCount(), 3) << "too few voices to choose from";
  int row = options.List1->currentIndex().row();

  for (const ClickedWhile when : {ClickedWhile::ChoiceQueued, ClickedWhile::ChoiceWaiting}) {
    SCOPED_TRACE(when == ClickedWhile::ChoiceQueued ? "before the choice begins" : "while the choice waits");
    row = (row + 1) % voices.rowCount();
    const QModelIndex item = voices.index(row, 0);
    const std::string chosen = setup::voiceEngineName(gui::fromQString(item.data().toString()));
    ASSERT_NE(tts.GetStringProperty(speech::CSPEngine), chosen);
    options.List1->scrollTo(item);
    auto recording = server.record();
    ASSERT_TRUE(recording);
    QTest::mouseClick(options.List1->viewport(), Qt::LeftButton, {},
                      options.List1->visualRect(item).center());
    ASSERT_TRUE(options.List1->selectionModel()->isRowSelected(row, QModelIndex()));
    // The choice waits inside the event loop: a timer there clicks once the hourglass shows.
    QTimer clicker;
    bool clicked = false;
    QObject::connect(&clicker, &QTimer::timeout, [&] {
      if (!setup::hourglassShown()) return;
      clicker.stop();
      clicked = true;
      QTest::mouseClick(options.Command6, Qt::LeftButton);
    });
    if (when == ClickedWhile::ChoiceQueued) {
      QTest::mouseClick(options.Command6, Qt::LeftButton);
      clicked = true;
    } else {
      clicker.start(10);
    }
    // The engine in use when the voice begins to speak, and what the sink heard.
    std::string spokenIn;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          if (spokenIn.empty() && voice->isSpeaking()) spokenIn = tts.GetStringProperty(speech::CSPEngine);
          return !spokenIn.empty() && !voice->isSpeaking();
        },
        30000))
        << (clicked ? "the test was not spoken" : "the choice never waited");
    const auto samples = recording->stop();
    EXPECT_GT(testing_support::loudSamples(samples), 1000u) << "the test was not heard";
    EXPECT_EQ(spokenIn, chosen);
    EXPECT_EQ(tts.GetStringProperty(speech::CSPEngine), chosen);
    ASSERT_TRUE(QTest::qWaitFor([] { return !setup::hourglassShown(); }, 10000));
  }
}

}  // namespace
