// The bot's options dialog.
#include "aimbot/forms/frmOpt.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>

#include "aimbot/forms/BotApp.h"
#include "aimbot/logic/BotSettings.h"
#include "aimbot/logic/TocSession.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "base/Ui.h"
#include "gui/Text.h"
#include "platform/win/Launcher.h"
#include "ui_frmOpt.h"

frmOpt::frmOpt(aimbot::BotApp& app, QWidget* parent)
    : QDialog(parent), m_form(std::make_unique<Ui::frmOpt>()), m_app(app) {
  m_form->setupUi(this);
  // Array position i stands for the stored value i + 1, both when loading and when saving.
  warnOptions = {m_form->Option1, m_form->Option2, m_form->Option3, m_form->Option4, m_form->Option5};
  anonOptions = {m_form->Option6, m_form->Option7, m_form->Option8};
  Slider1 = m_form->Slider1;
  lblLearnValue = m_form->lblLearnValue;
  Check1 = m_form->Check1;
  Text1 = m_form->Text1;
  Text2 = m_form->Text2;
  Command1 = m_form->Command1;
  Command2 = m_form->Command2;
  Command3 = m_form->Command3;
  txtTocHost = m_form->txtTocHost;
  txtTocPort = m_form->txtTocPort;
  txtAuthHost = m_form->txtAuthHost;
  txtAuthPort = m_form->txtAuthPort;
  // The frame of the AWarn options stays hidden, but its buttons are still loaded and saved.
  m_form->fraAnon->hide();
  Text2->setFixedHeight(96);
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
  connect(Check1, &QCheckBox::toggled, this, [this] { Check1_Click(); });
  connect(Slider1, &QSlider::valueChanged, this, [this](int value) { lblLearnValue->setNum(value); });
  Form_Load();
  // Set after Form_Load, so the fixed size fits the loaded contents.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
}

frmOpt::~frmOpt() = default;

void frmOpt::Form_Load() {
  using aimbot::settings::get;
  Text2->setPlainText(gui::toQString(get("Profile", aimbot::settings::defaultProfile())));
  const std::string warn = get("Warn", "1");
  // For example, Warn "3" checks Option3, while a value outside "1" to "5" checks no button.
  for (size_t i = 0; i < warnOptions.size(); ++i) warnOptions[i]->setChecked(warn == std::to_string(i + 1));
  // The stored text is turned into a number and rounded to a whole slider position; QSlider clamps
  // a value outside its range.
  Slider1->setValue(static_cast<int>(vel::roundHalfEven(vel::numberValue(get("Learn", "1")))));
  lblLearnValue->setNum(Slider1->value());
  const std::string awarn = get("AWarn", "1");
  for (size_t i = 0; i < anonOptions.size(); ++i) anonOptions[i]->setChecked(awarn == std::to_string(i + 1));
  // Only the exact text "True" checks the box.
  Check1->setChecked(get("UseLog", "False") == "True");
  Text1->setText(
      gui::toQString(get("LogFile", aimbot::settings::defaultLogFile(m_app.programFolder().string()))));
  const aimbot::settings::ServerText server = aimbot::settings::serverText();
  txtTocHost->setText(gui::toQString(server.tocHost));
  txtTocPort->setText(gui::toQString(server.tocPort));
  txtAuthHost->setText(gui::toQString(server.authHost));
  txtAuthPort->setText(gui::toQString(server.authPort));
  // setChecked emits toggled only on a change, so the log path box is enabled or disabled here
  // directly.
  Check1_Click();
}

void frmOpt::Check1_Click() {
  Text1->setEnabled(Check1->isChecked());
}

void frmOpt::Command2_Click() {
  // The file dialog opens at the current path.
  const QString file = QFileDialog::getSaveFileName(this, QString(), Text1->text(), "Text File (*.txt)");
  // Cancel keeps the path as it was.
  if (!file.isEmpty()) Text1->setText(file);
}

void frmOpt::Command3_Click() {
  const QString path = Text1->text();
  // The box's current text is used, even when it has not yet been saved with OK.
  if (path.isEmpty() || !QFileInfo(path).isFile()) {
    m_app.ui().messageBox("There is no conversation log to show yet.", aimbot::kProgramTitle,
                          vel::MsgButtons::Ok, vel::MsgIcon::None);
    return;
  }
  // The desktop's opener may start and still fail (its handler cannot run): that is told as well,
  // when it ends.
  vel::Ui& ui = m_app.ui();
  const std::string shown = gui::fromQString(QFileInfo(path).absoluteFilePath());
  // The callback captures the Ui and a copy of the path rather than the dialog, since it may run
  // after the dialog has closed.
  m_app.launcher().openAndWatch(gui::fromQString(path), [&ui, shown](bool opened) {
    if (!opened)
      ui.messageBox("No program to show text files was found. The conversation log is " + shown + ".",
                    aimbot::kProgramTitle, vel::MsgButtons::Ok, vel::MsgIcon::Information);
  });
}

void frmOpt::Command1_Click() {
  using aimbot::settings::save;
  // Nothing is stored while a value cannot be taken; the dialog stays open to mend it.
  auto refuse = [this](const std::string& message, QWidget* where) {
    m_app.ui().messageBox(message, aimbot::kProgramTitle, vel::MsgButtons::Ok, vel::MsgIcon::Exclamation);
    where->setFocus();
  };
  const aimbot::settings::ServerText server{
      gui::fromQString(txtTocHost->text()), gui::fromQString(txtTocPort->text()),
      gui::fromQString(txtAuthHost->text()), gui::fromQString(txtAuthPort->text())};
  // The server is checked before the profile, so only the first problem is reported. Returning
  // refuse's result ends the handler with nothing saved.
  if (auto problem = aimbot::settings::checkServer(server)) return refuse(*problem, txtTocHost);
  const std::string profile = gui::fromQString(Text2->toPlainText());
  // profileExcess gives the number of characters over the limit, or 0 when the profile fits; for
  // example, 12 produces "12 characters too long".
  if (const size_t excess = aimbot::TocSession::profileExcess(profile))
    return refuse("The profile is " + std::to_string(excess) +
                      " characters too long for the server. Please shorten it.",
                  Text2);
  // A group with no checked button saves an empty value.
  std::string warn, awarn;
  for (size_t i = 0; i < warnOptions.size(); ++i)
    if (warnOptions[i]->isChecked()) warn = std::to_string(i + 1);
  for (size_t i = 0; i < anonOptions.size(); ++i)
    if (anonOptions[i]->isChecked()) awarn = std::to_string(i + 1);
  save("Warn", warn);
  save("AWarn", awarn);
  save("Learn", std::to_string(Slider1->value()));
  save("Profile", profile);
  save("UseLog", Check1->isChecked() ? "True" : "False");
  save("LogFile", gui::fromQString(Text1->text()));
  aimbot::settings::saveServer(server);
  // The warning lists are cleared only after the new options are stored.
  m_app.bot().warnings().clearLists();
  // accept lets showOptions re-read the bot window settings when the bot window is loaded.
  accept();
}
