// The RTF reader and writer: round trips of every attribute, what other editors write, damaged
// input, plain text files, and files made by LibreOffice where it is installed.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <filesystem>
#include <fstream>
#include <utility>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/Files.h"
#include "organizer/logic/RichText.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace {

using namespace organizer::rtf;
using namespace Qt::Literals::StringLiterals;

// Builds a run with the given formatting. The defaults are Arial at 12 points, not bold, italic or
// underlined, and no colour. Only a colour that is passed sets hasColor, so passing 0x000000 still
// differs in hasColor from passing no colour at all.
organizer::rtf::Run run(QString text, bool b = false, bool i = false, bool u = false,
                        QString font = QStringLiteral("Arial"), double size = 12,
                        std::optional<uint32_t> color = std::nullopt) {
  CharFormat f;
  f.bold = b, f.italic = i, f.underline = u, f.font = std::move(font), f.pointSize = size;
  if (color) f.hasColor = true, f.color = *color;
  return organizer::rtf::Run{f, std::move(text)};
}

// The sample covers every alignment and mixes of bold, italic and underline. It also has another
// font, a fractional size (10.5), two colours, characters above 7 bits, and a character above
// U+FFFF. It includes the RTF specials {, } and backslash, an empty paragraph, and a tab and a
// line break inside one run.
Document sample() {
  Document d;
  d.paragraphs.push_back({Align::Left,
                          {run(u"Plain "_s), run(u"bold"_s, true), run(u" and "_s),
                           run(u"italic underlined"_s, false, true, true)}});
  d.paragraphs.push_back(
      {Align::Center, {run(u"Centred in Times 18"_s, false, false, false, u"Times New Roman"_s, 18)}});
  d.paragraphs.push_back(
      {Align::Right, {run(u"red 10.5"_s, true, false, false, u"Arial"_s, 10.5, 0xff0000)}});
  d.paragraphs.push_back(
      {Align::Justify, {run(u"caf\u00e9 \u20ac \u2014 \u65e5\u672c {braces} \\back\\slash"_s)}});
  // A paragraph with no runs at all; it must still come back as a paragraph of its own.
  d.paragraphs.push_back({Align::Left, {}});
  d.paragraphs.push_back(
      {Align::Left, {run(QString::fromUtf16(u"tab\there") + QChar(QChar::LineSeparator) + u"next line"_s)}});
  d.paragraphs.push_back(
      {Align::Left, {run(u"emoji \U0001F600 end"_s, false, false, false, u"Arial"_s, 12, 0x1234ab)}});
  return d;
}

// Checks four things in turn: the output is seen as RTF, every byte lies from 0x0A to 0x7F,
// reading gives an equal document, and writing what was read gives the same bytes.
TEST(RichText, WrittenDocumentsReadBackWithEveryAttribute) {
  const Document original = sample();
  const QByteArray rtf = write(original);
  EXPECT_TRUE(isRtf(rtf));
  // Only 7-bit bytes: readers on any code page take it.
  for (char c : rtf) EXPECT_GE(static_cast<unsigned char>(c), 0x0A) << "control byte";
  // ASSERT returns from the test at the first byte of 0x80 or more, so one bad character reports
  // once, not once per byte.
  for (char c : rtf) ASSERT_LT(static_cast<unsigned char>(c), 0x80);
  EXPECT_EQ(read(rtf), original);
  // Byte equality ties the writer to one form: a second write of the same content may not reorder
  // tables or escapes.
  EXPECT_EQ(write(read(rtf)), rtf);
}

// One read case: a name printed on failure, the RTF source, and the expected plain text.
struct ReadCase {
  const char* name;
  const char* rtf;
  const char16_t* text;  // paragraphs joined by '\n'
};

