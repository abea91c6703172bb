// The dictionary object ("BrivoVelAsst.WordNet"): look-ups in the WordNet 3.0 database laid out
// as WordNet's own command-line browser shows them, and rewording with common synonyms.
#pragma once

#include <string>
#include <string_view>

namespace brain {

class WordNet {
 public:
  // The answer to a query of a word and one or more search switches ("dog -over",
  // "ice_cream -synsn", "run -hypev -coorv"), as the text the command-line browser prints for
  // the same arguments: each search with its heading, for the word and its base forms. Blanks
  // inside the word before the first switch become "_", and letters are lower-cased. An unknown
  // switch, a word the database lacks or a query without a switch give the empty text. Throws
  // vel::VelError when the database cannot be opened.
  std::string GetWN(std::string_view query) const;

  // The text with its words replaced by a common synonym of their most frequent meaning where
  // the database has one; capitalisation, punctuation, blanks, little words, names (capitalised
  // words inside a sentence) and tags stay as they were.
  std::string RewordSentence(std::string_view text) const;
};

}  // namespace brain
