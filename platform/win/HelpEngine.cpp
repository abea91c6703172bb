// The help engine: topics of help documents, the partial-key match, and opening at a topic.
#include "platform/win/HelpEngine.h"

#include <zlib.h>

#include <QRegularExpression>
#include <QString>
#include <QUrl>
#include <algorithm>
#include <cstdlib>

#include "base/Encoding.h"
#include "base/Files.h"
#include "base/Text.h"
#include "platform/win/HelpDocuments.h"

namespace win {

namespace fs = std::filesystem;

namespace {

constexpr size_t kMaxHelpBytes = 4 * 1024 * 1024;  // a help document beyond this is read only so far

enum class DocKind { Html, Manual, Page, Text };

// Lower-cased so ".HTML" and ".Htm" pick the same kind; the leading dot stays, as in ".page".
std::string lowerExtension(const fs::path& file) {
  return vel::toLower(file.extension().string());
}

// The extension is tested first, so a ".html" or ".page" name never reaches the manual-page test;
// anything that is none of these is read line by line as text.
DocKind kindOf(const fs::path& file) {
  std::string ext = lowerExtension(file);
  if (ext == ".html" || ext == ".htm") return DocKind::Html;
  if (ext == ".page") return DocKind::Page;
  if (isManualPage(file)) return DocKind::Manual;
  return DocKind::Text;
}

// The whole document, gzip-compressed or not; empty when unreadable.
std::string readDocument(const fs::path& file) {
  // gzopen also reads a file that is not gzip-compressed, passing its bytes through unchanged, so
  // one reader serves plain and compressed documents alike.
  gzFile in = gzopen(file.c_str(), "rb");
  if (!in) return {};
  std::string text;
  char buffer[16384];
  int n;
  while ((n = gzread(in, buffer, sizeof buffer)) > 0 && text.size() < kMaxHelpBytes) text.append(buffer, n);
  gzclose(in);
  return text;
}

// Plain text of a piece of markup: tags dropped, common entities decoded, white space collapsed.
std::string markupText(const QString& markup) {
  // Static so the pattern is compiled once; it removes every tag and keeps the text between tags.
  static const QRegularExpression tags("<[^>]*>");
  QString text = markup;
  text.remove(tags);
  text.replace("&nbsp;", " ").replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"");
  // "&amp;" is decoded last, so "&amp;lt;" becomes the literal "&lt;" rather than "<".
  text.replace("&#39;", "'").replace("&amp;", "&");
  // Collapsing white space joins a title that is split over several source lines; the result is
  // Windows-1252, like every topic title.
  return vel::utf8ToCp1252(text.simplified().toStdString());
}

std::vector<HelpTopic> htmlTopics(const std::string& text) {
  // Matches either a heading h1 to h6 closed at the same level (captures 1 level, 2 attributes, 3
  // content) or an anchor with a name attribute (4 attributes, 5 name, 6 content); lazy bodies
  // stop at the first closing tag.
  static const QRegularExpression pattern(
      R"(<h([1-6])\b([^>]*)>(.*?)</h\1>|<a\b([^>]*\bname\s*=\s*["']([^"']+)["'][^>]*)>(.*?)</a>)",
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression idAttr(R"(\b(?:id|name)\s*=\s*["']([^"']+)["'])",
                                         QRegularExpression::CaseInsensitiveOption);
  std::vector<HelpTopic> topics;
  auto it = pattern.globalMatch(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  while (it.hasNext()) {
    auto m = it.next();
    bool heading = !m.captured(1).isEmpty();
    QString title = heading ? m.captured(3) : m.captured(6);
    // A heading's anchor is the first id or name in its attributes, else one inside its content:
    // <h2><a name="setup">Setup</a></h2> gives title "Setup" and anchor "setup", and a heading
    // with neither gets an empty anchor.
    QString anchor = heading ? idAttr.match(m.captured(2) + " " + m.captured(3)).captured(1) : m.captured(5);
    std::string plain = markupText(title);
    // A heading or anchor with no text left after stripping, such as an image link, gives no
    // topic.
    if (!plain.empty()) topics.push_back({plain, anchor.toStdString()});
  }
  return topics;
}

// Text of a manual page line: font changes and quotes dropped, "\-" made a hyphen.
std::string manualText(std::string line) {
  // Removes the font escapes \fB, \fI, \fR, \fP, \f1 to \f4 and \f( with a two-letter name, the
  // zero-width \&, and \( special characters with their two-letter names.
  static const QRegularExpression fonts(R"(\\f[BIRP1-4]|\\f\(..|\\&|\\\(..)");
  QString q = QString::fromStdString(line);
  q.remove(fonts).replace("\\-", "-").replace("\\e", "\\").remove('"');
  return vel::utf8ToCp1252(q.simplified().toStdString());
}

std::vector<HelpTopic> manualTopics(const std::string& text) {
  std::vector<HelpTopic> topics;
  bool tagNext = false;
  for (const std::string& line : vel::splitLines(text)) {
    // Section and subsection headers become topics with an empty anchor: ".SH OPTIONS" gives
    // "OPTIONS".
    if (line.starts_with(".SH ") || line.starts_with(".SS ")) {
      topics.push_back({manualText(line.substr(4)), ""});
    } else if (line.starts_with(".TP")) {
      // Only the one line after ".TP", the item's tag, is taken.
      tagNext = true;
      continue;
    } else if (tagNext && !line.starts_with(".\\\"")) {
      // A macro line keeps what follows its first blank, so ".B \-v" gives "\-v" and then "-v"; a
      // dot line without a blank gets npos, which wraps to 0 after + 1, so the whole line is kept.
      std::string item =
          line.starts_with(".") ? line.substr(std::min(line.size(), line.find(' ') + 1)) : line;
      topics.push_back({manualText(item), ""});
    }
    tagNext = false;
  }
  // Drops titles that manualText left empty, such as a header holding only quotes or escapes.
  std::erase_if(topics, [](const HelpTopic& t) { return t.title.empty(); });
  return topics;
}

std::vector<HelpTopic> pageTopics(const std::string& text, const std::string& pageId) {
  // Every <title> of a help page, whether the page's own or a section's, becomes a topic anchored
  // at the page id, so each of them opens the page.
  static const QRegularExpression title(R"(<title\b[^>]*>(.*?)</title>)",
                                        QRegularExpression::DotMatchesEverythingOption);
  std::vector<HelpTopic> topics;
  auto it = title.globalMatch(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  while (it.hasNext()) {
    std::string plain = markupText(it.next().captured(1));
    if (!plain.empty()) topics.push_back({plain, pageId});
  }
  return topics;
}

std::vector<HelpTopic> textTopics(const std::string& text) {
  std::vector<HelpTopic> topics;
  for (const std::string& line : vel::splitLines(text)) {
    std::string t = vel::trim(vel::utf8ToCp1252(line));
    if (!t.empty()) topics.push_back({t, ""});
  }
  return topics;
}

std::vector<HelpTopic> folderTopics(const fs::path& folder) {
  std::vector<fs::path> pages;
  std::error_code ec;
  // An error ends the listing quietly through ec, and the pages found so far are kept.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (lowerExtension(it->path()) == ".page") pages.push_back(it->path());
  // Sorting by path keeps the topic order the same whatever order the directory yields.
  std::sort(pages.begin(), pages.end());
  std::vector<HelpTopic> topics;
  for (const auto& page : pages) {
    // The page id is the file name without its extension: "printing.page" gives "printing".
    auto more = pageTopics(readDocument(page), page.stem().string());
    topics.insert(topics.end(), more.begin(), more.end());
  }
  return topics;
}

std::vector<std::string> words(std::string_view text) {
  std::vector<std::string> out;
  // Splitting on single blanks gives empty pieces for runs of blanks; these are dropped.
  for (auto& w : vel::split(text, " "))
    if (!w.empty()) out.push_back(w);
  return out;
}

bool everyWordBeginsAWord(const std::string& title, const std::vector<std::string>& keyWords) {
  std::vector<std::string> titleWords = words(title);
  // Each key word must begin some title word, in any order and any case: key "net set" matches
  // "Network Settings", but "work" does not match "Network".
  return std::all_of(keyWords.begin(), keyWords.end(), [&](const std::string& k) {
    return std::any_of(titleWords.begin(), titleWords.end(),
                       [&](const std::string& w) { return vel::startsWithNoCase(w, k); });
  });
}

// What the desktop opens for a topic of a document.
std::string viewerTarget(const fs::path& document, const HelpTopic& topic) {
  std::error_code ec;
  // A folder of help pages opens as help:<folder name>/<page id>, for example
  // "help:gnome-help/printing".
  if (fs::is_directory(document, ec)) return "help:" + document.filename().string() + "/" + topic.anchor;
  switch (kindOf(document)) {
    case DocKind::Html: {
      QUrl url = QUrl::fromLocalFile(QString::fromStdString(document.string()));
      if (!topic.anchor.empty()) url.setFragment(QString::fromStdString(topic.anchor));
      return url.toString(QUrl::FullyEncoded).toStdString();
    }
    case DocKind::Manual: {
      // "ls.1.gz" drops ".gz" to "ls.1", which gives "man:ls(1)"; an uncompressed "ls.1" gives the
      // same address.
      fs::path name = lowerExtension(document) == ".gz" ? document.stem() : document.filename();
      return "man:" + name.stem().string() + "(" + name.extension().string().substr(1) + ")";
    }
    default:
      // A lone help page or text document opens as its path; the topic decides only whether
      // anything opens at all.
      return document.string();
  }
}

}  // namespace

std::vector<HelpTopic> helpTopics(const fs::path& document) {
  std::error_code ec;
  // Folders are tested first, because a folder is read through its pages rather than as a file.
  if (fs::is_directory(document, ec)) return folderTopics(document);
  // The error_code overloads report a missing or inaccessible path as false instead of throwing,
  // so such a path gives no topics.
  if (!fs::is_regular_file(document, ec)) return {};
  std::string text = readDocument(document);
  switch (kindOf(document)) {
    case DocKind::Html:
      return htmlTopics(text);
    case DocKind::Manual:
      return manualTopics(text);
    case DocKind::Page:
      return pageTopics(text, document.stem().string());
    case DocKind::Text:
      return textTopics(text);
  }
  return {};
}

std::optional<HelpTopic> bestTopic(const std::vector<HelpTopic>& topics, std::string_view key) {
  // The tiers run in order, and within each the first topic in document order wins: key "print"
  // over ["Reprint", "Printing"] picks "Printing" in the first tier, although "Reprint" comes
  // first.
  std::string k = vel::trim(key);
  if (k.empty()) return std::nullopt;
  for (const auto& t : topics)
    if (vel::startsWithNoCase(vel::trim(t.title), k)) return t;
  for (const auto& t : topics)
    if (vel::containsNoCase(t.title, k)) return t;
  std::vector<std::string> keyWords = words(k);
  for (const auto& t : topics)
    if (everyWordBeginsAWord(t.title, keyWords)) return t;
  return std::nullopt;
}

bool WinHelpA(Launcher& launcher, std::string_view helpFile, unsigned command, std::string_view key) {
  // Any other help command is declined without reading the file.
  if (command != kHelpPartialKey || vel::trim(helpFile).empty()) return false;
  // The caller's path is Windows-1252 and is converted to UTF-8 for the file system.
  fs::path document = vel::cp1252ToUtf8(vel::trim(helpFile));
  auto topic = bestTopic(helpTopics(document), key);
  if (!topic) return false;
  return launcher.openWithDefault(viewerTarget(document, *topic));
}

std::string desktopHelpFile() {
  const char* env = std::getenv("XDG_DATA_DIRS");
  // An unset or empty variable falls back to the default of the XDG base directory specification.
  std::string dirs = env && *env ? env : "/usr/local/share:/usr/share";
  for (const std::string& dir : vel::split(dirs, ":")) {
    // Empty entries, as from "::" or a trailing colon, are skipped rather than taken as the
    // current folder.
    if (dir.empty()) continue;
    fs::path folder = fs::path(dir) / "help" / "C" / "gnome-help";
    std::error_code ec;
    // The first existing folder in list order wins, so earlier data folders take precedence.
    if (fs::is_directory(folder, ec)) return vel::utf8ToCp1252(folder.string());
  }
  return {};
}

}  // namespace win
