// The pad's rich-text box: a QTextEdit that loads and saves RTF and plain text, and that puts both
// RTF and plain text on the clipboard and takes RTF back from it.
#pragma once

#include <QTextEdit>
#include <filesystem>

#include "organizer/logic/RichText.h"

class QTextCursor;
class QTextDocument;

namespace organizer {

// The document's paragraphs and runs as the RTF model holds them.
rtf::Document documentOf(const QTextDocument& document);
// The selected part of the text.
rtf::Document selectionOf(const QTextCursor& cursor);
// Inserts the document at the cursor: its first paragraph joins the cursor's paragraph.
void insertDocument(QTextCursor& cursor, const rtf::Document& document);
void insertDocument(QTextCursor& cursor, const rtf::PackedDocument& document);
// Fills the empty document with the RTF, read and put in `pieceSpans` runs at a time; the same
// document as inserting it through a cursor.
void loadRtf(QTextDocument& doc, const QByteArray& data, size_t pieceSpans = 2048);

// The clipboard formats of rich text, the first one preferred.
inline constexpr const char* kRtfMimeTypes[] = {"text/rtf", "application/rtf", "text/richtext"};

class RichTextBox : public QTextEdit {
  Q_OBJECT
 public:
  explicit RichTextBox(QWidget* parent = nullptr);

  // Replaces the content by the file's: RTF when the file is RTF, plain text otherwise. Throws
  // vel::VelError when the file cannot be read. The document counts as unchanged afterwards.
  void LoadFile(const std::filesystem::path& file);
  // Writes the content as RTF or as plain text (CR LF line ends, one at the end) through an
  // atomic replace. Throws vel::VelError when it cannot be written.
  void SaveFile(const std::filesystem::path& file, bool richText);
  // The whole content as RTF, and the content replaced by RTF.
  QByteArray rtf() const;
  void setRtf(const QByteArray& rtf);

 protected:
  QMimeData* createMimeDataFromSelection() const override;
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  void replaceContent(const std::function<void(QTextDocument&)>& fill);
};

}  // namespace organizer
