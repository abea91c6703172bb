// The level meter's pixels in each meter mode, and the engine and speaker choice through its real
// widgets, over a fake recogniser and over the program's own recogniser with models on disk.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <fstream>

#include "base/WindowNames.h"
#include "charwin/forms/CharWinWindows.h"
#include "charwin/forms/SkinWidgets.h"
#include "charwin/forms/frmSpeaker.h"
#include "charwin/logic/LevelMeterBoxes.h"
#include "core/App.h"
#include "gui/QtUi.h"
#include "platform/speech/SpeechRecognizer.h"
#include "platform/win/modRegistry.h"
#include "tests/charwin/logic/FakeCharWindow.h"
#include "tests/support/RecordingUi.h"
#include "tests/support/ScopedConfigHome.h"
#include "tests/support/TempDir.h"
#include "tests/support/WhenModal.h"

namespace {

// A meter of 100 x 16 pixels, grabbed after one level at `share` of the peak.
QImage meterAt(int mode, double share) {
  charwin::LevelMeter meter;
  meter.resize(100, 16);
  meter.setColours(QColor(0, 0, 128), QColor(255, 255, 0));
  int32_t peak = 1000;
  meter.setBoxes(charwin::meterBoxes(long(1000 * share), peak, 100 * 15, 16 * 15, mode));
  return meter.grab().toImage();
}

TEST(LevelMeter, EachModeShowsItsShape) {
  const QColor background(0, 0, 128), bar(255, 255, 0);
  // Solid: the bar up to the level, the background after it.
  QImage solid = meterAt(1, 0.5);
  EXPECT_EQ(solid.pixelColor(10, 2), bar);
  EXPECT_EQ(solid.pixelColor(45, 14), bar);
  EXPECT_EQ(solid.pixelColor(60, 8), background);
  // Stepped wedge: low on the left, full height at the right end of a full bar.
  QImage stepped = meterAt(2, 1.0);
  EXPECT_EQ(stepped.pixelColor(5, 14), bar);
  EXPECT_EQ(stepped.pixelColor(5, 2), background);
  EXPECT_EQ(stepped.pixelColor(98, 2), bar);
  // Graded: full height, green at the start turning red towards the end.
  QImage graded = meterAt(3, 1.0);
  EXPECT_EQ(graded.pixelColor(1, 1), QColor(0, 255, 0));
  const QColor late = graded.pixelColor(97, 1);
  EXPECT_GT(late.red(), 230);
  EXPECT_LT(late.green(), 25);
  EXPECT_EQ(late.blue(), 0);
  // Graded wedge (the default mode and every unknown one): graded colours under the diagonal.
  for (int mode : {4, 0, 5}) {
    QImage wedge = meterAt(mode, 1.0);
    EXPECT_EQ(wedge.pixelColor(5, 2), background) << mode;
    EXPECT_EQ(wedge.pixelColor(2, 15), QColor(0, 255, 0)) << mode;
    EXPECT_GT(wedge.pixelColor(97, 2).red(), 230) << mode;
  }
  // Half the level on a wedge: nothing drawn beyond the bar.
  EXPECT_EQ(meterAt(4, 0.5).pixelColor(70, 15), background);
}

class SpeakerChoice : public ::testing::Test {
 protected:
  testing_support::ScopedConfigHome config;
  std::shared_ptr<testing_support::RecordingUi> ui = std::make_shared<testing_support::RecordingUi>();
  core::App app{ui};
  charwin_fakes::Log log;
  charwin_fakes::FakeRecogniser sr{log};

