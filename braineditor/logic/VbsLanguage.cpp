// The script editor's VBScript language.
#include "braineditor/logic/VbsLanguage.h"

#include <QHash>
#include <QStringList>

namespace braineditor {

// Each list holds one entry per line; entries starting with a letter are words, the rest are
// symbol operators.
const char* const kVbsOperators =
    "^\n-\n*\n/\n\\\nMod\n+\n&\n=\n<>\n<\n>\n<=\n>=\nIs\nNot\nAnd\nOr\nXor\nEqv\nImp";

const char* const kVbsConstants =
    "vbBlack\nvbRed\nvbGreen\nvbYellow\nvbBlue\nvbMagenta\nvbCyan\nvbWhite\nvbBinaryCompare\nvbTextCompare\n"
    "vbSunday\nvbMonday\nvbTuesday\nvbWednesday\nvbThursday\nvbFriday\nvbSaturday\nvbUseSystemDayOfWeek\n"
    "vbFirstJan1\nvbFirstFourDays\nvbFirstFullWeek\nvbGeneralDate\nvbLongDate\nvbShortDate\nvbLongTime\n"
    "vbShortTime\nvbObjectError\nvbOKOnly\nvbOKCancel\nvbAbortRetryIgnore\nvbYesNoCancel\nvbYesNo\n"
    "vbRetryCancel\nvbCritical\nvbQuestion\nvbExclamation\nvbInformation\nvbDefaultButton1\nvbDefaultButton2\n"
    "vbDefaultButton3\nvbDefaultButton4\nvbApplicationModal\nvbSystemModal\nvbOK\nvbCancel\nvbAbort\nvbRetry\n"
    "vbIgnore\nvbYes\nvbNo\nvbCr\nVbCrLf\nvbFormFeed\nvbLf\nvbNewLine\nvbNullChar\nvbNullString\nvbTab\n"
    "vbVerticalTab\nvbUseDefault\nvbTrue\nvbFalse\nvbEmpty\nvbNull\nvbInteger\nvbLong\nvbSingle\nvbDouble\n"
    "vbCurrency\nvbDate\nvbString\nvbObject\nvbError\nvbBoolean\nvbVariant\nvbDataObject\nvbDecimal\nvbByte\n"
    "vbArray";

const char* const kVbsKeywords =
    "Abs\nArray\nAsc\nAtn\nCBool\nCByte\nCCur\nCDate\nCDbl\nChr\nCInt\nCLng\nCos\nCreateObject\nCSng\nCStr\n"
    "Date\nDateAdd\nDateDiff\nDatePart\nDateSerial\nDateValue\nDay\nEval\nExp\nFilter\nFormatCurrency\n"
    "FormatDateTime\nFix\nFormatNumber\nFormatPercent\nGetLocale\nGetObject\nGetRef\nHex\nHour\nInputBox\n"
    "InStr\nInStrRev\nInt\nIsArray\nIsDate\nIsEmpty\nIsNull\nIsNumeric\nIsObject\nJoin\nLBound\nLCase\nLeft\n"
    "Len\nLoadPicture\nLog\nLTrim\nMid\nMinute\nMonth\nMonthName\nMsgBox\nNow\nOct\nReplace\nRGB\nRight\nRnd\n"
    "Round\nRTrim\nScriptEngine\nScriptEngineBuildVersion\nScriptEngineMajorVersion\nScriptEngineMinorVersion\n"
    "Second\nSetLocale\nSgn\nSin\nSpace\nSplit\nSqr\nStrComp\nString\nStrReverse\nTan\nTime\nTimer\nTimeValue\n"
    "Trim\nTypeName\nUBound\nUCase\nVarType\nWeekday\nWeekdayName\nYear\nPublic\nPrivate\nDim\nReDim\n"
    "Preserve\nConst\nOption\nExplicit\nIf\nElse\nCase\nUntil\nStep\nEach\nTo\nIn\nExit\nCall\nErase\nExecute\n"
    "ExecuteGlobal\nOn\nError\nLet\nGet\nSet\nRandomize\nClear\nRaise\nReplace\nTest\nEmpty\nFalse\nNothing\n"
    "Null\nTrue";

const char* const kVbsScopeOpeners = "Class\nDo\nFor\nFunction\nThen\nProperty\nSelect\nSub\nWhile\nWith";
const char* const kVbsScopeClosers =
    "End Class\nLoop\nNext\nEnd Function\nEnd If\nEnd Property\nEnd Select\nEnd Sub\nWend\nEnd With";

namespace {

bool isWordChar(QChar c) {
  return c.isLetterOrNumber() || c == u'_';
}

// Every word of the lists, lower-cased, with its kind; two-word entries under their whole text
// with one blank, and their first words in `leads`.
struct Words {
  QHash<QString, VbsKind> kinds;
  QHash<QString, bool> leads;
  QStringList symbolOperators;  // longest first

