// The phone book's records as an item model.
#include "organizer/logic/PhoneBookModel.h"

#include "organizer/logic/ModelText.h"

namespace organizer {

int PhoneBookModel::rowCount(const QModelIndex& parent) const {
  // A valid parent means a request for children of a cell, and this flat table has none, so only
  // the invisible root reports rows.
  return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

int PhoneBookModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ColumnCount;
}

QVariant PhoneBookModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  // checkIndex above has already rejected rows outside m_entries, so indexing without a further
  // bound check stays in range.
  const PhoneEntry& entry = m_entries[static_cast<size_t>(index.row())];
  switch (index.column()) {
    case Name:
      return modelText(entry.name);
    case Number:
      return modelText(entry.number);
    case Phrase:
      return modelText(entry.phrase);
    // checkIndex limits the column to below ColumnCount, so the only column reaching this branch
    // is Kind.
    default:
      return modelText(entry.kind);
  }
}

QVariant PhoneBookModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  // Rows are numbered from 1, so section 0 is labelled 1.
  if (orientation == Qt::Vertical) return section + 1;  // the record number the editor shows
  static const char* const labels[] = {"Person's Name", "Person's Phone Number",
                                       "Phrase Explaining Person's Phone Number", "Phone Type"};
  // The bound test comes before indexing labels, which holds exactly one label per column.
  if (section < 0 || section >= ColumnCount) return {};
  return QString::fromLatin1(labels[section]);
}

void PhoneBookModel::reload(const PhoneBook& book) {
  // The copy is taken before beginResetModel, so if entries() throws, no reset has begun and
  // attached views keep the old rows.
  std::vector<PhoneEntry> fresh = book.entries();
  beginResetModel();
  m_entries = std::move(fresh);
  endResetModel();
}

}  // namespace organizer
