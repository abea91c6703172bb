// A list of names as an item model: the brains, skins and voices that the options dialog and the
// first-run wizard offer, one row a name in the order given.
#pragma once

#include <QAbstractListModel>
#include <string>
#include <vector>

namespace setup {

class ChoiceListModel : public QAbstractListModel {
 public:
  explicit ChoiceListModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  // The row's name (display role), each Windows-1252 byte as its character.
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  // Rows are chosen, never edited.
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // Replaces every row; nothing is chosen afterwards.
  void setNames(std::vector<std::string> names);
  // One row for each entry (anything with a Name), in order.
  template <typename Entry>
  void setEntries(const std::vector<Entry>& entries) {
    std::vector<std::string> names;
    names.reserve(entries.size());
    for (const Entry& entry : entries) names.push_back(entry.Name);
    setNames(std::move(names));
  }

  // The name of the row, Windows-1252; empty for a row out of range.
  std::string name(int row) const;
  const std::vector<std::string>& names() const { return m_names; }

 private:
  std::vector<std::string> m_names;
};

}  // namespace setup
