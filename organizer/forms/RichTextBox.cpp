// The pad's rich-text box.
#include "organizer/forms/RichTextBox.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <unordered_map>

#include <QtGui/private/qtextdocument_p.h>

#include "base/Files.h"
#include "gui/Text.h"
#include "organizer/logic/PadRules.h"

namespace organizer {

namespace {

rtf::Align alignOf(Qt::Alignment alignment) {
  const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
  if (horizontal & Qt::AlignHCenter) return rtf::Align::Center;
  if (horizontal & Qt::AlignJustify) return rtf::Align::Justify;
  if (horizontal & (Qt::AlignRight)) return rtf::Align::Right;
  return rtf::Align::Left;
}

Qt::Alignment qtAlignment(rtf::Align align) {
  switch (align) {
    case rtf::Align::Left:
      return Qt::AlignLeft | Qt::AlignAbsolute;
    case rtf::Align::Center:
      return Qt::AlignHCenter;
    case rtf::Align::Right:
      return Qt::AlignRight | Qt::AlignAbsolute;
    case rtf::Align::Justify:
      return Qt::AlignJustify;
  }
  return Qt::AlignLeft;
}

rtf::CharFormat formatOf(const QTextCharFormat& format, const QFont& defaultFont) {
  rtf::CharFormat out;
  out.bold = format.fontWeight() > QFont::Medium;
  out.italic = format.fontItalic();
  out.underline = format.fontUnderline();
  const QStringList families = format.fontFamilies().toStringList();
  out.font = families.isEmpty() ? defaultFont.family() : families.first();
  out.pointSize = format.fontPointSize() > 0 ? format.fontPointSize() : defaultFont.pointSizeF();
  if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush) {
    out.hasColor = true;
    out.color = format.foreground().color().rgb() & 0xFFFFFF;
  }
  return out;
}

QTextCharFormat qtFormat(const rtf::CharFormat& format) {
  QTextCharFormat out;
  out.setFontWeight(format.bold ? QFont::Bold : QFont::Normal);
  out.setFontItalic(format.italic);
  out.setFontUnderline(format.underline);
  if (!format.font.isEmpty()) out.setFontFamilies(QStringList{format.font});
  if (format.pointSize > 0) out.setFontPointSize(format.pointSize);
  if (format.hasColor) out.setForeground(QColor::fromRgb(format.color));
  return out;
}

// The distinct formats of a document's runs, each made once: a document uses few. Learnt as the
// document's formats come (a document read in pieces brings more with each piece).
class Formats {
 public:
  void learn(const std::vector<rtf::CharFormat>& formats) {
    for (size_t i = madeOf.size(); i < formats.size(); ++i) {
      auto [found, added] = m_known.try_emplace(formats[i], uint32_t(made.size()));
      if (added) {
        made.push_back(qtFormat(formats[i]));
        m_runs.push_back(0);
      }
      madeOf.push_back(found->second);
    }
  }
  void count(const std::vector<rtf::PackedDocument::Span>& spans) {
    for (const rtf::PackedDocument::Span& span : spans) ++m_runs[madeOf[span.format]];
  }
  // The one most runs counted so far have (the first of equals): new paragraphs take it.
  size_t common() const { return size_t(std::max_element(m_runs.begin(), m_runs.end()) - m_runs.begin()); }

  std::vector<QTextCharFormat> made;
  std::vector<uint32_t> madeOf;  // by the document's format index

 private:
  struct Hash {
    size_t operator()(const rtf::CharFormat& f) const {
      return qHashMulti(0, f.bold, f.italic, f.underline, f.font, f.pointSize, f.hasColor, f.color);
    }
  };
  std::unordered_map<rtf::CharFormat, uint32_t, Hash> m_known;
  std::vector<size_t> m_runs;  // by made format
};

// The paragraph's text in pieces, neighbouring runs of one format together: put(start, length,
// made format) for each piece that holds text.
template <typename Put>
void forEachPiece(const rtf::PackedDocument& document, const std::vector<uint32_t>& madeOf, size_t paragraph,
                  Put put) {
  const size_t end = document.spanEnd(paragraph);
  for (size_t s = document.paragraphs[paragraph].firstSpan; s < end;) {
    const uint32_t format = madeOf[document.spans[s].format];
    const qsizetype start = document.spans[s].start;
    qsizetype length = document.spans[s].length;
    for (++s;
         s < end && madeOf[document.spans[s].format] == format && document.spans[s].start == start + length;
         ++s)
      length += document.spans[s].length;
    if (length > 0) put(start, length, format);
  }
}

}  // namespace

rtf::Document documentOf(const QTextDocument& document) {
  rtf::Document out;
  out.paragraphs.reserve(size_t(document.blockCount()));
  const QFont defaultFont = document.defaultFont();
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    rtf::Paragraph paragraph;
    paragraph.align = alignOf(block.blockFormat().alignment());
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.isValid() || fragment.length() == 0) continue;
      paragraph.runs.push_back(rtf::Run{formatOf(fragment.charFormat(), defaultFont), fragment.text()});
    }
    out.paragraphs.push_back(std::move(paragraph));
  }
  return out;
}

