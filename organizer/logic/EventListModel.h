// The event window's list: the rules in their stored form ("birthday  (191)"), one row a rule, in
// the order they are added; the window's list view shows it.
#pragma once

#include <QAbstractListModel>
#include <string>
#include <vector>

namespace organizer {

class EventListModel : public QAbstractListModel {
 public:
  explicit EventListModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  // The rule's line (display and edit roles), each Windows-1252 byte as its character.
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  // The lines, Windows-1252, in list order.
  const std::vector<std::string>& lines() const { return m_lines; }
  void setLines(std::vector<std::string> lines);
  // Adds a line at the end.
  void append(std::string line);
  // Removes the line of the row and gives it back; empty for a row out of range.
  std::string take(int row);

 private:
  std::vector<std::string> m_lines;
};

}  // namespace organizer