// Only plainText() is compared, so these cases test which characters survive, not their formats.
TEST(RichText, ReadsTextOfWhatOtherEditorsWrite) {
  const ReadCase cases[] = {
      {"unknown control words are ignored", R"({\rtf1\ansi\foo12\barbaz Hello\qux  world})", u"Hello world"},
      {"unknown groups keep their text", R"({\rtf1 a{\mystery b}c})", u"abc"},
      {"starred groups are skipped", R"({\rtf1 a{\*\generator Writer;}{\*\unknown x{y}}b})", u"ab"},
      {"tables and information are skipped",
       R"({\rtf1{\fonttbl{\f0 Arial;}}{\colortbl;\red1\green2\blue3;}{\stylesheet{\s1 Normal;}}{\info{\title T}}x})",
       u"x"},
      {"hex escapes are Windows-1252", R"({\rtf1\ansi caf\'e9 \'80 \'93q\'94})",
       u"caf\u00e9 \u20ac \u201cq\u201d"},
      {"\\u takes its fallback characters away", R"({\rtf1\uc1 \u8364?\u-10179\'3f\u-8704?x})",
       u"\u20ac\U0001F600x"},
      {"\\uc2 drops two fallbacks", R"({\rtf1\uc2 \u26085\'93\'fa!})", u"\u65e5!"},
      {"field results stay, instructions go",
       R"({\rtf1 see {\field{\*\fldinst HYPERLINK "x"}{\fldrslt here}} now})", u"see here now"},
      {"pictures are skipped", R"({\rtf1 a{\pict\pngblip 89504e47}b})", u"ab"},
      {"binary data is skipped", "{\\rtf1 a{\\bin3 {}}b}", u"ab"},
      {"paragraphs, lines and tabs", R"({\rtf1 one\par two\line three\tab four\par})",
       u"one\ntwo\u2028three\tfour"},
      {"escaped symbols", R"({\rtf1 \{\}\\\~x\_y\emdash\endash\lquote\rquote\ldblquote\rdblquote\bullet})",
       u"{}\\\u00a0x\u2011y\u2014\u2013\u2018\u2019\u201c\u201d\u2022"},
      {"line ends in the source are no text", "{\\rtf1 a\r\nb\nc}", u"abc"},
      {"a backslash before a line end is a paragraph", "{\\rtf1 a\\\nb}", u"a\nb"},
      {"text after the last brace survives", R"({\rtf1 a}b)", u"ab"},
      {"a missing closing brace loses nothing", R"({\rtf1 {\b a)", u"a"},
      {"stray closing braces", R"(}}{\rtf1 a}}b)", u"ab"},
      {"a lone minus is text", R"({\rtf1 \b- x})", u"- x"},
      {"huge parameters are clamped", R"({\rtf1\fs99999999999999 a\u99999999999 b})", u"ab"},
      {"empty input", "", u""},
  };
  for (const ReadCase& c : cases)
    EXPECT_EQ(read(QByteArray(c.rtf)).plainText(), QString::fromUtf16(c.text)) << c.name;
}

// \u takes a signed 16-bit number: characters from U+8000 up are written negative, which is what
// every other reader expects (a number above 32767 is out of range for them).
TEST(RichText, UnicodeCharactersAreWrittenAsSigned16BitNumbers) {
  // Each expected number is the UTF-16 code unit, minus 65536 from 32768 up. So 0x8000 is -32768
  // and 0xFFFD is 65533 - 65536 = -3. U+1F600 is written as its halves 55357 and 56832, which give
  // -10179 and -8704. Every number is followed by one "?" fallback.
  const std::pair<QString, QByteArray> cases[] = {
      {QString(QChar(0x0100)), "\\u256?"},
      {QString(QChar(0x7FFF)), "\\u32767?"},
      {QString(QChar(0x8000)), "\\u-32768?"},
      {QString(QChar(0xFFFD)), "\\u-3?"},
      {u"\u65e5"_s, "\\u26085?"},
      {u"\U0001F600"_s, "\\u-10179?\\u-8704?"},
  };
  for (const auto& [text, expected] : cases) {
    Document d;
    // The angle brackets mark where the escape must sit, so the check proves nothing else is
    // written between them.
    d.paragraphs.push_back({Align::Left, {run(u"<"_s + text + u">"_s)}});
    const QByteArray rtf = write(d);
    // The check is for containment because the header and tables around the text are not under
    // test here.
    EXPECT_TRUE(rtf.contains("<" + expected + ">")) << expected.constData() << " in " << rtf.constData();
    // Reading back must restore the same characters, so the reader maps negative numbers to the
    // same code units.
    EXPECT_EQ(read(rtf).plainText(), u"<"_s + text + u">"_s) << expected.constData();
  }
}

