// What a statement teaches: "my sister's name is Anna" teaches that MY SISTER'S NAME (and ANNA)
// is answered by "Your sister's name is Anna."
#pragma once

#include <string>
#include <string_view>

namespace brain {

// What `learnFrom` found in a sentence; empty fields when it teaches nothing.
struct Lesson {
  std::string LearnKeyword;   // the subject as the user would ask for it, upper case
  std::string LearnKeyword2;  // a second way to ask (the short complement), or empty
  std::string Response1;      // the statement as the assistant would say it back
};

// Reads a statement of the form "<subject> is|are|was|were|am <complement>" (also "name's").
// Questions, negations ("is not"), subjects of more than six words and subjects that are bare
// third-person pronouns (he, it, this, ...) teach nothing. "I am ..." and "you are ..." teach
// WHO AM I and WHO ARE YOU. The response has first and second person exchanged, its capitals
// mended and a closing full stop.
Lesson learnFrom(std::string_view sentence);

// The encoded list of a lesson: "<learned>" and pairs of a name, "=" and a value joined by "&";
// "%", "&" and "=" inside values are written as %25, %26 and %3D.
std::string encodeLesson(const Lesson& lesson);

// The value stored under `name` (any letter case) in an encoded list; empty when the list lacks
// the name or is no encoded list.
std::string decodeVar(std::string_view encoded, std::string_view name);

}  // namespace brain
