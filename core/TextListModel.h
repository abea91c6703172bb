// A list of texts as an item model: one row a Windows-1252 text, in the order given, each byte
// shown as its character. The organiser's event list, the brain editor's sentence-generator lists
// and the set-up windows' choice lists (brains, skins, voices) each show one.
#pragma once

#include <QAbstractListModel>
#include <optional>
#include <string>
#include <vector>

namespace core {

class TextListModel : public QAbstractListModel {
 public:
  // Listed: the text in the display and edit roles. Choices: rows to choose from, never edited:
  // the display role only, and enabled and selectable only.
  enum class Use { Listed, Choices };

  explicit TextListModel(QObject* parent = nullptr, Use use = Use::Listed)
      : QAbstractListModel(parent), m_use(use) {}

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // The texts, Windows-1252, in list order.
  const std::vector<std::string>& entries() const { return m_entries; }
  // Replaces every row; nothing is chosen afterwards.
  void setEntries(std::vector<std::string> entries);
  // Adds a text at the end.
  void append(std::string entry);
  // Removes the text of the row and gives it back; nothing for a row out of range.
  std::optional<std::string> take(int row);
  // The text of the row; empty for a row out of range.
  std::string entry(int row) const;

 private:
  Use m_use;
  std::vector<std::string> m_entries;
};

}  // namespace core
