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
    case rtf::Align::Left: return Qt::AlignLeft | Qt::AlignAbsolute;
    case rtf::Align::Center: return Qt::AlignHCenter;
    case rtf::Align::Right: return Qt::AlignRight | Qt::AlignAbsolute;
    case rtf::Align::Justify: return Qt::AlignJustify;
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

// The distinct formats of a document's runs, each made once: a document uses few.
struct Formats {
  std::vector<QTextCharFormat> made;
  std::vector<uint32_t> madeOf;  // by the document's format index
  size_t common = 0;             // the one most runs have (the first of equals): new paragraphs take it
};

Formats formatsOf(const rtf::PackedDocument& document) {
  struct Hash {
    size_t operator()(const rtf::CharFormat* f) const {
      return qHashMulti(0, f->bold, f->italic, f->underline, f->font, f->pointSize, f->hasColor, f->color);
    }
  };
  struct Equal {
    bool operator()(const rtf::CharFormat* a, const rtf::CharFormat* b) const { return *a == *b; }
  };
  Formats out;
  out.madeOf.reserve(document.formats.size());
  std::unordered_map<const rtf::CharFormat*, uint32_t, Hash, Equal> known;
  for (const rtf::CharFormat& format : document.formats) {
    auto [found, added] = known.try_emplace(&format, uint32_t(out.made.size()));
    if (added) out.made.push_back(qtFormat(format));
    out.madeOf.push_back(found->second);
  }
  std::vector<size_t> runs(out.made.size());
  for (const rtf::PackedDocument::Span& span : document.spans) ++runs[out.madeOf[span.format]];
  for (size_t i = 1; i < runs.size(); ++i)
    if (runs[i] > runs[out.common]) out.common = i;
  return out;
}

