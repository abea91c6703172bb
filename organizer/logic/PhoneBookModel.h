// The phone book's records as an item model: one row a record of "userphone.dat" in file order, one
// column a box of the editor (name, number, phrase, kind). The editor shows one row at a time and
// reloads the model from the file before every showing.
#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "organizer/logic/PhoneBook.h"

namespace organizer {

class PhoneBookModel : public QAbstractTableModel {
 public:
  enum Column { Name, Number, Phrase, Kind, ColumnCount };

  explicit PhoneBookModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  // A box's text (display and edit roles).
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  // The column's label in the editor ("Person's Name" ...).
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  // Reads the records afresh (see PhoneBook::entries, which may throw; the rows then stay as they were).
  void reload(const PhoneBook& book);

 private:
  std::vector<PhoneEntry> m_entries;
};

}  // namespace organizer
