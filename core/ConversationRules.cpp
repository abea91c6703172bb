// The rules of a conversation shared by the windows that show one.
#include "core/ConversationRules.h"

#include <algorithm>

#include "base/Text.h"

namespace core {

std::string cleanReply(const std::string& reply) {
  // The box shows one line: every line feed, then every carriage return, becomes two blanks (so a
  // CR LF pair becomes four), then "<at> " and "<at>" become "@".
  std::string text;
  text.reserve(reply.size() + reply.size() / 8);
  for (char c : reply) {
    if (c == '\n' || c == '\r')
      text += "  ";
    else
      text += c;
  }
  text = vel::replaceAllNoCase(text, "<at> ", "@");
  return vel::replaceAllNoCase(text, "<at>", "@");
}

std::string removeEmotionTags(std::string_view reply) {
  std::string text(reply);
  for (const auto& [tag, expression] : kEmotionTags) text = vel::replaceAllNoCase(text, tag, "");
  return text;
}

namespace {

// Tags whose content is an order to the assistant (launch, dial, speak, rename, run, ...), and
// tags that stand alone (show or hide a window, learning's mark, the insult and compliment makers).
constexpr const char* kCommandPairs[] = {"AUTO",    "VELPAD",  "VOICE",     "SPEAK",    "DIAL",  "PHONE",
                                         "HAPBACK", "HAPFILE", "HAPTEXT",   "RUNPROG",  "RUN",   "RUNIT",
                                         "RESPOND", "SCRIPT",  "CUSERNAME", "CVELNAME", "RUNCMD"};
constexpr const char* kCommandTags[] = {
    "<SHOWVEL>", "<HIDEVEL>",         "<SHOWCAL>",      "<SHOWPHONE>",   "<VIEWCHAT>",
    "<AUTOOFF>", "<CALENDAR>",        "<SHOWCALENDAR>", "<OPTION>",      "<EDITPHONE>",
    "<L>",       "[ReadAppointment]", "<MAKEINSULT>",   "<MAKEINSULT2>", "<MAKECOMPLIMENT>"};

}  // namespace

std::string withoutAssistantMarkup(std::string_view reply) {
  std::string text = removeEmotionTags(reply);
  for (const char* name : kCommandPairs) {
    const std::string open = std::string("<") + name + ">", close = std::string("</") + name + ">";
    for (size_t at; (at = vel::inStrNoCase(text, open)) > 0;) {
      const size_t end = vel::inStrNoCase(text, close, at + open.size());
      // Without its closing tag the opening one goes alone.
      text.erase(at - 1, end > 0 ? end - 1 + close.size() - (at - 1) : open.size());
    }
    text = vel::replaceAllNoCase(text, close, "");
  }
  for (const char* tag : kCommandTags) text = vel::replaceAllNoCase(text, tag, "");
  if (text == reply) return text;
  std::string single;
  for (char c : text)
    if (c != ' ' || single.empty() || single.back() != ' ') single += c;
  return vel::trim(single);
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