  static std::vector<std::string> items(const QListWidget* list) {
    std::vector<std::string> out;
    for (int i = 0; i < list->count(); ++i) out.push_back(list->item(i)->text().toStdString());
    return out;
  }
  static std::string stored(const char* value) {
    return modRegistry::GetRegSetting(core::kApplicationKey, "Config", value, "");
  }
};

TEST_F(SpeakerChoice, ChoosingAnEngineListsItsSpeakersAndOkStoresBoth) {
  frmSpeaker window(app, sr);
  EXPECT_EQ(window.windowTitle(), "Select Engine & Speaker");
  EXPECT_EQ(window.Label2->text(), "To change recognizer, select one from the list.");
  EXPECT_EQ(window.Label1->text(), "Who is the current speaker?");
  sr.speaker = "Ann";
  window.fill();
  EXPECT_EQ(items(window.List2), (std::vector<std::string>{"PocketSphinx en-us", "PocketSphinx fr"}));
  EXPECT_EQ(window.List2->currentItem()->text(), "PocketSphinx en-us");
  EXPECT_EQ(items(window.List1), (std::vector<std::string>{"default", "Ann", "ann"}));
  EXPECT_EQ(window.List1->currentRow(), 1);  // exact case
  EXPECT_TRUE(window.Timer1.isActive());
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  // A second engine within the five seconds keeps the one hourglass.
  window.List2->setCurrentRow(1);
  EXPECT_EQ(sr.engine, "PocketSphinx fr");
  EXPECT_TRUE(items(window.List1).empty());
  window.Timer1_Timer();
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_FALSE(window.Timer1.isActive());
  QTest::mouseClick(window.Command1, Qt::LeftButton);
  EXPECT_EQ(stored("SREngine"), "PocketSphinx fr");
  EXPECT_EQ(stored("Speaker"), "");
  EXPECT_EQ(window.result(), QDialog::Accepted);
}

TEST_F(SpeakerChoice, StoredChoiceIsPreselectedAndACaseOnlyMatchSelectsNothing) {
  modRegistry::SaveRegSetting(core::kApplicationKey, "Config", "SREngine", "PocketSphinx en-us");
  sr.engine = "PocketSphinx fr";
  sr.speaker = "ANN";
  frmSpeaker window(app, sr);
  window.fill();
  EXPECT_EQ(sr.engine, "PocketSphinx en-us");
  EXPECT_EQ(window.List1->count(), 3);
  EXPECT_EQ(window.List1->selectedItems().size(), 0);
  window.List1->setCurrentRow(2);
  window.Command1_Click();
  EXPECT_EQ(stored("Speaker"), "ann");
  EXPECT_EQ(stored("SREngine"), "PocketSphinx en-us");
}

TEST_F(SpeakerChoice, AFailingRecogniserIsToldAndNothingEnds) {
  sr.engines.push_back("Broken Engine");
  frmSpeaker window(app, sr);
  window.fill();
  window.List2->setCurrentRow(2);
  ASSERT_EQ(ui->boxes.size(), 1u);
  EXPECT_NE(ui->boxes[0].text.find("Broken Engine"), std::string::npos);
  EXPECT_TRUE(items(window.List1).empty());
  window.Timer1_Timer();
  // Closing another way stores nothing.
  window.reject();
  EXPECT_EQ(stored("SREngine"), "");
}

// "Select SR Engine..." as the options dialog opens it: the window of that name over the program's
// recogniser, with two engines on disk and the user's speaker profiles beside them.
class SpeakerChoiceOnDisk : public ::testing::Test {
 protected:
  SpeakerChoiceOnDisk() {
    for (const char* language : {"en-us", "fr"}) {
      models.write(std::string(language) + "/acoustic/mdef", "");
      models.write(std::string(language) + "/acoustic/means", "");
      models.write(std::string(language) + "/" + language + ".lm.bin", "");
      models.write(std::string(language) + "/cmudict.dict", "");
    }
    ::setenv("VEL_SPEECH_MODELS", models.path().c_str(), 1);
    for (const char* profile : {"en-us/ann.mllr", "en-us/bob.mllr", "fr/ann.mllr"}) {
      std::filesystem::create_directories((speakers / profile).parent_path());
      std::ofstream(speakers / profile) << "profile";
    }
    ui->attach(app);
  }
  ~SpeakerChoiceOnDisk() override {
    ui->unloadAll();
    ::unsetenv("VEL_SPEECH_MODELS");
  }
  static gui::WindowDirectory windows() {
    gui::WindowDirectory directory;
    addCharWinWindows(directory);
    return directory;
  }
  static std::string stored(const char* value) {
    return modRegistry::GetRegSetting(core::kApplicationKey, "Config", value, "");
  }
  static std::string selected(const QListWidget* list) {
    const auto items = list->selectedItems();
    return items.isEmpty() ? std::string("(none)") : items.front()->text().toStdString();
  }

