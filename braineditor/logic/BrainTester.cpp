// What the brain tester adds to the shared run of a brain script.
#include "braineditor/logic/BrainTester.h"

#include "base/Text.h"

namespace braineditor {

std::string replyForDisplay(const std::string& reply, bool debugMode) {
  std::string text = vel::replaceAllNoCase(reply, "\r\n", "<%vbcrlf%>");
  text = vel::replaceAll(text, "\n", " ");
  text = vel::replaceAll(text, "\r", " ");
  text = vel::replaceAllNoCase(text, "<%vbcrlf%>", debugMode ? "\r\n\r\n" : "\r\n");
  return vel::replaceAll(text, "  ", " ");
}

}  // namespace braineditor
