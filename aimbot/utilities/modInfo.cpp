// The bot's text and page utilities.
#include "aimbot/utilities/modInfo.h"

#include <QDate>
#include <QString>

#include <array>
#include <memory>
#include <utility>

#include "base/Encoding.h"
#include "base/Text.h"

namespace modInfo {
namespace {

using vel::replaceAll;

// Control words that stand for one character; each is recognised only with its closing blank.
struct CharacterWord {
  std::string_view word;
  char character;
};
constexpr std::array<CharacterWord, 7> kCharacterWords{{
    {"bullet ", '\x95'},
    {"emdash ", '\x97'},
    {"ldblquote ", '\x93'},
    {"lquote ", '\x91'},
    {"rquote ", '\x92'},
    {"rdblquote ", '\x94'},
    {"tab ", '\t'},
}};

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// One paragraph's worth of conversion: the HTML so far and the closing tags still pending (the
// most recent in front, so that written out they close the innermost run first).
class RtfWriter {
 public:
  explicit RtfWriter(std::string_view rtf) : m_rtf(rtf) {}

  // Converts the characters from `at` through `end`.
  void convert(size_t at, size_t end) {
    while (at <= end && at < m_rtf.size()) at = m_rtf[at] == '\\' ? control(at + 1) : plain(at);
  }
  void append(std::string_view html) { m_html += html; }
  std::string html() && { return std::move(m_html); }

 private:
  size_t plain(size_t at) {
    const char c = m_rtf[at];
    if (c == '}')
      closePending();
    else if (c != '{' && c != '\r' && c != '\n')
      text(c);
    return at + 1;
  }

  void text(char c) {
    if (c == '<')
      m_html += "&lt;";
    else if (c == '>')
      m_html += "&gt;";
    else if (c == '&')
      m_html += "&amp;";
    else
      m_html += c;
  }

  void closePending() {
    m_html += m_pending;
    m_pending.clear();
  }

  bool followedBy(size_t at, std::string_view what) const { return m_rtf.substr(at).starts_with(what); }
  // The position after a word that ends in a blank or a backslash: after the blank, or at the backslash.
  size_t pastBlankOrAt(size_t at, std::string_view word) const {
    size_t end = at + word.size();
    return end < m_rtf.size() && m_rtf[end] == ' ' ? end + 1 : end;
  }
  bool endsWord(size_t at) const { return at < m_rtf.size() && (m_rtf[at] == ' ' || m_rtf[at] == '\\'); }

  // A control word or symbol whose first character is at `at`; returns where scanning resumes.
  size_t control(size_t at) {
    if (at >= m_rtf.size()) return at;
    for (const auto& [word, character] : kCharacterWords) {
      if (followedBy(at, word)) {
        text(character);
        return at + word.size();
      }
    }
    for (const auto& [word, tag] : {std::pair{"b", "B"}, std::pair{"i", "I"}}) {
      if (followedBy(at, word) && endsWord(at + 1)) {
        m_html += std::string("<") + tag + ">";
        m_pending.insert(0, std::string("</") + tag + ">");
        return pastBlankOrAt(at, word);
      }
    }
    if (followedBy(at, "plain") && endsWord(at + 5)) {
      closePending();
      return pastBlankOrAt(at, "plain");
    }
    return symbol(at);
  }

  size_t symbol(size_t at) {
    const char c = m_rtf[at];
    if (c == '\'') return escape(at);
    if (c == '~')
      text(' ');
    else if (c == '{' || c == '}' || c == '\\')
      text(c);
    else if (c == '\r' || c == '\n')
      m_html += "\r\n";
    else
      return skipWord(at);
    return at + 1;
  }

  // "\'hh": the Windows-1252 character of code hh. Code 0 and digits that are not hexadecimal
  // give nothing.
  size_t escape(size_t at) {
    if (at + 2 >= m_rtf.size()) return m_rtf.size();
    const int high = hexDigit(m_rtf[at + 1]);
    const int low = hexDigit(m_rtf[at + 2]);
    if (high >= 0 && low >= 0 && high * 16 + low != 0) text(static_cast<char>(high * 16 + low));
    return at + 3;
  }

  // A word that stands for nothing here: skipped through its closing blank, or up to the backslash
  // that starts the next one.
  size_t skipWord(size_t at) {
    while (at < m_rtf.size() && m_rtf[at] != '\\') {
      if (m_rtf[at++] == ' ') break;
    }
    return at;
  }

