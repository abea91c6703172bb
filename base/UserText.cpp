// Neutralising the tag characters of text that came from the user.
#include "base/UserText.h"

#include "base/Text.h"

namespace vel {

namespace {

constexpr char kOpenAngle = '\x8B';   // single left-pointing angle quotation mark
constexpr char kCloseAngle = '\x9B';  // single right-pointing angle quotation mark

void appendNeutral(std::string& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '<':
        out += kOpenAngle;
        break;
      case '>':
        out += kCloseAngle;
        break;
      case '[':
        out += '(';
        break;
      case ']':
        out += ')';
        break;
      default:
        out += c;
    }
  }
}

// Neutralises `text`, keeping every "<AT>" as the tag (keep) or as "@" (not keep).
std::string neutralize(std::string_view text, bool keepAtTag) {
  std::string out;
  out.reserve(text.size());
  size_t start = 0;
  for (;;) {
    size_t at = inStrNoCase(text, "<AT>", start + 1);
    if (at == 0) break;
    appendNeutral(out, text.substr(start, at - 1 - start));
    out += keepAtTag ? "<AT>" : "@";
    start = at - 1 + 4;
  }
  appendNeutral(out, text.substr(start));
  return out;
}

bool isPlainAddress(std::string_view address) {
  if (address.empty()) return false;
  for (char c : address) {
    if (c == ' ' || c == '"' || c == '<' || c == '>' || c == '[' || c == ']' ||
        static_cast<unsigned char>(c) < 32)
      return false;
  }
  return true;
}

}  // namespace

std::string neutralizeUserText(std::string_view text) {
  return neutralize(text, false);
}

std::string neutralizeLearnedText(std::string_view text) {
  constexpr std::string_view kOpen = "<RUN>mailto:";
  constexpr std::string_view kClose = "</RUN>";
  std::string_view body = text;
  while (!body.empty() && (body.back() == ' ' || body.back() == '\r' || body.back() == '\n'))
    body.remove_suffix(1);
  size_t open = inStrRevNoCase(body, kOpen);
  if (open > 0 && body.size() >= kClose.size() &&
      equalsNoCase(body.substr(body.size() - kClose.size()), kClose)) {
    size_t from = open - 1 + kOpen.size();
    std::string_view address = body.substr(from, body.size() - kClose.size() - from);
    // The address may carry "<AT>" for its "@"; anything else tag-like spoils the pair.
    std::string plain = replaceAllNoCase(address, "<AT>", "@");
    if (isPlainAddress(plain))
      return neutralize(body.substr(0, open - 1), true) + std::string(body.substr(open - 1));
  }
  return neutralize(text, true);
}

bool isLearnedBrainFile(std::string_view path) {
  size_t slash = path.find_last_of("/\\");
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const auto endsWith = [name](std::string_view suffix) {
    return name.size() >= suffix.size() && equalsNoCase(name.substr(name.size() - suffix.size()), suffix);
  };
  // The mail skill's "<user>user.brn", and what learning from a text file writes: "<user>usersent.brn"
  // or "shared_usersent.brn", "<user>user_strings.brn" or "enhanced_strings.brn".
  return endsWith("user.brn") || endsWith("usersent.brn") || endsWith("user_strings.brn") ||
         equalsNoCase(name, "enhanced_strings.brn");
}

}  // namespace vel
