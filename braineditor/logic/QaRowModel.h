// The question-and-answer editor's grid as a table model over the file: a record of the file is
// turned into cell texts only when a view asks for it, so a file of a million records opens at
// once. Rows that are edited, added or taught hold texts of their own.
#pragma once

#include <QAbstractTableModel>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "braineditor/logic/QaEditorData.h"
#include "platform/brain/QaIndex.h"

namespace braineditor {

class QaRowModel : public QAbstractTableModel {
 public:
  explicit QaRowModel(QObject* parent = nullptr);
  ~QaRowModel() override;

  // Reads the file in either form: one row per record, then one empty row. A missing file is first
  // created with two empty lines, which read as one empty row. A text file is checked as the
  // compiler checks it: when its records fail that check, the rows are the whole records before the
  // damage and problem() says where it is. Throws vel::VelError naming the file and saying why it
  // cannot be read (unreadable, too large, a damaged compiled file, UTF-16 text); the model is then
  // empty.
  void load(const std::filesystem::path& file);
  // Whether the file was read in compiled form.
  bool compiled() const { return m_index.has_value(); }
  // What is wrong with a damaged file, naming it and the line; empty when it was read whole.
  const std::string& problem() const { return m_problem; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  // Column 0 the keyword list, column 1 the answer (display and edit roles).
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // Empty rows.
  bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
  bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;

  QaRow row(int row) const;
  std::vector<QaRow> rows() const;
  void append(QaRow row);
  // The text form of every complete row, in row order, each as appendQaRecord writes it: "@" and
  // the trimmed answer, a blank and the trimmed keywords in upper case. Rows missing either are
  // left out.
  std::string textForm() const;

  // The most characters of one cell that the view is given to show.
  static constexpr int kShownCharacters = 512;

 private:
  // Where a record's two lines stand in the text.
  struct Record {
    std::uint32_t answer;
    std::uint32_t answerSize;
    std::uint32_t keywords;
    std::uint32_t keywordsSize;
  };
  static constexpr std::uint32_t kOwnRow = 0x80000000u;  // a row's own texts, in m_own

  std::string_view text() const;
  std::string_view answerLine(const Record& record) const;
  std::string_view keywordLine(const Record& record) const;
  void indexRecords(std::string_view text);
  void clear();

  std::string m_bytes;                    // a text-form file
  std::optional<brain::QaIndex> m_index;  // a compiled file
  std::vector<Record> m_records;
  // Each row: a record's number, or kOwnRow with the place of its texts in m_own.
  std::vector<std::uint32_t> m_rows;
  std::vector<QaRow> m_own;
  std::string m_problem;
};

}  // namespace braineditor
