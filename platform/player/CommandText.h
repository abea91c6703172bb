// The player's command language: "\name[ key= value key= [bracketed value] ... ]", several
// commands to a text. A bracketed value keeps its inner text whole (it may hold commands itself).
#pragma once

#include <map>
#include <string>
#include <vector>

namespace player {

struct Command {
  std::string name;                         // lower-cased, without the backslash
  std::map<std::string, std::string> args;  // keys lower-cased; values trimmed
  std::string arg(const std::string& key) const {
    auto it = args.find(key);
    return it == args.end() ? std::string() : it->second;
  }
};

// The commands of a text; text between commands and commands without a name are passed over.
std::vector<Command> parseCommands(const std::string& text);

}  // namespace player