rtf::Document selectionOf(const QTextCursor& cursor) {
  QTextDocument copy;
  if (const QTextDocument* source = cursor.document()) copy.setDefaultFont(source->defaultFont());
  QTextCursor(&copy).insertFragment(cursor.selection());
  return documentOf(copy);
}

void insertDocument(QTextCursor& cursor, const rtf::Document& document) {
  insertDocument(cursor, rtf::pack(document));
}

// Each run goes in with its own format, paragraph after paragraph, so that no text is formatted
// twice. The table's copy of each format replaces the made one once it is in the document, as the
// table looks each format up again on every insert and its copy keeps the lookup's hash.
void insertDocument(QTextCursor& cursor, const rtf::PackedDocument& document) {
  Formats formats;
  formats.learn(document.formats);
  formats.count(document.spans);
  const QTextCharFormat paragraphFormat =
      formats.made.empty() ? cursor.charFormat() : formats.made[formats.common()];
  std::vector<bool> fromTable(formats.made.size());
  cursor.beginEditBlock();
  QTextBlockFormat block = cursor.blockFormat();
  QString piece;  // one buffer for every run's text
  for (size_t i = 0; i < document.paragraphs.size(); ++i) {
    block.setAlignment(qtAlignment(document.paragraphs[i].align));
    if (i == 0)
      cursor.setBlockFormat(block);
    else
      cursor.insertBlock(block, paragraphFormat);
    forEachPiece(document, formats.madeOf, i, [&](qsizetype start, qsizetype length, uint32_t made) {
      piece.resize(length);
      std::copy_n(document.text.constData() + start, length, piece.data());
      cursor.insertText(piece, formats.made[made]);
      if (!fromTable[made]) {
        // The character before the cursor now has the table's copy, unless the run ended in a
        // line end.
        if (const QTextCharFormat table = cursor.charFormat(); table == formats.made[made])
          formats.made[made] = table;
        fromTable[made] = true;
      }
    });
  }
  cursor.endEditBlock();
}

namespace {

// Fills an empty document as insertDocument does through a cursor, piece by piece as the reader
// hands the document over, straight into the document's own structure: a cursor walks the
// document's set of cursors and scans the text for breaks on every insert, which costs several times
// the text itself in a document whose format changes every few words. The document's cursors all
// stand at its start while it fills and stay there. Characters that a cursor turns into paragraph
// breaks do so here too.
class Filler {
 public:
  explicit Filler(QTextDocument& doc)
      : m_doc(doc), m_priv(QTextDocumentPrivate::get(&doc)), m_table(m_priv->formatCollection()) {
    m_priv->beginEditBlock();
    m_adjusting = !m_priv->blockCursorAdjustment;
    m_priv->blockCursorAdjustment = true;
  }

  void add(const rtf::PackedDocument& piece) {
    m_formats.learn(piece.formats);
    for (size_t i = m_tableIndex.size(); i < m_formats.made.size(); ++i)
      m_tableIndex.push_back(m_table->indexForFormat(m_formats.made[i]));
    m_formats.count(piece.spans);
    if (m_position < 0) start(piece);
    const bool breaks = holdsBreaks(piece.text);
    for (size_t i = 0; i < piece.paragraphs.size(); ++i) {
      const int blockFormat = blockFormatOf(piece.paragraphs[i].align);
      if (m_paragraphs++ > 0) {
        m_paragraphBreaks.push_back(m_position);
        m_priv->insertBlock(m_position++, blockFormat, m_paragraphFormat);
      }
      forEachPiece(piece, m_formats.madeOf, i, [&](qsizetype start, qsizetype length, uint32_t made) {
        const int format = m_tableIndex[made];
        if (!breaks) return insert(piece.text.constData() + start, length, format);
        // As a cursor does: each break becomes a paragraph of the same paragraph format, its
        // separator in the run's format; CR LF counts as one.
        const QChar* text = piece.text.constData() + start;
        qsizetype from = 0;
        for (qsizetype k = 0; k < length; ++k) {
          const char16_t c = text[k].unicode();
          if (!isBreak(c)) continue;
          insert(text + from, k - from, format);
          if (c == u'\r' && k + 1 < length && text[k + 1] == u'\n') ++k;
          m_priv->insertBlock(m_position++, blockFormat, format);
          from = k + 1;
        }
        insert(text + from, length - from, format);
      });
    }
  }

  // New paragraphs took the format most runs of the first piece have; when most runs of the whole
  // document have another, their separators take that one.
  void finish() {
    if (!m_formats.made.empty() && m_tableIndex[m_formats.common()] != m_paragraphFormat) {
      const QTextCharFormat common = m_formats.made[m_formats.common()];
      for (const int position : m_paragraphBreaks) m_priv->setCharFormat(position, 1, common);
    }
    if (m_adjusting) m_priv->blockCursorAdjustment = false;
    m_priv->endEditBlock();
  }

