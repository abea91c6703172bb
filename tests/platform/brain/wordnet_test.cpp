// The dictionary object: look-ups laid out as WordNet's own browser prints them, and rewording.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/brain/WordNet.h"

namespace {

bool browserInstalled() {
  static const bool installed = std::system("command -v wn >/dev/null 2>&1") == 0;
  return installed;
}

// What the browser `wn` prints for the arguments.
std::string browserOutput(const std::string& args) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(("wn " + args + " 2>/dev/null").c_str(), "r"),
                                            ::pclose);
  std::string out;
  if (!pipe) return out;
  std::array<char, 4096> chunk;
  for (size_t n; (n = std::fread(chunk.data(), 1, chunk.size(), pipe.get())) > 0;) out.append(chunk.data(), n);
  return out;
}

// Every switch of the dictionary window that the browser knows, in one query per word (the
// browser prints the searches one after the other, as GetWN does).
TEST(WordNetGetWN, MatchesTheBrowserForTheDictionaryWindowsQueries) {
  if (!browserInstalled()) GTEST_SKIP() << "wn is not installed";
  const char* words[] = {"dog", "run", "happy", "quickly", "car", "good", "dogs", "ice_cream",
                         "geese", "Tree"};
  const std::string options =
      " -over -synsn -synsv -synsa -synsr -meron -hypen -hypev -hypon -hypov -antsn -antsv"
      " -antsa -antsr -coorn -coorv";
  brain::WordNet wn;
  for (const char* w : words) {
    const std::string args = w + options;
    EXPECT_EQ(wn.GetWN(args), browserOutput(args)) << args;
  }
}

TEST(WordNetGetWN, MatchesTheBrowserForOtherSearches) {
  const char* queries[] = {"car -partn", "wheel -holon", "snore -entav", "kill -causv",
                           "atomic -perta", "size -attrn", "run -framv", "dog -famln",
                           "run -simsv", "car -hmern", "dog -treen", "run -deriv",
                           "dog -synsn -antsa", "lay -synsv", "axes -over"};
  if (!browserInstalled()) GTEST_SKIP() << "wn is not installed";
  brain::WordNet wn;
  for (const char* q : queries) EXPECT_EQ(wn.GetWN(q), browserOutput(q)) << q;
}

TEST(WordNetGetWN, GivesEmptyTextForWhatTheDatabaseCannotAnswer) {
  brain::WordNet wn;
  const char* queries[] = {"dog -hypea", "dog -merov", "dog -coorr", "dog", "", "  -over",
                           "xyzzyplugh -over", "dog -nonsense"};
  for (const char* q : queries) EXPECT_EQ(wn.GetWN(q), "") << q;
}

TEST(WordNetGetWN, ReadsTheWordAsTheDictionaryWindowSendsIt) {
  brain::WordNet wn;
  const std::string answer = wn.GetWN("ice_cream -synsn");
  EXPECT_NE(answer.find("of noun ice_cream"), std::string::npos);
  EXPECT_EQ(wn.GetWN("ice cream -synsn"), answer);
  EXPECT_EQ(wn.GetWN("ICE_CREAM -synsn"), answer);
  EXPECT_EQ(wn.GetWN(std::string(300, 'a') + " -over"), "");
}

}  // namespace