// A negative \bin length skips nothing: the reader goes on after it and comes to an end. Read in a
// child so that a reader going round for ever shows as a failure, not a stuck suite.
TEST(RichText, NegativeBinaryLengthsSkipNothingAndTheReadEnds) {
  // In "past the end", a length beyond the input takes everything after it, so only "a" is left.
  // In "negative at the end", the input stops right after the number, with no text or brace.
  const ReadCase cases[] = {
      {"negative", R"({\rtf1 \bin-7 x})", u"x"},
      {"minus one", R"({\rtf1 a\bin-1 b})", u"ab"},
      {"negative at the end", R"({\rtf1 \bin-2147483647)", u""},
      {"zero", R"({\rtf1 \bin0 x})", u"x"},
      {"past the end", R"({\rtf1 a\bin2147483647 xyz})", u"a"},
  };
  for (const ReadCase& c : cases) {
    // The forked child reads the case and exits 0 on a match or 1 otherwise. _exit skips the
    // atexit handlers of the copied test process.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(read(QByteArray(c.rtf)).plainText() == QString::fromUtf16(c.text) ? 0 : 1);
    // An empty result means the child had not ended within ten seconds; the case is then reported
    // as a read that never ends.
    const std::optional<int> ended = testing_support::waitForChild(child, std::chrono::seconds(10));
    if (!ended) {
      ADD_FAILURE() << c.name << ": the read never ends";
      continue;
    }
    const int status = *ended;
    // Wrong text gives exit status 1, and a crash ends the child by a signal, so WIFEXITED is
    // false. Both fail this check.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.name << ": wrong text or crash";
  }
}

// The colour table's first entry is empty, so \cf1 is red and \cf2 is blue. \fs36 is in
// half-points and gives 18. A starred \panose group sits inside the Arial font entry.
TEST(RichText, ReadsFormattingFromTablesAndGroups) {
  const Document d = read(
      R"({\rtf1\ansi\deff1{\fonttbl{\f0\froman Times New Roman;}{\f1\fswiss{\*\panose 0}Arial;}})"
      R"({\colortbl;\red255\green0\blue0;\red0\green0\blue255;})"
      R"(\pard\qc\f0\fs36 Title\par\pard plain {\b\i bold-italic} {\ul under\ulnone over} {\cf2 blue}\cf1 red\par)"
      R"(\pard\qr\plain\b0 right})");
  // Two \par plus the text after the last one make three paragraphs.
  ASSERT_EQ(d.paragraphs.size(), 3u);
  EXPECT_EQ(d.paragraphs[0].align, Align::Center);
  EXPECT_EQ(d.paragraphs[0].runs[0].format.font, u"Times New Roman"_s);
  EXPECT_EQ(d.paragraphs[0].runs[0].format.pointSize, 18);
  const auto& runs = d.paragraphs[1].runs;
  // \pard puts alignment back to left after the first paragraph's \qc.
  EXPECT_EQ(d.paragraphs[1].align, Align::Left);
  // Runs keep the spaces between groups, hence trimmed(). When no run matches, a failure is added
  // and a default CharFormat is returned, so the checks that follow still run.
  auto find = [&](const QString& text) {
    for (const auto& r : runs)
      if (r.text.trimmed() == text) return r.format;
    ADD_FAILURE() << "no run " << text.toStdString();
    return CharFormat();
  };
  EXPECT_TRUE(find(u"bold-italic"_s).bold && find(u"bold-italic"_s).italic);
  EXPECT_TRUE(find(u"under"_s).underline);
  EXPECT_FALSE(find(u"over"_s).underline);
  // \cf2 applies only inside its group; when the group closes, the later \cf1 makes "red" red.
  EXPECT_EQ(find(u"blue"_s).color, 0x0000ffu);
  EXPECT_EQ(find(u"red"_s).color, 0xff0000u);
  EXPECT_FALSE(find(u"plain"_s).bold);
  // \plain goes back to the default font, \deff1.
  EXPECT_EQ(d.paragraphs[2].align, Align::Right);
  // The font name must be "Arial", without anything from the starred panose group in the same
  // entry.
  EXPECT_EQ(d.paragraphs[2].runs[0].format.font, u"Arial"_s);
  // \plain also drops the colour set by \cf1 in the previous paragraph.
  EXPECT_FALSE(d.paragraphs[2].runs[0].format.hasColor);
}

