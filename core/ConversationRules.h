// The rules of a conversation that every window showing one follows: how a reply is shown and how
// the transcript of the session grows.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace core {

// The newest part of the transcript that is kept.
inline constexpr size_t kTranscriptLimit = 1024 * 1024;

// The reply as the reply box shows it: on one line, each line break two blanks; "<at>" the at sign.
std::string cleanReply(const std::string& reply);

// The face's emotion tags in a reply and the expression each asks for, in the order the reply is
// tested for them.
inline constexpr std::pair<const char*, const char*> kEmotionTags[] = {
    {"[E.", "SURPRISED"}, {"[H.", "HAPPY"},   {"[A.", "ANGRY"}, {"[S.", "SAD"},  {"[N.", "NORMAL"},
    {"[Z.", "SNOOZE"},    {"[R.", "RUNPROG"}, {"[W.", "WRITE"}, {"[L.", "LEARN"}};

// The reply without its emotion tags (any case).
std::string removeEmotionTags(std::string_view reply);

// A reply as someone outside the assistant's window reads it (the chat bot's partner): without
// the emotion tags and without the command and window tags that only the assistant acts on. A
// paired tag goes with what it holds (a program, a number, a voice); the rest of the text stays,
// its runs of blanks made single and trimmed when something was taken out.
std::string withoutAssistantMarkup(std::string_view reply);

// Appends to the transcript and keeps only its newest kTranscriptLimit bytes, cut at a line.
void appendTranscript(std::string& transcript, const std::string& entry);

}  // namespace core
