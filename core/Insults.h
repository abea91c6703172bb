// Insults, compliments and the vulgarity filter of the reply.
#pragma once

#include <string>
#include <string_view>

namespace BrivoVel {

// Replaces the insult tags by the next step of the insult ladder and takes that step.
std::string ResolveInsultTags(const std::string& reply);
// Replaces the compliment tag by thanks, or later by the brain script's compliment.
std::string ResolveComplimentTag(const std::string& reply);
// The text, or one of four complaints when it holds a rude word.
// True when the text holds a word that LanguageFilter answers with a complaint.
bool HoldsRudeWord(std::string_view text);

std::string LanguageFilter(const std::string& text);

}  // namespace BrivoVel