// Inputs the fuzz target once tripped on: what is read writes out and reads back unchanged.
TEST(RichText, FuzzRegressionsRoundTrip) {
  // The raw bytes are not compared; the first written form must be a fixed point of reading and
  // then writing again.
  for (const auto& entry :
       std::filesystem::directory_iterator(VEL_SOURCE_DIR "/tests/fuzz/regressions/rtf")) {
    const std::string bytes = vel::readWholeFile(entry.path());
    const QByteArray written = write(read(QByteArray::fromStdString(bytes)));
    EXPECT_EQ(write(read(written)), written) << entry.path();
  }
}

// Read in pieces of whole paragraphs, the pieces joined make the document read at once: every
// piece holds the formats seen so far, and no paragraph is lost or added where a piece ends.
TEST(RichText, ReadInPiecesGivesTheDocumentReadAtOnce) {
  // The inputs include an empty input, a header-only document, a trailing \par, leading empty
  // paragraphs, a group left open across a \par, and text without an RTF header.
  std::vector<QByteArray> inputs = {write(sample()),
                                    "",
                                    "{\\rtf1}",
                                    "{\\rtf1 a\\par}",
                                    "{\\rtf1 \\par\\par b}",
                                    "{\\rtf1 {\\b a\\par} b\\par c",
                                    "words without a header\\par more"};
  for (const auto& entry : std::filesystem::directory_iterator(VEL_SOURCE_DIR "/tests/fuzz/regressions/rtf"))
    inputs.push_back(QByteArray::fromStdString(vel::readWholeFile(entry.path())));
  for (const QByteArray& input : inputs) {
    // Each input is read with four values of readPacked's last argument. The result is compared
    // against one readPacked call without a callback.
    for (const size_t pieceSpans : {1, 2, 3, 2048}) {
      SCOPED_TRACE(input.left(40).toStdString() + " in pieces of " + std::to_string(pieceSpans));
      PackedDocument joined;
      readPacked(
          input,
          [&](const PackedDocument& piece) {
            // Every piece holds at least one paragraph. Its format table must begin with all
            // formats seen before, in the same order, so the format indices already joined keep
            // their meaning.
            ASSERT_FALSE(piece.paragraphs.empty());
            ASSERT_GE(piece.formats.size(), joined.formats.size());
            EXPECT_TRUE(std::equal(joined.formats.begin(), joined.formats.end(), piece.formats.begin()));
            // The table is replaced rather than appended, because each piece carries every format
            // so far.
            joined.formats = piece.formats;
            for (PackedDocument::Block block : piece.paragraphs) {
              // A piece's indices count from the piece's own start. With 5 spans and 40 characters
              // already joined, a block's firstSpan of 0 becomes 5, and a span starting at 3
              // becomes 43. Blocks are shifted before spans are appended, and spans before text is
              // appended, so each shift uses the old size.
              block.firstSpan += joined.spans.size();
              joined.paragraphs.push_back(block);
            }
            for (PackedDocument::Span span : piece.spans) {
              span.start += joined.text.size();
              joined.spans.push_back(span);
            }
            joined.text += piece.text;
          },
          pieceSpans);
      const PackedDocument whole = readPacked(input);
      EXPECT_EQ(joined.text, whole.text);
      EXPECT_EQ(joined.paragraphs.size(), whole.paragraphs.size());
      // Comparing unpacked documents also checks formats and alignment, not only the text and
      // paragraph count.
      EXPECT_EQ(unpack(joined), unpack(whole));
    }
  }
}

