// The sentence clean-up chain: the splitter, the clean-up, the proper nouns and the typo corrector.
#include <gtest/gtest.h>

#include <string>

#include "aimbot/utilities/SentenceCleanup.h"

namespace {

TEST(GetSentence, CutsAfterEndMarksThatABlankFollows) {
  struct Case {
    const char* text;
    int16_t n;
    const char* sentence;
  };
  // Sentences are numbered from 1; 0, a negative number or a number past the last gives "". A cut
  // needs an end mark followed by a blank, so the dots in "3.5" and "is.not" do not split. "End. "
  // has nothing after its only cut, so sentence 2 is empty, and plain "Hi" gives nothing for
  // sentence 1.
  for (const Case& c :
       {Case{"Hi", 1, ""}, Case{"One. Two! Three", 1, "One."}, Case{"One. Two! Three", 2, "Two!"},
        Case{"One. Two! Three", 3, "Three"}, Case{"One. Two! Three", 0, ""}, Case{"One. Two! Three", 4, ""},
        Case{"One. Two! Three", -1, ""}, Case{"Is it? Yes.", 1, "Is it?"}, Case{"Is it? Yes.", 2, "Yes."},
        Case{"3.5 is.not split", 1, "3.5 is.not split"}, Case{"End. ", 2, ""}})
    EXPECT_EQ(modBrain::GetSentence(c.text, c.n), c.sentence) << c.text << " #" << c.n;
}

TEST(CleanSentence, GivesTidySentences) {
  struct Case {
    const char* text;
    const char* cleaned;
  };
  // The first letter is capitalised and all-caps text is lowered. Repeated marks collapse to one,
  // and ";" and "/" become ".". A line break splits the text into sentences, and abbreviations
  // such as "u r teh" are expanded. A one-letter text gives "".
  for (const Case& c :
       {Case{"hello world", "Hello world."}, Case{"HELLO THERE, FRIEND", "Hello there, friend."},
        Case{"i dont know", "I don't know."}, Case{"a", ""}, Case{"a.", ""}, Case{"", ""},
        Case{"first line\r\nsecond line", "First line. Second line."},
        Case{"is it true?? yes!!", "Is it true? Yes!"}, Case{"a list;", "A list."}, Case{"path/", "Path."},
        Case{"...what", "what."}, Case{"u r teh best", "You are the best."}})
    EXPECT_EQ(modBrain::CleanSentence(c.text), c.cleaned) << c.text;
}

TEST(FixProperNouns, CapitalisesPlacesAndCapitalAnswers) {
  struct Case {
    const char* text;
    bool keepAt;
    const char* fixed;
  };
  // With keepAt false, "@" becomes a sentence break, giving "A. B."; with it true, "@" becomes
  // "<at>". Place names are capitalised even inside another word, as in "euthanAsia". The dots of
  // "d.c." start a new sentence, so "Is" is capitalised.
  for (const Case& c :
       {Case{"what is the capital of france", true, "What is The capital of France."},
        Case{"a @ b", false, "A. B."}, Case{"a @ b", true, "A <at> b."},
        Case{"the euthanasia debate", true, "The euthanAsia debate."}, Case{"yes i do", true, "Yes i do."},
        Case{"i'm in south america", true, "I'm in South America."},
        Case{"we flew from usa to europe", false, "We flew from USA to Europe."},
        Case{"washington d.c. is big", false, "Washington d.c. Is big."}})
    EXPECT_EQ(modBrain::FixProperNouns(c.text, c.keepAt), c.fixed) << c.text;
}

TEST(FixTypos, CorrectsAbbreviationsTyposAndGrammar) {
  struct Case {
    const char* text;
    const char* fixed;
  };
  // The result is padded with a blank at each end, replaced words come out in lower case ("TeH"
  // becomes "the"), and a one-letter or blank text gives "". The rows apply in table order, so a
  // later row can rewrite an earlier row's output: "ytou seem" becomes "you are".
  for (const Case& c :
       {Case{"teh end", " the end "}, Case{"TeH End", " the End "}, Case{"u r late", " you are late "},
        Case{"im here", " i am here "}, Case{"you ought to go", " you should to go "},
        Case{"whatsoever", " what isoever "}, Case{"really?!", " really? "},
        Case{"mustn;t go", " mustn'T go "}, Case{"k", ""}, Case{"  ", ""},
        // Two keys that share a blank: one pass takes the first only.
        Case{"adn adn", " and adn "},
        // A repeated row at the end of the table catches the second.
        Case{"becuse becuse", " because because "},
        // A row matches words that an earlier row wrote.
        Case{"ytou seem", " you are "}, Case{"do not not go", " do go "}, Case{"isn't not good", " is good "},
        Case{"^ teh", " ^ teh "}, Case{"say \"hi\"", " say &quot;hi&quot; "},
        Case{"mail me @ home", " mail me <AT> home "}, Case{"sooo cool", " so cool "},
        Case{"could've been", " could have been "}, Case{"i must apologise", " i must apologize "},
        Case{"you shall see", " you will see "}, Case{"see htp: here", " see http: here "},
        Case{"go http:\\\\ now", " go http:// now "}, Case{"line\r\nbreak", " line break "},
        Case{"mr. smith", " Mr smith "}})
    EXPECT_EQ(modBrain::FixTypos(c.text), c.fixed) << c.text;
}

}  // namespace
