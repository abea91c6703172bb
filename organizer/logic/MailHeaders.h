// What the new-mail check reads from a message's header block: the sender's display name and the
// subject, with folded lines joined and encoded words ("=?UTF-8?B?...?=") decoded.
#pragma once

#include <string>
#include <string_view>

namespace organizer {

struct MailHeaders {
  std::string sender;   // display name before "<"; empty for a bare address
  std::string subject;  // empty when there is no Subject line
};

// Reads the header block (lines ended by CR LF or LF). Texts come back as Windows-1252.
MailHeaders readMailHeaders(std::string_view headerText);

// Decodes the encoded words of a header value (base64 "B" and quoted-printable "Q", in UTF-8,
// ISO-8859-1, Windows-1252 or US-ASCII); blanks between two encoded words go. Returns UTF-8 where
// words were decoded; other bytes pass through unchanged.
std::string decodeEncodedWords(std::string_view value);

}  // namespace organizer
