// The keywords of an English sentence: what is left when the little words are taken out.
#pragma once

#include <string>
#include <string_view>

namespace brain {

// True for a word (upper case) that carries no meaning of its own: articles, pronouns,
// auxiliaries, prepositions, question words and the like.
bool isStopWord(std::string_view upperWord);

// The sentence's keywords in upper case, each once, in their order, with one blank before,
// between and after them (" CHANGE WINDOWS WALLPAPER "); the empty text when none is left.
// Punctuation goes, possessive and contraction endings go ("FRANCE'S" -> "FRANCE",
// "IT'LL" -> "IT"), a negation keeps its "N'T" ("DON'T"), tags and "@" travel as "<AT>".
std::string extractKeywords(std::string_view sentence);

}  // namespace brain
