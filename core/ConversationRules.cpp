// The rules of a conversation shared by the windows that show one.
#include "core/ConversationRules.h"

#include <algorithm>

#include "base/Text.h"

namespace core {

std::string cleanReply(const std::string& reply) {
  std::string text = vel::replaceAll(reply, "\n", "  ");
  text = vel::replaceAll(text, "\r", "  ");
  text = vel::replaceAllNoCase(text, "<at> ", "@");
  return vel::replaceAllNoCase(text, "<at>", "@");
}

void appendTranscript(std::string& transcript, const std::string& entry) {
  transcript += entry;
  if (transcript.size() <= kTranscriptLimit) return;
  // Drop the oldest part, up to the start of a line, so no half line is kept.
  size_t cut = transcript.size() - kTranscriptLimit;
  const size_t lineStart = transcript.find("\r\n", cut == 0 ? 0 : cut - 1);
  cut = lineStart == std::string::npos ? cut : lineStart + 2;
  transcript.erase(0, std::min(cut, transcript.size()));
}

}  // namespace core
