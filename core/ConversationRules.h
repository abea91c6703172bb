// The rules of a conversation that every window showing one follows: how a reply is shown and how
// the transcript of the session grows.
#pragma once

#include <cstddef>
#include <string>

namespace core {

// The newest part of the transcript that is kept.
inline constexpr size_t kTranscriptLimit = 1024 * 1024;

// The reply as the reply box shows it: line breaks become blanks, "<at>" the at sign.
std::string cleanReply(const std::string& reply);

// Appends to the transcript and keeps only its newest kTranscriptLimit bytes, cut at a line.
void appendTranscript(std::string& transcript, const std::string& entry);

}  // namespace core