  Words() {
    auto add = [this](const char* list, VbsKind kind) {
      for (const QString& entry : QString::fromLatin1(list).split(u'\n')) {
        const QString word = entry.toLower();
        // Entries that do not start with a letter ("<=", "&", "\\" and the like) are matched
        // character by character instead of as words.
        if (!word.front().isLetter()) {
          symbolOperators.push_back(word);
          continue;
        }
        // When a word stands in more than one list, the first list added decides its kind, so the
        // order of the add calls below matters.
        if (!kinds.contains(word)) kinds.insert(word, kind);
        // A two-word entry such as "end if" stays under its whole text, and its first word goes
        // into leads so colourLine knows to look for a second word.
        if (const qsizetype blank = word.indexOf(u' '); blank > 0) leads.insert(word.left(blank), true);
      }
    };
    add(kVbsKeywords, VbsKind::Keyword);
    add(kVbsScopeOpeners, VbsKind::Keyword);
    add(kVbsScopeClosers, VbsKind::Keyword);
    add(kVbsConstants, VbsKind::Constant);
    add(kVbsOperators, VbsKind::Operator);
    // Longest first makes "<=" and "<>" match before "<"; the stable sort keeps list order among
    // operators of equal length.
    std::stable_sort(symbolOperators.begin(), symbolOperators.end(),
                     [](const QString& a, const QString& b) { return a.size() > b.size(); });
  }
};

const Words& words() {
  // The table is built once, on the first call, and shared by every later call.
  static const Words table;
  return table;
}

}  // namespace

std::vector<VbsSpan> colourLine(QStringView line) {
  const Words& table = words();
  std::vector<VbsSpan> spans;
  const int length = static_cast<int>(line.size());
  int i = 0;
  while (i < length) {
    const QChar c = line[i];
    // A quote mark outside a string starts a comment that runs to the end of the line.
    if (c == u'\'') {
      spans.push_back({i, length - i, VbsKind::Comment});
      break;
    }
    if (c == u'"') {
      const qsizetype close = line.indexOf(u'"', i + 1);
      // An unclosed string runs to the end of the line; a doubled quote ends one string span and
      // starts the next, so the whole text still comes out as string spans.
      const int end = close < 0 ? length : static_cast<int>(close) + 1;
      spans.push_back({i, end - i, VbsKind::String});
      i = end;
      continue;
    }
    if (isWordChar(c)) {
      int end = i;
      while (end < length && isWordChar(line[end])) ++end;
      const QString word = line.mid(i, end - i).toString().toLower();
      // For a lead such as "end", the next word after at least one blank or tab is tried as a
      // pair: "End   If" becomes "end if" and one span covers both words and the blanks.
      if (table.leads.contains(word)) {
        int next = end;
        while (next < length && (line[next] == u' ' || line[next] == u'\t')) ++next;
        int nextEnd = next;
        while (nextEnd < length && isWordChar(line[nextEnd])) ++nextEnd;
        // The pair needs both a gap and a following word; otherwise, or when the pair is not
        // listed, the first word is looked up alone.
        if (next > end && nextEnd > next) {
          const QString pair = word + u' ' + line.mid(next, nextEnd - next).toString().toLower();
          if (auto found = table.kinds.constFind(pair); found != table.kinds.cend()) {
            spans.push_back({i, nextEnd - i, *found});
            i = nextEnd;
            continue;
          }
        }
      }
      // Unknown words get no span but are skipped whole, so a listed word inside a longer name
      // such as "vbRedX" is never coloured.
      if (auto found = table.kinds.constFind(word); found != table.kinds.cend())
        spans.push_back({i, end - i, *found});
      i = end;
      continue;
    }
    bool matched = false;
    // Only characters that start no word, string or comment reach here; positions and lengths are
    // in UTF-16 units of the line.
    for (const QString& op : table.symbolOperators) {
      if (line.mid(i).startsWith(op)) {
        spans.push_back({i, static_cast<int>(op.size()), VbsKind::Operator});
        i += static_cast<int>(op.size());
        matched = true;
        break;
      }
    }
    // A character matching no operator, such as a bracket or a blank, is skipped and gets no span.
    if (!matched) ++i;
  }
  return spans;
}

}  // namespace braineditor
