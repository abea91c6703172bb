// E-mail addresses and the learned brain file.
#include "skills/AssistantEmail.h"

#include <memory>

#include "base/Paths.h"
#include "base/Text.h"
#include "base/UserText.h"
#include "core/App.h"
#include "core/KeywordRecord.h"
#include "core/SettingsFiles.h"
#include "platform/brain/Brain.h"
#include "skills/SkillTrap.h"

namespace Assistant {

using namespace vel;

namespace {

// The blank-free stretch around the first "@"; empty when it is no plain mail address.
std::string addressIn(const std::string& sentence) {
  size_t at = inStr(sentence, "@");
  size_t start = inStrRev(left(sentence, at - 1), " ");
  size_t end = inStr(sentence, " ", at);
  std::string address = trim(mid(sentence, start + 1, end - start - 1));
  if (!contains(address, "@") || !contains(address, ".")) return {};
  // The address goes into a launch pair; it must not be able to close the pair or add tags (nor
  // carry what is left of a neutralised tag).
  if (address.find_first_of("<>\"\x8B\x9B") != std::string::npos) return {};
  return replaceAll(address, "@", "<AT>");
}

// The person's name: what stands before " is ", without the mail words and a trailing "s", with
// its first letter as written and the others in lower case.
std::string nameIn(const std::string& sentence, const brain::Brain& brain) {
  std::string name = left(sentence, inStrNoCase(sentence, " is "));
  for (const char* word :
       {"email", "e-mail", "e_mail", "e mail", "mail", "address", "adress", "addres", "adres", "'s"})
    name = replaceAllNoCase(name, word, "");
  size_t first = name.find_first_not_of(' ');
  if (first != std::string::npos) name = name.substr(0, first + 1) + toLower(name.substr(first + 1));
  name = trim(brain.RemoveExtraSpaces(name));
  if (!name.empty() && (name.back() == 's' || name.back() == 'S')) {
    name.pop_back();
    name = trim(brain.RemoveExtraSpaces(name));
  }
  return name;
}

}  // namespace

std::string LearnEmail(std::string sentence) {
  SkillTrap trapped(": Assistant.LearnEmail");
  try {
    // The name and the address are the user's text; "<AT>" becomes "@" on the way.
    std::string s = " " + neutralizeUserText(sentence) + " ";
    if (!contains(s, "@") || !containsNoCase(s, "mail") || !containsNoCase(s, "is")) return {};
    std::string address = addressIn(s);
    if (address.empty()) return {};
    std::string name;
    trapped([&] { name = nameIn(s, core::app().brain()); });
    if (name.size() < 3) return {};
    std::string keyword1, keyword2, response;
    trapped([&] {
      auto& brain = core::app().brain();
      std::string learned = brain.Learn(replaceAllNoCase(s, "@", "<AT>"));
      keyword1 = brain.DecodeVar(learned, "LearnKeyword");
      keyword2 = brain.DecodeVar(learned, "LearnKeyword2");
      response = brain.DecodeVar(learned, "Response1");
    });
    const std::string user = core::app().options.UsersName;
    skipFailure([&] {
      AppendUserBrain("mail " + name,
                      "I will now start an email for " + name + " <RUN>mailto:" + address + "</RUN>", user);
    });
    if (keyword1.size() > 3) {
      skipFailure([&] { AppendUserBrain(keyword1, response, user); });
      skipFailure([&] { AppendUserBrain(keyword2, response, user); });
    }
    return "I have learned " + name +
           "'s email address.  If you ask me to email this person, I will automatically start your favorite "
           "email program and write in the address for you. \n";
  } catch (const SkillTrap::Abort&) {
    return {};
  }
}

void AppendUserBrain(const std::string& keyword, const std::string& response, const std::string& usersName) {
  auto& app = core::app();
  app.setBrain(std::make_shared<brain::Brain>());
  if (keyword.size() <= 3 || response.size() <= 3) return;
  core::KeywordRecord record;
  record.SearchText = toUpper(keyword);
  record.Response1 = response;
  std::string line = record.toLine();
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  std::string file = core::userFileComponent(trim(usersName)) + "user.brn";
  app.brain().AppendFile(resolveCaseBlind(core::programFolder(app), file).string(), line);
}

}  // namespace Assistant
