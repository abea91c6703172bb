// The two passes that resolve the tags of a reply and finish its text, and CapSent.
#pragma once

#include <string>

namespace BrivoVel {

// Runs over the whole reply after every sentence: insults, compliments, "<L>", "<AT>", the
// launch pair, the vulgarity filter, leading line ends and blanks.
std::string SentenceTagPass(std::string reply);

// Runs once over the reply after the last sentence: the pending topic and yes/no follow-ups,
// follow-up pairs, dialing, windows, placeholders, stock names, capitals and text fixes.
std::string FinalPass(std::string reply, const std::string& inputCopy, bool skillAnswered);

// The text trimmed, with its first character upper-cased; empty for an empty or blank text.
std::string CapSent(const std::string& text);

}  // namespace BrivoVel
