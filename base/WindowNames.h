// The names of the assistant program's windows: what the core passes to Ui::showWindow, what the
// window directory maps to factories, and each window's objectName.
#pragma once

namespace vel::window {

inline constexpr const char kFrmAss[] = "FrmAss";                  // character window
inline constexpr const char kFrmRightClick[] = "frmRightClick";    // hidden start-up form
inline constexpr const char kFrmMenuMode[] = "frmMenuMode";        // compact menu window
inline constexpr const char kFrmDebug[] = "frmDebug";              // debug trace
inline constexpr const char kFrmMain[] = "frmMain";                // word pad
inline constexpr const char kFrmDocument[] = "frmDocument";        // word pad document
inline constexpr const char kFrmVelCal[] = "frmVelCal";            // appointment book
inline constexpr const char kFrmEvents[] = "frmEvents";            // user-defined events
inline constexpr const char kFrmAddEntry[] = "frmAddEntry";        // add-entry window
inline constexpr const char kFrmEditPhone[] = "frmEditPhone";      // phone book editor
inline constexpr const char kFrmDialer[] = "frmDialer";            // dialer
inline constexpr const char kFrmEmail[] = "frmEmail";              // new-mail check
inline constexpr const char kFrmLearn[] = "frmLearn";              // learning from a text file
inline constexpr const char kFrmWordNet[] = "frmWordNet";          // dictionary look-up
inline constexpr const char kFrmSR[] = "frmSR";                    // speech recognition
inline constexpr const char kFrmSpeaker[] = "frmSpeaker";          // recognition engine and speaker
inline constexpr const char kFrmMicrophone[] = "frmMicrophone";    // microphone and its level
inline constexpr const char kFrmDefaultSkin[] = "frmDefaultSkin";  // built-in skin pictures
inline constexpr const char kFrmStartUp[] = "frmStartUp";          // splash screen
inline constexpr const char kFrmOptions1[] = "frmOptions1";        // options dialog
inline constexpr const char kFrmUser[] = "frmUser";                // "Change User" dialog
inline constexpr const char kFrmAbout[] = "frmAbout";              // about box
inline constexpr const char kFirstSetup[] = "FirstSetup";          // first-run wizard

// Every name above, for tables and checks.
inline constexpr const char* kAll[] = {
    kFrmAss,      kFrmRightClick, kFrmMenuMode, kFrmDebug,     kFrmMain,        kFrmDocument,
    kFrmVelCal,   kFrmEvents,     kFrmAddEntry, kFrmEditPhone, kFrmDialer,      kFrmEmail,
    kFrmLearn,    kFrmWordNet,    kFrmSR,       kFrmSpeaker,   kFrmDefaultSkin, kFrmStartUp,
    kFrmOptions1, kFrmUser,       kFrmAbout,    kFirstSetup,   kFrmMicrophone};

}  // namespace vel::window
