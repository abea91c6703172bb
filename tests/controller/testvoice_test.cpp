// The options dialog's voice list and "Test Voice" with the program's own voice on a private sound
// server, recorded: while a voice is being chosen (the hourglass shows, from the click that chose
// it) "Test Voice" does nothing; afterwards it is heard in the voice chosen. A voice tried in the
// list and left with Cancel stays in effect: the next reply is heard in it.
#include <gtest/gtest.h>

#include <QItemSelectionModel>
#include <QListView>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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

// The program's host of the dialog, counting what the dialog says through the voice.
class CountingHost : public setup::UiOptionsHost {
 public:
  using UiOptionsHost::UiOptionsHost;
  void SpeakVel(const std::string& text) override {
    said.push_back(text);
    UiOptionsHost::SpeakVel(text);
  }
  std::vector<std::string> said;
};

// The assistant's voice on the sound server and its options dialog on the Speech page.
class VoiceOptions : public ::testing::Test {
 protected:
  // Starts the sound server and the voice; false (with the test skipped or failed) when it cannot.
  bool startVoice() {
    [&] { VEL_START_SOUND_SERVER(server); }();
    if (!server.running()) return false;
    here.enter(program.path());
    ui->attach(app);
    app.shared.VelDir = vel::utf8ToCp1252(program.path().string()) + "/";
    app.shared.SkinsFolder = app.shared.VelDir + "skins/";
    app.shared.CharactersFolder = app.shared.VelDir + "characters/";
    app.options.MSVoice = true;
    tts = std::make_unique<speech::TextToSpeech>();
    voice = std::make_shared<controller::SpeechOutput>(app, *tts);
    QObject::connect(tts.get(), &speech::TextToSpeech::HasEvent, voice.get(),
                     &controller::SpeechOutput::HasEvent);
    app.services.voice = voice;
    voice->LoadSynthesis();
    return true;
  }

  // The dialog as the program opens it, filled, on its Speech page.
  std::unique_ptr<frmOptions1> openOptions() {
    host = std::make_shared<CountingHost>(app, tts.get());
    auto options = std::make_unique<frmOptions1>(app, host);
    options->show();
    options->Form_Activate();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !options->voiceListPending() && !setup::hourglassShown(); }, 30000));
    options->tbsOptions->setCurrentIndex(4);
    options->Timer1_Timer();
    return options;
  }

  // Clicks the list's row as a user does.
  static void clickVoice(frmOptions1& options, int row) {
    const QModelIndex item = options.List1->model()->index(row, 0);
    options.List1->scrollTo(item);
    QTest::mouseClick(options.List1->viewport(), Qt::LeftButton, {},
                      options.List1->visualRect(item).center());
  }

  static std::string engineOf(frmOptions1& options, int row) {
    return setup::voiceEngineName(gui::fromQString(options.List1->model()->index(row, 0).data().toString()));
  }

  // What is heard while the voice says the text, and the engine that said it.
  struct Heard {
    std::vector<int16_t> samples;
    std::string engine;
  };
  // Waits until the voice has begun and ended speaking, recording the sink meanwhile; `start`
  // makes it speak.
  Heard hear(const std::function<void()>& start) {
    Heard heard;
    auto recording = server.record();
    EXPECT_TRUE(recording);
    if (!recording) return heard;
    start();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          if (heard.engine.empty() && voice->isSpeaking())
            heard.engine = tts->GetStringProperty(speech::CSPEngine);
          return !heard.engine.empty() && !voice->isSpeaking();
        },
        30000))
        << "nothing was spoken";
    heard.samples = recording->stop();
    return heard;
  }

  testing_support::PulseAudioServer server;
  testing_support::ScopedConfigHome config;
  testing_support::TempDir program;
  testing_support::ScopedCurrentFolder here;
  std::shared_ptr<gui::QtUi> ui = std::make_shared<gui::QtUi>(gui::WindowDirectory{});
  core::App app{ui, "Brivo Vel Assistant"};
  // Made once the sound server runs, so that the voice plays to it.
  std::unique_ptr<speech::TextToSpeech> tts;
  std::shared_ptr<controller::SpeechOutput> voice;
  std::shared_ptr<CountingHost> host;
};

