// The date-text editors and the profile-page clean-up.
#include <gtest/gtest.h>

#include <QDate>

#include <string>

#include "aimbot/utilities/modInfo.h"

namespace {

// Each occurrence of the year passed as the second argument is removed, leaving the space before
// it, so "20262026" vanishes whole. "2025" stays because it is not the year passed, and upper-case
// "MON JAN" is left untouched.
TEST(ShortDateText, DropsDayNamesNumbersMonthsAndRemovesTheYear) {
  struct Case {
    const char* text;
    const char* shortened;
  };
  for (const Case& c : {Case{"Mon Jan 15 10:30:00 2026", "1/15 10:30:00 "}, Case{"Sun Dec 31 2026", "12/31 "},
                        Case{"Wed Oct 1 2025", "10/1 2025"}, Case{"MON JAN 15", "MON JAN 15"},
                        Case{"Sat May 2 20262026", "5/2 "}})
    EXPECT_EQ(modInfo::ShortDateText(c.text, 2026), c.shortened) << c.text;
}

// Without a year argument the current year is used, so the input is built from today's date and
// the result does not depend on when the test runs.
TEST(ShortDateText, TakesTheYearOfToday) {
  const std::string year = std::to_string(QDate::currentDate().year());
  EXPECT_EQ(modInfo::ShortDateText("Fri Feb 6 10:00:00 " + year), "2/6 10:00:00 ");
}

// Month prefixes are removed in ascending order, so in "11/15" the "1/" inside "11/" goes first
// and leaves "115"; "12/25" loses its "2/" the same way.
TEST(StripDateParts, RemovesSundayThenTheMonthNumbersInAscendingOrder) {
  struct Case {
    const char* text;
    const char* stripped;
  };
  for (const Case& c : {Case{"Sun 3/4", "4"}, Case{"10/5", "5"}, Case{"11/15", "115"}, Case{"12/25", "125"},
                        Case{"Mon 3/4", "Mon 4"}, Case{"", ""}})
    EXPECT_EQ(modInfo::StripDateParts(c.text), c.stripped) << c.text;
}

// A profile page as the chat service serves it (shortened).
const std::string kProfile =
    "<HTML><HEAD><TITLE>User Information for Jo</TITLE></HEAD><BODY BGCOLOR=#CCCCCC>"
    "<IMG SRC=\"free_icon.gif\"><IMG SRC=\"dt_icon.gif\"><H1>Jo</H1><hr><B>Username :</B> Jo<br>"
    "<PRE>likes cats</PRE><SUP>1</SUP><HR>"
    "<br><I>Legend:</I><br><br> : Normal AIM User<br> : AOL User <br> : Trial AIM User <br> : Administrator"
    "<B></B></BODY></HTML>";

TEST(ProfileHtmlClean, RemovesTheFrameIconsHeadingsAndLegendButKeepsLineBreaks) {
  std::string page = kProfile;
  std::string& cleaned = modInfo::ProfileHtmlClean(page);
  // ProfileHtmlClean edits the string in place and returns a reference to that same object.
  EXPECT_EQ(&cleaned, &page);
  EXPECT_EQ(page, "JoJo</H1><B>Username :</B> Jo<br>likes cats1<HR></BODY>");
}

TEST(ProfileHtmlStrip, RemovesMarkupLabelsAndTheBotsOwnScreenNameEverywhere) {
  std::string page = kProfile;
  modInfo::ProfileHtmlStrip(page, "Jo");
  EXPECT_EQ(
      page,
      "</H1><hr> likes cats1<HR><I>Legend:</I> : Normal AIM User : AOL User  : Trial AIM User  : Administrator</BODY>");
  // The screen name is removed even inside other words, so "Joan" loses its "Jo".
  std::string inWords = "Joan met Jo";
  EXPECT_EQ(modInfo::ProfileHtmlStrip(inWords, "Jo"), "an met ");
}

TEST(ProfileHtmlStrip, BeforeTheServerNamesTheBotNoNameIsRemoved) {
  std::string page = "<B>Jo</B>      here";
  // An empty screen name removes no text, but the tags and the run of spaces still go, joining
  // "Jo" and "here".
  EXPECT_EQ(modInfo::ProfileHtmlStrip(page, ""), "Johere");
}

}  // namespace
