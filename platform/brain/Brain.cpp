// The brain component's operations.
#include "platform/brain/Brain.h"

#include "base/Files.h"
#include "base/Paths.h"
#include "base/Text.h"
#include "base/UserText.h"
#include "base/VelError.h"
#include "platform/brain/Capitals.h"
#include "platform/brain/KeywordRecordLine.h"
#include "platform/brain/Keywords.h"
#include "platform/brain/Learning.h"
#include "platform/brain/NumberWords.h"
#include "platform/brain/PersonSwitch.h"
#include "platform/brain/QaFileCache.h"
#include "platform/brain/Sentences.h"

namespace brain {

namespace {

// The file a stored path names: "\" read as "/", the file name matched in any letter case.
std::filesystem::path resolveFile(std::string_view stored) {
  // Stored backslashes become slashes, and a path that names no file throws.
  const std::filesystem::path p(vel::fromStoredPath(stored));
  if (!p.has_filename()) {
    throw vel::VelError(vel::kErrBadFileName, "Bad file name: " + std::string(stored));
  }
  // A bare name is looked for in the current folder. Only the file name is matched case-blind, and
  // the folder is used as given.
  const auto folder = p.has_parent_path() ? p.parent_path() : std::filesystem::path(".");
  return vel::resolveCaseBlind(folder, p.filename().string());
}

// A reply taken from the user's learned brain file is the user's own text: its tags count for
// nothing, whenever the file was written.
MatchResult fromDataFile(MatchResult result, std::string_view dataFile) {
  // Only the reply is neutralized, and only when the data file is the learned brain file.
  if (vel::isLearnedBrainFile(dataFile)) result.reply = vel::neutralizeLearnedText(result.reply);
  return result;
}

}  // namespace

std::string Brain::RemoveExtraSpaces(std::string_view text) const {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // Runs of spaces shrink to one: "a   b" gives "a b" and "   a" gives " a". Tabs and other
    // blanks are kept.
    if (c == ' ' && !out.empty() && out.back() == ' ') continue;
    out += c;
  }
  return out;
}

std::string Brain::FixCaps(std::string_view text) const {
  return fixCaps(text);
}

std::string Brain::SwitchPerson(std::string_view text) const {
  return switchPerson(text);
}

std::string Brain::Word2Num(std::string_view text) const {
  return wordsToNumber(text);
}

std::string Brain::ReadSent(std::string_view text, int n) const {
  // n counts from 1, and 0, negatives or a number past the last sentence give "".
  if (n < 1) return "";
  const auto sentences = splitSentences(text);
  return static_cast<size_t>(n) <= sentences.size() ? sentences[n - 1] : "";
}

std::string Brain::ExtractKeywords(std::string_view sentence) const {
  return extractKeywords(sentence);
}

std::string Brain::Learn(std::string_view sentence) const {
  return encodeLesson(learnFrom(sentence));
}

std::string Brain::DecodeVar(std::string_view encoded, std::string_view name) const {
  return decodeVar(encoded, name);
}

void Brain::AppendFile(std::string_view path, std::string_view line) const {
  const auto file = resolveFile(path);
  std::string_view body = line;
  // One trailing line end is stripped before the record is mended and CRLF is added, so "x" and
  // "x\n" are both written as "x\r\n".
  if (body.ends_with("\r\n"))
    body.remove_suffix(2);
  else if (body.ends_with("\n"))
    body.remove_suffix(1);
  vel::appendRecords(file, mendKeywordRecordLine(body) + "\r\n");
}

std::string Brain::RecallVars(std::string_view answer, std::string& command, ConversationSlots& slots) const {
  return recallVars(answer, command, slots);
}

// Leaves the sentence unchanged.
void Brain::Velformat(std::string& /*sentence*/) const {}

MatchResult Brain::qbrain(std::string_view sentence, std::string_view dataFile) const {
  const std::filesystem::path p(vel::fromStoredPath(dataFile));
  // A data file that names no file, such as an empty string, goes to the matching library exactly
  // as given.
  if (!p.has_filename()) return fromDataFile(MatchingLibrary::shared().qbrain(sentence, dataFile), dataFile);
  // The cache answers from the resolved file when it can. Otherwise the library searches the file
  // at the path the cache found.
  const auto answer = QaFileCache::shared().answer(resolveFile(dataFile).string(), sentence);
  if (answer.reply) return fromDataFile(*answer.reply, dataFile);
  // The reply goes through fromDataFile with the stored name, since that is what the learned-file
  // test checks.
  return fromDataFile(MatchingLibrary::shared().qbrain(sentence, answer.source->path()), dataFile);
}

MatchResult Brain::keybrain(std::string_view sentence, std::string_view dataFile, bool level4) const {
  // The other matchers pass the data file on unresolved and only neutralize learned replies.
  return fromDataFile(MatchingLibrary::shared().keybrain(sentence, dataFile, level4), dataFile);
}

MatchResult Brain::convbrain(std::string_view first, std::string_view second,
                             std::string_view dataFile) const {
  return fromDataFile(MatchingLibrary::shared().convbrain(first, second, dataFile), dataFile);
}

MatchResult Brain::fragmatch(std::string_view sentence, std::string_view dataFile) const {
  return fromDataFile(MatchingLibrary::shared().fragmatch(sentence, dataFile), dataFile);
}

}  // namespace brain