 private:
  static bool isBreak(char16_t c) {
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == 0xFDD0 || c == 0xFDD1;
  }
  static bool holdsBreaks(const QString& text) {
    bool found = false;
    for (const QChar c : text)
      found |= (c.unicode() <= u'\r' || c.unicode() >= 0x2029) && isBreak(c.unicode());
    return found;
  }

  // The first piece: the document's first paragraph keeps the block it has.
  void start(const rtf::PackedDocument& piece) {
    QTextCursor cursor(&m_doc);
    m_block = cursor.blockFormat();
    m_paragraphFormat = m_formats.made.empty() ? m_table->indexForFormat(cursor.charFormat())
                                               : m_tableIndex[m_formats.common()];
    if (!piece.paragraphs.empty()) {
      m_block.setAlignment(qtAlignment(piece.paragraphs[0].align));
      cursor.setBlockFormat(m_block);
    }
    m_position = 0;
  }

  int blockFormatOf(rtf::Align align) {
    int& index = m_blockFormats[int(align)];
    if (index < 0) {
      m_block.setAlignment(qtAlignment(align));
      index = m_table->indexForFormat(m_block);
    }
    return index;
  }

  void insert(const QChar* text, qsizetype length, int format) {
    if (length == 0) return;
    m_priv->insert(m_position, QString::fromRawData(text, length), format);  // copied into the document
    m_position += int(length);
  }

  QTextDocument& m_doc;
  QTextDocumentPrivate* m_priv;
  QTextFormatCollection* m_table;
  bool m_adjusting = false;
  Formats m_formats;
  std::vector<int> m_tableIndex;  // by made format
  QTextBlockFormat m_block;
  int m_blockFormats[4] = {-1, -1, -1, -1};  // by alignment
  int m_paragraphFormat = -1;
  std::vector<int> m_paragraphBreaks;  // where the separators of new paragraphs stand
  size_t m_paragraphs = 0;             // paragraphs begun so far
  int m_position = -1;                 // where the next text goes; -1 before the first piece
};

}  // namespace

void loadRtf(QTextDocument& doc, const QByteArray& data, size_t pieceSpans) {
  Filler filler(doc);
  rtf::readPacked(
      data, [&](const rtf::PackedDocument& piece) { filler.add(piece); }, pieceSpans);
  filler.finish();
}

RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent) {
  setObjectName(QStringLiteral("rtfText"));
  setAcceptRichText(true);
}

// The content is replaced in the box's own document with undo off, so that the load cannot be
// undone piecemeal; fill works in one edit block, so that the view lays the text out once, after
// the last paragraph.
void RichTextBox::replaceContent(const std::function<void(QTextDocument&)>& fill) {
  QTextDocument* doc = document();
  const bool undo = doc->isUndoRedoEnabled();
  doc->setUndoRedoEnabled(false);
  doc->clear();  // the formats of the previous content go too, before the new content is read
  fill(*doc);
  doc->setUndoRedoEnabled(undo);
  doc->setModified(false);
  setTextCursor(QTextCursor(doc));
}

void RichTextBox::LoadFile(const std::filesystem::path& file) {
  const std::string bytes = vel::readWholeFile(file);
  const QByteArray data = QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size()));
  if (rtf::isRtf(data)) {
    setRtf(data);
  } else {
    const QString text = rtf::decodePlainText(data);
    replaceContent([&](QTextDocument& doc) { QTextCursor(&doc).insertText(text); });  // one edit block
  }
}

void RichTextBox::SaveFile(const std::filesystem::path& file, bool richText) {
  const QByteArray data = richText ? rtf() : pad::plainTextFile(gui::plainText(*document()));
  vel::writeFileAtomic(file, std::string_view(data.constData(), size_t(data.size())));
  document()->setModified(false);
}

QByteArray RichTextBox::rtf() const {
  return rtf::write(documentOf(*document()), document()->defaultFont().family());
}

void RichTextBox::setRtf(const QByteArray& data) {
  replaceContent([&](QTextDocument& doc) { loadRtf(doc, data); });
}

QMimeData* RichTextBox::createMimeDataFromSelection() const {
  const QTextCursor cursor = textCursor();
  auto* data = new QMimeData;
  data->setText(cursor.selection().toPlainText());
  data->setData(QString::fromLatin1(kRtfMimeTypes[0]),
                rtf::write(selectionOf(cursor), document()->defaultFont().family()));
  return data;
}

bool RichTextBox::canInsertFromMimeData(const QMimeData* source) const {
  for (const char* type : kRtfMimeTypes)
    if (source->hasFormat(QString::fromLatin1(type))) return true;
  return source->hasText();
}

void RichTextBox::insertFromMimeData(const QMimeData* source) {
  for (const char* type : kRtfMimeTypes) {
    if (!source->hasFormat(QString::fromLatin1(type))) continue;
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    insertDocument(cursor, rtf::readPacked(source->data(QString::fromLatin1(type))));
    cursor.endEditBlock();
    setTextCursor(cursor);
    return;
  }
  if (source->hasText()) textCursor().insertText(source->text());
}

}  // namespace organizer