// When "Test Voice" is clicked: at once after the click on the voice (before its choice has begun)
// or while the choice waits on the engine. Either way the hourglass shows and the click does
// nothing; once it is gone "Test Voice" speaks, in the voice chosen.
TEST_F(VoiceOptions, TestVoiceDoesNothingWhileTheHourglassShowsAndAfterwardsSpeaksInTheChosenVoice) {
  if (!startVoice()) return;
  auto options = openOptions();
  ASSERT_TRUE(options->Command6->isEnabled());
  const int voices = options->List1->model()->rowCount();
  ASSERT_GE(voices, 3) << "too few voices to choose from";
  int row = options->List1->currentIndex().row();

  enum class ClickedWhile { ChoiceQueued, ChoiceWaiting };
  for (const ClickedWhile when : {ClickedWhile::ChoiceQueued, ClickedWhile::ChoiceWaiting}) {
    SCOPED_TRACE(when == ClickedWhile::ChoiceQueued ? "clicked before the choice begins"
                                                    : "clicked while the choice waits");
    row = (row + 1) % voices;
    const std::string chosen = engineOf(*options, row);
    ASSERT_NE(tts->GetStringProperty(speech::CSPEngine), chosen);
    clickVoice(*options, row);
    ASSERT_TRUE(options->List1->selectionModel()->isRowSelected(row, QModelIndex()));
    EXPECT_TRUE(setup::hourglassShown()) << "no hourglass from the moment the voice was chosen";
    // The choice waits inside the event loop: a timer there clicks once it is waiting.
    QTimer clicker;
    bool clicked = false;
    QObject::connect(&clicker, &QTimer::timeout, [&] {
      if (!setup::hourglassShown() || tts->GetStringProperty(speech::CSPEngine) == chosen) return;
      clicker.stop();
      clicked = true;
      QTest::mouseClick(options->Command6, Qt::LeftButton);
    });
    if (when == ClickedWhile::ChoiceQueued) {
      QTest::mouseClick(options->Command6, Qt::LeftButton);
      clicked = true;
    } else {
      clicker.start(10);
    }
    ASSERT_TRUE(QTest::qWaitFor([] { return !setup::hourglassShown(); }, 20000));
    EXPECT_TRUE(clicked) << "the choice never waited";
    EXPECT_EQ(tts->GetStringProperty(speech::CSPEngine), chosen);
    // Nothing was said for the click, during the choice or after it.
    EXPECT_TRUE(host->said.empty()) << host->said.front();
    EXPECT_FALSE(voice->isSpeaking());

    const Heard heard = hear([&] { QTest::mouseClick(options->Command6, Qt::LeftButton); });
    EXPECT_GT(testing_support::loudSamples(heard.samples), 1000u) << "the test was not heard";
    EXPECT_EQ(heard.engine, chosen);
    EXPECT_EQ(host->said, std::vector<std::string>{"Hello! This is a test."});
    host->said.clear();
  }
}

// A voice tried in the list, then Cancel: the voice tried stays in effect, and a reply is heard as
// that voice says it (as long as when it was tried, within the recording's slack), not as the voice
// in effect before says it.
TEST_F(VoiceOptions, CancelAfterTryingAVoiceLeavesItInEffect) {
  if (!startVoice()) return;
  const std::string reply = "The Eiffel Tower is in Paris. It was finished in eighteen eighty-nine.";
  const std::string before = tts->GetStringProperty(speech::CSPEngine);
  const size_t inTheVoiceBefore = testing_support::loudSamples(hear([&] { voice->SpeakVel(reply); }).samples);
  ASSERT_GT(inTheVoiceBefore, 1000u);

  auto options = openOptions();
  const int voices = options->List1->model()->rowCount();
  ASSERT_GE(voices, 3) << "too few voices to choose from";
  const int current = options->List1->currentIndex().row();
  ASSERT_EQ(engineOf(*options, current), before);
  // A voice that says the reply audibly otherwise: of another length by a tenth at least.
  int tried = -1;
  size_t inTheVoiceTried = 0;
  for (int step = 1; step < voices && tried < 0; ++step) {
    const int row = (current + step) % voices;
    clickVoice(*options, row);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          return !setup::hourglassShown() &&
                 tts->GetStringProperty(speech::CSPEngine) == engineOf(*options, row);
        },
        20000));
    inTheVoiceTried = testing_support::loudSamples(hear([&] { voice->SpeakVel(reply); }).samples);
    const double ratio = double(inTheVoiceTried) / double(inTheVoiceBefore);
    if (ratio < 0.9 || ratio > 1.1) tried = row;
  }
  ASSERT_GE(tried, 0) << "no voice says the reply otherwise";
  const std::string triedEngine = engineOf(*options, tried);

  QTest::mouseClick(options->cmdCancel, Qt::LeftButton);
  EXPECT_FALSE(options->isVisible());
  EXPECT_EQ(tts->GetStringProperty(speech::CSPEngine), triedEngine);
  const Heard heard = hear([&] { voice->SpeakVel(reply); });
  EXPECT_EQ(heard.engine, triedEngine);
  const size_t loud = testing_support::loudSamples(heard.samples);
  EXPECT_NEAR(double(loud), double(inTheVoiceTried), 0.05 * double(inTheVoiceTried))
      << "heard as the voice in effect before says it (" << inTheVoiceBefore << " loud samples)? ";
}

}  // namespace
