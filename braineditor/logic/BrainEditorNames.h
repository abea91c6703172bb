// The names of the brain editor's windows: each window's objectName, the window directory's keys
// and what the shell looks for when it asks whether a window is loaded.
#pragma once

namespace braineditor::window {

inline constexpr const char kFrmMain[] = "frmMain";      // the main window
inline constexpr const char kFrmSplash[] = "frmSplash";  // splash
inline constexpr const char kFrmMenu[] = "frmMenu";      // welcome menu
inline constexpr const char kFrmAbout[] = "frmAbout";    // about box
inline constexpr const char kFrmScript[] = "frmScript";  // script editor
inline constexpr const char kFrmTest[] = "frmTest";      // brain tester
inline constexpr const char kFrmWizard[] = "frmWizard";  // brain creator wizard
inline constexpr const char kFrmLoad[] = "frmLoad";      // "Open Brain Project"

// The data-file editors.
inline constexpr const char kFrmSentList[] = "frmSentList";
inline constexpr const char kFrmSentGen[] = "frmSentGen";
inline constexpr const char kFrmKeyword[] = "frmKeyword";
inline constexpr const char kFrmEditGrid[] = "frmEditGrid";
inline constexpr const char kFrmQA[] = "frmQA";
inline constexpr const char kFrmTopicFocus[] = "frmTopicFocus";

}  // namespace braineditor::window