// The paragraph's text in pieces, neighbouring runs of one format together: put(start, length,
// made format) for each piece that holds text.
template <typename Put>
void forEachPiece(const rtf::PackedDocument& document, const std::vector<uint32_t>& madeOf, size_t paragraph, Put put) {
  const size_t end = document.spanEnd(paragraph);
  for (size_t s = document.paragraphs[paragraph].firstSpan; s < end;) {
    const uint32_t format = madeOf[document.spans[s].format];
    const qsizetype start = document.spans[s].start;
    qsizetype length = document.spans[s].length;
    for (++s; s < end && madeOf[document.spans[s].format] == format && document.spans[s].start == start + length; ++s)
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

void insertDocument(QTextCursor& cursor, const rtf::Document& document) { insertDocument(cursor, rtf::pack(document)); }

// Each run goes in with its own format, paragraph after paragraph, so that no text is formatted
// twice. The table's copy of each format replaces the made one once it is in the document, as the
// table looks each format up again on every insert and its copy keeps the lookup's hash.
void insertDocument(QTextCursor& cursor, const rtf::PackedDocument& document) {
  Formats formats = formatsOf(document);
  const QTextCharFormat paragraphFormat = formats.made.empty() ? cursor.charFormat() : formats.made[formats.common];
  std::vector<bool> fromTable(formats.made.size());
  cursor.beginEditBlock();
  QTextBlockFormat block = cursor.blockFormat();
  QString piece;  // one buffer for every run's text
  for (size_t i = 0; i < document.paragraphs.size(); ++i) {
    block.setAlignment(qtAlignment(document.paragraphs[i].align));
    if (i == 0) cursor.setBlockFormat(block);
    else cursor.insertBlock(block, paragraphFormat);
    forEachPiece(document, formats.madeOf, i, [&](qsizetype start, qsizetype length, uint32_t made) {
      piece.resize(length);
      std::copy_n(document.text.constData() + start, length, piece.data());
      cursor.insertText(piece, formats.made[made]);
      if (!fromTable[made]) {
        // The character before the cursor now has the table's copy, unless the run ended in a
        // line end.
        if (const QTextCharFormat table = cursor.charFormat(); table == formats.made[made]) formats.made[made] = table;
        fromTable[made] = true;
      }
    });
  }
  cursor.endEditBlock();
}

namespace {

// Characters that QTextCursor::insertText turns into paragraph or frame breaks.
bool holdsBlockBreaks(const QString& text) {
  bool found = false;
  for (const QChar c : text)
    found |= c.unicode() >= 0x2029 && (c == QChar::ParagraphSeparator || c.unicode() == 0xFDD0 || c.unicode() == 0xFDD1);
  return found;
}

// Fills the empty document as insertDocument does through a cursor, straight into the document's
// own structure: a cursor walks the document's set of cursors and scans the text for breaks on
// every insert, which costs several times the text itself in a document whose format changes every
// few words. The document's cursors all stand at its start while it fills and stay there; a text
// with break characters in its runs goes in through a cursor.
void loadDocument(QTextDocument& doc, const rtf::PackedDocument& document) {
  if (holdsBlockBreaks(document.text)) {
    QTextCursor cursor(&doc);
    insertDocument(cursor, document);
    return;
  }
  const Formats formats = formatsOf(document);
  QTextDocumentPrivate* priv = QTextDocumentPrivate::get(&doc);
  QTextFormatCollection* table = priv->formatCollection();
  std::vector<int> indexOf;  // the table's index of each made format
  indexOf.reserve(formats.made.size());
  for (const QTextCharFormat& format : formats.made) indexOf.push_back(table->indexForFormat(format));
  priv->beginEditBlock();
  QTextBlockFormat block;
  int paragraphFormat = 0;
  {
    QTextCursor cursor(&doc);
    block = cursor.blockFormat();
    paragraphFormat = indexOf.empty() ? table->indexForFormat(cursor.charFormat()) : indexOf[formats.common];
    if (!document.paragraphs.empty()) {
      block.setAlignment(qtAlignment(document.paragraphs[0].align));
      cursor.setBlockFormat(block);
    }
  }
  int blockFormats[4] = {-1, -1, -1, -1};  // by alignment
  const bool adjusting = !priv->blockCursorAdjustment;
  priv->blockCursorAdjustment = true;
  int position = 0;
  QString piece;  // one buffer for every run's text
  for (size_t i = 0; i < document.paragraphs.size(); ++i) {
    if (i > 0) {
      const rtf::Align align = document.paragraphs[i].align;
      int& blockFormat = blockFormats[int(align)];
      if (blockFormat < 0) {
        block.setAlignment(qtAlignment(align));
        blockFormat = table->indexForFormat(block);
      }
      priv->insertBlock(position++, blockFormat, paragraphFormat);
    }
    forEachPiece(document, formats.madeOf, i, [&](qsizetype start, qsizetype length, uint32_t made) {
      piece.resize(length);
      std::copy_n(document.text.constData() + start, length, piece.data());
      priv->insert(position, piece, indexOf[made]);
      position += int(length);
    });
  }
  if (adjusting) priv->blockCursorAdjustment = false;
  priv->endEditBlock();
}

}  // namespace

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
    replaceContent([&](QTextDocument& doc) {
      QTextCursor cursor(&doc);
      cursor.beginEditBlock();
      cursor.insertText(text);
      cursor.endEditBlock();
    });
  }
}

void RichTextBox::SaveFile(const std::filesystem::path& file, bool richText) {
  const QByteArray data = richText ? rtf() : pad::plainTextFile(toPlainText());
  vel::writeFileAtomic(file, std::string_view(data.constData(), size_t(data.size())));
  document()->setModified(false);
}

QByteArray RichTextBox::rtf() const { return rtf::write(documentOf(*document()), document()->defaultFont().family()); }

void RichTextBox::setRtf(const QByteArray& data) {
  replaceContent([&](QTextDocument& doc) { loadDocument(doc, rtf::readPacked(data)); });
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