// The text is 200000 nested groups around "b". The test checks only that the outer "a" and "c"
// come out, and that the read ends without exhausting the stack.
TEST(RichText, DeepNestingIsReadWithoutGrowingTheStack) {
  QByteArray deep = "{\\rtf1 a";
  deep += QByteArray(200000, '{') + "b" + QByteArray(200000, '}') + "c}";
  const QString text = read(deep).plainText();
  EXPECT_TRUE(text.startsWith(u'a'));
  EXPECT_TRUE(text.endsWith(u'c'));
}

// From the cases: UTF-8 is decoded when the bytes are valid, and Windows-1252 otherwise. CR LF and
// a lone CR both become "\n", and at most one trailing line end is dropped.
TEST(RichText, PlainTextFilesDecode) {
  struct Case {
    QByteArray bytes;
    const char16_t* text;
  } const cases[] = {
      {"one\r\ntwo\r\n", u"one\ntwo"},        // the line end saving adds is dropped again
      {"one\r\n\r\n", u"one\n"},              // only one of them
      {"caf\xc3\xa9", u"caf\u00e9"},          // UTF-8
      {"caf\xe9 \x80", u"caf\u00e9 \u20ac"},  // not UTF-8: Windows-1252
      {"mac\rline", u"mac\nline"},
      {"", u""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(decodePlainText(c.bytes), QString::fromUtf16(c.text)) << c.bytes.toStdString();
}

// Converts `source` in `dir` with LibreOffice (a profile of its own in `dir`) into `output` there.
// A first start of LibreOffice on a machine can end after setting itself up without converting
// anything; a run that ends without its output is tried once more. Fails with soffice's exit
// status and output when no run gives the file, when soffice fails, or when it does not end.
testing::AssertionResult convertWithLibreOffice(const testing_support::TempDir& dir,
                                                const QStringList& options, const QString& source,
                                                const std::string& output) {
  // The profile directory lies inside dir, so the runs leave the user's own LibreOffice settings
  // alone. -env:UserInstallation takes it as a file URL.
  const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
  QStringList arguments{QStringLiteral("--headless"), QStringLiteral("-env:UserInstallation=file://") +
                                                          QString::fromStdString((dir / "profile").string())};
  arguments << options << source;
  std::string report;
  // There are at most two runs. A second run happens only when the first ended normally without
  // the output file, whatever its exit code.
  for (int attempt = 1; attempt <= 2; ++attempt) {
    QProcess convert;
    convert.setWorkingDirectory(QString::fromStdString(dir.path().string()));
    convert.setProcessChannelMode(QProcess::MergedChannels);
    convert.start(soffice, arguments);
    const bool ended = convert.waitForFinished(120000);
    // On timeout, the process is killed and given ten seconds to go before its output is read.
    if (!ended) {
      convert.kill();
      convert.waitForFinished(10000);
    }
    // MergedChannels makes readAll return stdout and stderr together.
    const QByteArray said = convert.readAll();
    const bool made = std::filesystem::exists(dir / output);
    // Each run adds one entry such as "soffice, run 1: exit status 0, no doc.rtf; its output:"
    // followed by what soffice printed.
    report += "soffice, run " + std::to_string(attempt) + ": " +
              (!ended ? std::string("did not end in 120 s")
               : convert.exitStatus() != QProcess::NormalExit
                   ? "crashed"
                   : "exit status " + std::to_string(convert.exitCode())) +
              (made ? "" : ", no " + output) + "; its output:\n" + said.toStdString() + "\n";
    // A run that did not end or crashed fails at once, as does one that made the file but exited
    // non-zero.
    if (!ended || convert.exitStatus() != QProcess::NormalExit || (made && convert.exitCode() != 0))
      return testing::AssertionFailure() << report;
    if (made) return testing::AssertionSuccess();
  }
  // Both runs ended normally without the file; the report holds both.
  return testing::AssertionFailure() << report;
}

// LibreOffice's RTF: converted from an HTML document with the attributes, then read.
TEST(RichText, OpensFilesMadeByLibreOffice) {
  const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
  // The test is skipped when soffice is not on the search path.
  if (soffice.isEmpty()) GTEST_SKIP() << "LibreOffice (soffice) is not installed here";
  testing_support::TempDir dir;
  // The HTML is UTF-8. The font face and size are not checked later; only the red colour and the
  // alignments are.
  dir.write("doc.html",
            "<html><body><p>Plain <b>bold</b> <i>italic</i> <u>under</u> caf\xc3\xa9 \xe2\x82\xac</p>"
            "<p align=center><font face=\"DejaVu Serif\" size=5 color=\"#ff0000\">red title</font></p>"
            "<p align=right>right</p></body></html>");
  // Opened in the word processor: the web editor HTML goes to has no RTF export.
  ASSERT_TRUE(convertWithLibreOffice(
      dir,
      {QStringLiteral("--infilter=HTML (StarWriter)"), QStringLiteral("--convert-to"), QStringLiteral("rtf")},
      QStringLiteral("doc.html"), "doc.rtf"));
  const std::string bytes = vel::readWholeFile(dir / "doc.rtf");
  const Document d = read(QByteArray::fromStdString(bytes));
  const QString text = d.plainText();
  EXPECT_TRUE(text.contains(u"Plain bold italic under caf\u00e9 \u20ac"_s)) << text.toStdString();
  // Each flag is set when any run or paragraph shows the attribute on the right words, so it does
  // not matter how LibreOffice splits runs.
  bool bold = false, italic = false, underline = false, red = false, centred = false, right = false;
  for (const auto& p : d.paragraphs) {
    for (const auto& r : p.runs) {
      bold |= r.text.contains(u"bold"_s) && r.format.bold;
      italic |= r.text.contains(u"italic"_s) && r.format.italic;
      underline |= r.text.contains(u"under"_s) && r.format.underline;
      // The colour counts only when hasColor is set as well.
      red |= r.text.contains(u"red title"_s) && r.format.hasColor && r.format.color == 0xff0000;
    }
    centred |= p.align == Align::Center && p.text().contains(u"red title"_s);
    right |= p.align == Align::Right && p.text().contains(u"right"_s);
  }
  EXPECT_TRUE(bold && italic && underline && red && centred && right);
}

// Our files in LibreOffice: converted to plain text they show the same words.
TEST(RichText, WrittenFilesOpenInLibreOffice) {
  const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
  if (soffice.isEmpty()) GTEST_SKIP() << "LibreOffice (soffice) is not installed here";
  testing_support::TempDir dir;
  const QByteArray rtf = write(sample());
  // The size is passed explicitly, so the RTF bytes are written exactly as they are.
  dir.write("ours.rtf", std::string_view(rtf.constData(), size_t(rtf.size())));
  ASSERT_TRUE(
      convertWithLibreOffice(dir, {QStringLiteral("--convert-to"), QStringLiteral("txt:Text (encoded):UTF8")},
                             QStringLiteral("ours.rtf"), "ours.txt"));
  // The output was asked for as UTF-8 text, and QString::fromStdString decodes UTF-8.
  const QString text = QString::fromStdString(vel::readWholeFile(dir / "ours.txt"));
  EXPECT_TRUE(text.contains(u"caf\u00e9 \u20ac \u2014 \u65e5\u672c {braces} \\back\\slash"_s))
      << text.toStdString();
  EXPECT_TRUE(text.contains(u"Centred in Times 18"_s));
  EXPECT_TRUE(text.contains(u"emoji \U0001F600 end"_s)) << text.toStdString();  // \u above 32767
}

}  // namespace
