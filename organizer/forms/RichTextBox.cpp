// The pad's rich-text box.
#include "organizer/forms/RichTextBox.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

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

// The text goes in with one insert, in the format most runs have; then only the paragraphs whose
// alignment and the runs whose format differ are set. Every insert costs the document a pass over
// its cursors, so one insert a run would cost many times the text itself.
void insertDocument(QTextCursor& cursor, const rtf::Document& document) {
  // Documents use few distinct formats: each is made once, and counted.
  struct Made {
    rtf::CharFormat known;
    QTextCharFormat made;
    size_t runs = 0;
  };
  std::vector<Made> formats;
  auto indexOf = [&](const rtf::CharFormat& format) {
    for (size_t i = 0; i < formats.size(); ++i)
      if (formats[i].known == format) return i;
    formats.push_back({format, qtFormat(format)});
    return formats.size() - 1;
  };
  std::vector<size_t> runFormats;
  QString text;
  for (size_t i = 0; i < document.paragraphs.size(); ++i) {
    if (i > 0) text += QChar::ParagraphSeparator;
    for (const rtf::Run& run : document.paragraphs[i].runs) {
      runFormats.push_back(indexOf(run.format));
      ++formats[runFormats.back()].runs;
      text += run.text;
    }
  }
  size_t common = 0;
  for (size_t i = 1; i < formats.size(); ++i)
    if (formats[i].runs > formats[common].runs) common = i;

  cursor.beginEditBlock();
  const int start = cursor.position();
  const rtf::Align firstAlign = document.paragraphs.empty() ? rtf::Align::Left : document.paragraphs[0].align;
  QTextBlockFormat block = cursor.blockFormat();
  block.setAlignment(qtAlignment(firstAlign));
  cursor.setBlockFormat(block);
  cursor.insertText(text, formats.empty() ? cursor.charFormat() : formats[common].made);

  QTextCursor part(cursor.document());
  int position = start;
  size_t run = 0;
  for (size_t i = 0; i < document.paragraphs.size(); ++i) {
    const rtf::Paragraph& paragraph = document.paragraphs[i];
    if (i > 0) {
      ++position;  // the paragraph separator
      if (paragraph.align != firstAlign) {
        part.setPosition(position);
        block.setAlignment(qtAlignment(paragraph.align));
        part.setBlockFormat(block);
      }
    }
    for (const rtf::Run& r : paragraph.runs) {
      const auto length = static_cast<int>(r.text.size());
      const size_t format = runFormats[run++];
      if (format != common && length > 0) {
        part.setPosition(position);
        part.setPosition(position + length, QTextCursor::KeepAnchor);
        part.setCharFormat(formats[format].made);
      }
      position += length;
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
  const rtf::Document model = rtf::read(data);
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
    insertDocument(cursor, rtf::read(source->data(QString::fromLatin1(type))));
    cursor.endEditBlock();
    setTextCursor(cursor);
    return;
  }
  if (source->hasText()) textCursor().insertText(source->text());
}

}  // namespace organizer
