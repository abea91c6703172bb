// The player's command language.
#include "platform/player/CommandText.h"

#include <cctype>

namespace player {

namespace {

bool blank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string trimmed(const std::string& text) {
  size_t a = 0, b = text.size();
  while (a < b && blank(text[a])) ++a;
  while (b > a && blank(text[b - 1])) --b;
  return text.substr(a, b - a);
}

// The inner text of the bracket at `i` (which holds '['); `i` moves past its closing bracket.
std::string bracketed(const std::string& text, size_t& i) {
  int depth = 0;
  const size_t start = i + 1;
  for (; i < text.size(); ++i) {
    if (text[i] == '[') ++depth;
    if (text[i] == ']' && --depth == 0) {
      std::string inner = text.substr(start, i - start);
      ++i;
      return inner;
    }
  }
  return text.substr(start);
}

void readArgs(const std::string& body, Command& command) {
  size_t i = 0;
  while (i < body.size()) {
    while (i < body.size() && blank(body[i])) ++i;
    const size_t keyStart = i;
    while (i < body.size() && body[i] != '=' && !blank(body[i]) && body[i] != '[') ++i;
    std::string key = lower(body.substr(keyStart, i - keyStart));
    while (i < body.size() && blank(body[i])) ++i;
    // A word with no '=' after it is skipped. When not even one character was consumed (a stray
    // ']' or '='), one character is stepped over so the loop always advances.
    if (i >= body.size() || body[i] != '=') {
      if (i < body.size() && body[i] == '[')
        bracketed(body, i);  // a value without a key
      else if (i == keyStart)
        ++i;
      continue;
    }
    ++i;
    while (i < body.size() && blank(body[i])) ++i;
    std::string value;
    if (i < body.size() && body[i] == '[') {
      value = bracketed(body, i);
    } else {
      const size_t valueStart = i;
      while (i < body.size() && !blank(body[i])) ++i;
      value = body.substr(valueStart, i - valueStart);
    }
    // An empty key (from "=x") is dropped, and a repeated key keeps its last value.
    if (!key.empty()) command.args[key] = trimmed(value);
  }
}

}  // namespace

std::vector<Command> parseCommands(const std::string& text) {
  std::vector<Command> commands;
  size_t i = 0;
  while (i < text.size()) {
    // Everything outside a command, up to the next backslash, is passed over.
    if (text[i] != '\\') {
      ++i;
      continue;
    }
    ++i;
    const size_t nameStart = i;
    while (i < text.size() && std::isalnum(static_cast<unsigned char>(text[i]))) ++i;
    Command command;
    command.name = lower(text.substr(nameStart, i - nameStart));
    while (i < text.size() && blank(text[i])) ++i;
    // Blanks may stand between the name and its bracket; a command without one has no arguments.
    if (i < text.size() && text[i] == '[') readArgs(bracketed(text, i), command);
    if (!command.name.empty()) commands.push_back(std::move(command));
  }
  return commands;
}

}  // namespace player