  testing_support::ScopedConfigHome config;
  testing_support::TempDir models;
  std::filesystem::path speakers = config.velFolder() / "speakers";
  std::shared_ptr<gui::QtUi> ui = std::make_shared<gui::QtUi>(windows());
  core::App app{ui};
};

// The stored engine and speaker are shown chosen, and OK keeps them; another engine that has a
// profile of the same speaker keeps that speaker, one without it offers its default voice.
TEST_F(SpeakerChoiceOnDisk, TheStoredSpeakerIsPreselectedAndOkKeepsIt) {
  modRegistry::SaveRegSetting(core::kApplicationKey, "Config", "SREngine", "PocketSphinx en-us");
  modRegistry::SaveRegSetting(core::kApplicationKey, "Config", "Speaker", "bob");
  std::string engine, speaker;
  testing_support::whenModal<frmSpeaker>([&](frmSpeaker* window) {
    engine = selected(window->List2);
    speaker = selected(window->List1);
    window->Command1->click();
  });
  ui->showModal(vel::window::kFrmSpeaker);
  EXPECT_EQ(engine, "PocketSphinx en-us");
  EXPECT_EQ(speaker, "bob");
  EXPECT_EQ(stored("Speaker"), "bob");
  EXPECT_EQ(stored("SREngine"), "PocketSphinx en-us");

  modRegistry::SaveRegSetting(core::kApplicationKey, "Config", "Speaker", "ann");
  std::vector<std::string> seen;
  testing_support::whenModal<frmSpeaker>([&](frmSpeaker* window) {
    seen.push_back(selected(window->List1));
    window->List2->setCurrentRow(1);  // fr has a profile of ann too
    seen.push_back(selected(window->List1));
    window->List2->setCurrentRow(0);
    window->List1->setCurrentRow(2);  // bob, who has none in fr
    window->List2->setCurrentRow(1);
    seen.push_back(selected(window->List1));
    window->List2->setCurrentRow(0);
    window->List1->setCurrentRow(1);  // ann again
    window->Command1->click();
  });
  ui->showModal(vel::window::kFrmSpeaker);
  EXPECT_EQ(seen, (std::vector<std::string>{"ann", "ann", "default"}));
  EXPECT_EQ(stored("Speaker"), "ann");
}

// The recogniser itself keeps a speaker's profile across an engine change when the new engine
// has a profile of that speaker too, and takes the default voice when it has none.
TEST_F(SpeakerChoiceOnDisk, AnEngineChangeKeepsTheSpeakersProfileWhereItHasOne) {
  speech::SpeechRecognizer sr;
  sr.SetStringProperty(speech::CSPSpeaker, "ann");
  EXPECT_EQ(sr.GetStringProperty(speech::CSPEngine), "PocketSphinx en-us");
  sr.SetStringProperty(speech::CSPEngine, "PocketSphinx fr");
  EXPECT_EQ(sr.GetStringProperty(speech::CSPSpeaker), "ann");
  sr.SetStringProperty(speech::CSPEngine, "PocketSphinx en-us");
  sr.SetStringProperty(speech::CSPSpeaker, "bob");
  sr.SetStringProperty(speech::CSPEngine, "PocketSphinx fr");
  EXPECT_EQ(sr.GetStringProperty(speech::CSPSpeaker), "default");
}

}  // namespace
