// The brain component: the text operations, learning and state hand-over that the assistant and
// its brain scripts call on the object created as "BrivoVelAsst.Brain".
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/brain/MatchingLibrary.h"
#include "platform/brain/StoredVars.h"

namespace brain {

class Brain {
 public:
  // The text with every run of blanks reduced to one blank; nothing else changes (no trimming).
  std::string RemoveExtraSpaces(std::string_view text) const;
  // The text with its capital letters mended: sentence starts and the pronoun "I".
  std::string FixCaps(std::string_view text) const;
  // The text in upper case with first and second person exchanged ("I love you" -> "YOU LOVE
  // ME"); blanks, punctuation and digits stay where they were.
  std::string SwitchPerson(std::string_view text) const;
  // The text with its leading number words written in digits: "twenty one" -> "21",
  // "three days" -> "3 days"; a text that does not begin with a number comes back as it is.
  std::string Word2Num(std::string_view text) const;
  // The n-th sentence of the text (from 1), trimmed and with its closing marks; the empty text
  // after the last one and for n below 1. Line breaks end sentences too.
  std::string ReadSent(std::string_view text, int n) const;
  // The sentence's keywords, upper case, with a blank before, between and after them
  // (" CAPITAL FRANCE "); the empty text when it has none.
  std::string ExtractKeywords(std::string_view sentence) const;
  // An encoded list of what the statement teaches, for `DecodeVar` with the names
  // "LearnKeyword", "LearnKeyword2" and "Response1" (empty values when it teaches nothing).
  std::string Learn(std::string_view sentence) const;
  std::string DecodeVar(std::string_view encoded, std::string_view name) const;
  // Appends the line and CR LF to the file with one write, creating the file when missing. A
  // file whose last line lacks its line end gets one first. A keyword-record line is kept whole:
  // double quotes inside its texts become two apostrophes and line breaks blanks. The path may
  // use "\" and names the file in any letter case. Throws vel::VelError when it cannot write.
  void AppendFile(std::string_view path, std::string_view line) const;
  // Returns the answer without its stored-variable tail and takes the tail into the command text
  // (the value of Emotion) and the state; see recallVars.
  std::string RecallVars(std::string_view answer, std::string& command, ConversationSlots& slots) const;
  // Told of each sentence the brain script has answered. The assistant takes nothing from this
  // call, so the sentence is left exactly as it was (the pipeline goes on using its variable) and
  // the component keeps nothing from it.
  void Velformat(std::string& sentence) const;

  // Answers from brain data files through the text-matching library (loaded on first use;
  // throws vel::VelError 48 when it cannot be found). Each gives the library's number (-1 when
  // the data file cannot be opened) and the reply it chose, empty when nothing matched. qbrain
  // reads a question-and-answer file in either form; a damaged compiled file throws QaFileError.
  MatchResult qbrain(std::string_view sentence, std::string_view dataFile) const;
  MatchResult keybrain(std::string_view sentence, std::string_view dataFile, bool level4) const;
  MatchResult convbrain(std::string_view first, std::string_view second, std::string_view dataFile) const;
  MatchResult fragmatch(std::string_view sentence, std::string_view dataFile) const;
};

}  // namespace brain
