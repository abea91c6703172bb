// The pad's rich-text box.
#include "organizer/forms/RichTextBox.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <unordered_map>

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
// twice. A document uses few distinct formats: each is made once, and the document's format
// table looks each up again on every insert, so the made one is replaced by the table's own copy,
// which keeps the lookup's hash.
void insertDocument(QTextCursor& cursor, const rtf::PackedDocument& document) {
  struct Made {
    QTextCharFormat made;
    size_t runs = 0;
    bool fromTable = false;
  };
  struct Hash {
    size_t operator()(const rtf::CharFormat* f) const {
      return qHashMulti(0, f->bold, f->italic, f->underline, f->font, f->pointSize, f->hasColor, f->color);
    }
  };
  struct Equal {
    bool operator()(const rtf::CharFormat* a, const rtf::CharFormat* b) const { return *a == *b; }
  };
  std::vector<Made> made;
  std::vector<uint32_t> madeOf;  // by the document's format index
  madeOf.reserve(document.formats.size());
  std::unordered_map<const rtf::CharFormat*, uint32_t, Hash, Equal> known;
  for (const rtf::CharFormat& format : document.formats) {
    auto [found, added] = known.try_emplace(&format, uint32_t(made.size()));
    if (added) made.push_back({qtFormat(format)});
    madeOf.push_back(found->second);
  }
  for (const rtf::PackedDocument::Span& span : document.spans) ++made[madeOf[span.format]].runs;
  // New paragraphs take the format most runs have as their own character format.
  size_t common = 0;
  for (size_t i = 1; i < made.size(); ++i)
    if (made[i].runs > made[common].runs) common = i;
  const QTextCharFormat paragraphFormat = made.empty() ? cursor.charFormat() : made[common].made;

  cursor.beginEditBlock();
  QTextBlockFormat block = cursor.blockFormat();
  QString piece;  // one buffer for every run's text
  for (size_t i = 0; i < document.paragraphs.size(); ++i) {
    block.setAlignment(qtAlignment(document.paragraphs[i].align));
    if (i == 0) cursor.setBlockFormat(block);
    else cursor.insertBlock(block, paragraphFormat);
    const size_t end = document.spanEnd(i);
    for (size_t s = document.paragraphs[i].firstSpan; s < end;) {
      // Neighbours in the same format go in together.
      const uint32_t format = madeOf[document.spans[s].format];
      const qsizetype start = document.spans[s].start;
      qsizetype length = document.spans[s].length;
      for (++s; s < end && madeOf[document.spans[s].format] == format && document.spans[s].start == start + length; ++s)
        length += document.spans[s].length;
      if (length == 0) continue;
      piece.resize(length);
      std::copy_n(document.text.constData() + start, length, piece.data());
      Made& m = made[format];
      cursor.insertText(piece, m.made);
      if (!m.fromTable) {
        // The character before the cursor now has the table's copy, unless the run ended in a
        // line end.
        if (const QTextCharFormat table = cursor.charFormat(); table == m.made) m.made = table;
        m.fromTable = true;
      }
    }
  }
  cursor.endEditBlock();
}

RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent) {
  setObjectName(QStringLiteral("rtfText"));
  setAcceptRichText(true);
}

// The content is replaced in the box's own document in one edit block with undo off, so that
// the view lays it out once, after the last paragraph, and the load cannot be undone piecemeal.
void RichTextBox::replaceContent(const std::function<void(QTextCursor&)>& fill) {
  QTextDocument* doc = document();
  const bool undo = doc->isUndoRedoEnabled();
  doc->setUndoRedoEnabled(false);
  doc->clear();  // the formats of the previous content go too
  QTextCursor cursor(doc);
  cursor.beginEditBlock();
  fill(cursor);
  cursor.endEditBlock();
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
    replaceContent([&](QTextCursor& cursor) { cursor.insertText(text); });
  }
}

void RichTextBox::SaveFile(const std::filesystem::path& file, bool richText) {
  const QByteArray data = richText ? rtf() : pad::plainTextFile(toPlainText());
  vel::writeFileAtomic(file, std::string_view(data.constData(), size_t(data.size())));
  document()->setModified(false);
}

QByteArray RichTextBox::rtf() const { return rtf::write(documentOf(*document()), document()->defaultFont().family()); }

void RichTextBox::setRtf(const QByteArray& data) {
  const rtf::PackedDocument model = rtf::readPacked(data);
  replaceContent([&](QTextCursor& cursor) { insertDocument(cursor, model); });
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
