// The two passes that resolve the tags of a reply and finish its text, and CapSent.
#pragma once

#include <string>

namespace BrivoVel {

// Runs over the whole reply after every sentence: insults, compliments, "<L>", "<AT>", the
// launch pair, the vulgarity filter, leading line ends and blanks.
std::string SentenceTagPass(std::string reply);

// The per-sentence passes of one pipeline call. Each works on the whole reply as SentenceTagPass
// does and gives the same text, but the part that the previous pass left and that has been
// appended to since costs nothing again, so a paste of many sentences takes time in proportion to
// its length. `replaced` tells it that the reply was replaced rather than appended to.
class SentenceTagPasses {
 public:
  void run(std::string& reply);
  void replaced() { m_settled = 0; }

 private:
  size_t m_settled = 0;        // length of the reply as the last pass left it
  bool m_settledRude = false;  // that text holds a word of the vulgarity filter
};

// Runs once over the reply after the last sentence: the pending topic and yes/no follow-ups,
// follow-up pairs, dialing, windows, placeholders, stock names, capitals and text fixes.
std::string FinalPass(std::string reply, const std::string& inputCopy, bool skillAnswered);

// The text trimmed, with its first character upper-cased; empty for an empty or blank text.
std::string CapSent(const std::string& text);

}  // namespace BrivoVel