  std::string_view m_rtf;
  std::string m_html;
  std::string m_pending;
};

// The position (from 0) of the carriage return of the first line break at or after `from` that
// is followed by `word`; npos when there is none.
size_t lineStarting(std::string_view rtf, std::string_view word, size_t from) {
  const std::string marker = "\r\n" + std::string(word);
  return rtf.find(marker, from);
}

std::string removeAll(std::string text, std::initializer_list<std::string_view> parts) {
  for (std::string_view part : parts) text = replaceAll(text, part, "");
  return text;
}

std::string withoutIcons(std::string text) {
  for (std::string_view icon : {"admin_icon.gif", "dt_icon.gif", "free_icon.gif", "aol_icon.gif"})
    text = replaceAll(text, "<IMG SRC=\"" + std::string(icon) + "\">", "");
  return text;
}

std::string withoutPageFrame(std::string text) {
  text = removeAll(std::move(text), {"<HTML>", "</HTML>", "<HEAD>", "</HEAD>", "<TITLE>", "</TITLE>",
                                     "User Information for ", "<BODY BGCOLOR=#CCCCCC>"});
  return withoutIcons(std::move(text));
}

}  // namespace

std::string RtfToHtml(std::string_view richText) {
  const size_t deflang = lineStarting(richText, "\\deflang", 0);
  if (deflang == std::string_view::npos) return "";
  size_t start = deflang + 2;
  size_t end = lineStarting(richText, "\\par", start);
  if (end == std::string_view::npos) return "";
  RtfWriter writer(richText);
  while (true) {
    writer.convert(start, end);
    const size_t next = lineStarting(richText, "\\par", end + 1);
    if (next == std::string_view::npos) return std::move(writer).html();
    writer.append("<br>");
    start = end + 2;
    end = next;
  }
}

net::FetchRules PageRules() {
  return {.timeout = std::chrono::seconds(30),
          .maxBody = 2 * 1024 * 1024,
          .plainHttp = true,
          .cutAtMaxBody = true,
          .userAgent = "vb wininet"};
}

void FetchUrl(net::WebFetcher& fetcher, std::string_view url, std::function<void(std::string)> done) {
  const QUrl address(QString::fromStdString(vel::cp1252ToUtf8(vel::trim(url))), QUrl::StrictMode);
  fetcher.get(address,
              [done = std::move(done)](net::FetchResult page) { done(page.ok ? std::move(page.body) : ""); });
}

std::string ShortDateText(std::string_view text, int currentYear) {
  std::string out = removeAll(std::string(text), {"Mon ", "Tue ", "Wed ", "Thu ", "Fri ", "Sat ", "Sun "});
  static constexpr std::array<std::string_view, 12> kMonths{"Jan ", "Feb ", "Mar ", "Apr ", "May ", "Jun ",
                                                            "Jul ", "Aug ", "Sep ", "Oct ", "Nov ", "Dec "};
  for (size_t month = 0; month < kMonths.size(); ++month)
    out = replaceAll(out, kMonths[month], std::to_string(month + 1) + "/");
  return replaceAll(out, std::to_string(currentYear), "");
}

std::string ShortDateText(std::string_view text) {
  return ShortDateText(text, QDate::currentDate().year());
}

std::string StripDateParts(std::string_view text) {
  std::string out = replaceAll(text, "Sun ", "");
  for (int month = 1; month <= 12; ++month) out = replaceAll(out, std::to_string(month) + "/", "");
  return out;
}

std::string& ProfileHtmlClean(std::string& text) {
  text = withoutPageFrame(std::move(text));
  text = removeAll(
      std::move(text),
      {"<SUP>", "</SUP>", "<H1>", "<H2>", "<H3>", "<hr>", "<PRE>", "</PRE>", "<PRE=",
       "<br><I>Legend:</I><br><br> : Normal AIM User<br> : AOL User <br> : Trial AIM User <br> : Administrator",
       "<B></B>"});
  return text;
}

std::string& ProfileHtmlStrip(std::string& text, std::string_view ownScreenName) {
  text = withoutPageFrame(std::move(text));
  text = removeAll(std::move(text), {"<SUP>", "</SUP>", "<br>", "<H1>", "<H2>", "<H3>", "<PRE>", "</PRE>",
                                     "<PRE=", "</A>", "Username :", "<B>", "</B>", "      "});
  if (!ownScreenName.empty()) text = replaceAll(text, ownScreenName, "");
  return text;
}

}  // namespace modInfo
