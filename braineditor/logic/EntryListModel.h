// One list of a sentence-generator file as the editor shows it: its entries, Windows-1252, one row
// each, in the order they arrived.
#pragma once

#include <QAbstractListModel>
#include <optional>
#include <string>
#include <vector>

namespace braineditor {

class EntryListModel : public QAbstractListModel {
 public:
  explicit EntryListModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  // The entry (display and edit roles), each Windows-1252 byte as its character.
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  const std::vector<std::string>& entries() const { return m_entries; }
  void setEntries(std::vector<std::string> entries);
  void append(std::string entry);
  // Removes the entry of the row and gives it back; nothing for a row out of range.
  std::optional<std::string> take(int row);

 private:
  std::vector<std::string> m_entries;
};

}  // namespace braineditor
