// Insults, compliments and the vulgarity filter.
#include "core/Insults.h"

#include "base/ErrorTrap.h"
#include "base/Text.h"
#include "core/App.h"
#include "core/BrainScriptRun.h"

namespace BrivoVel {

using namespace vel;

std::string ResolveInsultTags(const std::string& reply) {
  static const char* const kComplaints[] = {"I find this very insulting.", "Please do not be so rude.",
                                            "You are starting to annoy me."};
  int16_t& insults = core::app().conversation.Insults;
  // A negative count turns the ladder off and leaves the reply as it is, tags included.
  if (insults < 0) return reply;
  std::string first, second;
  // Counts 0 to 2 put the same complaint in both tags and raise the count. From 3 on, the count
  // stays put and each tag present gets MakeInsult's text.
  if (insults < 3) {
    first = second = kComplaints[insults];
    ++insults;
  } else {
    if (containsNoCase(reply, "<MAKEINSULT>")) first = MakeInsult(false);
    if (containsNoCase(reply, "<MAKEINSULT2>")) second = MakeInsult(true);
  }
  return replaceAllNoCase(replaceAllNoCase(reply, "<MAKEINSULT>", first), "<MAKEINSULT2>", second);
}

std::string ResolveComplimentTag(const std::string& reply) {
  int16_t& compliment = core::app().conversation.Compliment;
  // The first two calls give plain thanks. The counter stops at INT16_MAX, so it cannot overflow.
  std::string thanks = compliment < 2 ? std::string("Thank you!") : MakeCompliment();
  if (compliment < INT16_MAX) ++compliment;
  return replaceAllNoCase(reply, "<MAKECOMPLIMENT>", thanks);
}

namespace {

// Entries padded with blanks match only whole words. LanguageFilter pads the text with blanks, so
// such a word still matches at either end. HoldsRudeWord reads the text unpadded, so it does not.
const char* const kRudeWords[] = {"shit",    "fuck",      "damn",     "bitch",      "stupid", "idiot",
                                  "bastard", "piss",      "insult",   " ass ",      " sex ",  "sexua",
                                  " hell ",  "your mama", "your mom", "your mother"};

}  // namespace

bool HoldsRudeWord(std::string_view text) {
  for (const char* word : kRudeWords)
    if (containsNoCase(text, word)) return true;
  return false;
}

std::string LanguageFilter(const std::string& text) {
  static const char* const kComplaints[] = {
      "Please don't use such language with me. ", "I feel insulted. Please use nice language. ",
      "I am hurt. Please refrain from such language. ", "I find your language offensive. Please stop. "};
  std::string result = text;
  ErrorTrap trap(core::app().ui(), core::app().appTitle(), ": BrivoVel.LanguageFilter");
  trap.run([&] {
    std::string padded = " " + text + " ";
    for (const char* word : kRudeWords) {
      if (!containsNoCase(padded, word)) continue;
      // The first rude word found replaces the whole text with a complaint. The pick is clamped to
      // 0–3, so any value of next() indexes the table.
      int pick = static_cast<int>(core::app().random.next() * 4.0f);
      result = kComplaints[pick < 0 ? 0 : pick > 3 ? 3 : pick];
      return;
    }
  });
  return result;
}

}  // namespace BrivoVel
