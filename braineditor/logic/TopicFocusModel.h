// The topic-focus editor's grid: the keywords of a topic-focus file with their topic numbers and
// the names of their topics. A topic is named by the keyword of its first row (that row "names"
// the topic); rows are regrouped by topic number after every change.
#pragma once

#include <QAbstractTableModel>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "braintools/TopicFocusFile.h"

namespace braineditor {

inline constexpr char kCreateNewTopic[] = "Create New Topic";
inline constexpr char kTopicsUsedUpMessage[] = "No new topic can be created: the topic numbers are used up.";

class TopicFocusModel : public QAbstractTableModel {
 public:
  enum Column { KeywordColumn, NumberColumn, NameColumn };
  // True for the cells of a row that names its topic.
  static constexpr int NamesTopicRole = Qt::UserRole + 1;

  explicit TopicFocusModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  // Keyword, number text and topic name (display and edit roles, Windows-1252 as characters);
  // NamesTopicRole.
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  // Only keywords are edited in the grid.
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;

  // The rows in file order, as the file holds them.
  void setRecords(std::vector<braintools::TopicFocusRecord> records);
  const std::vector<braintools::TopicFocusRecord>& records() const { return m_rows; }
  bool namesTopic(int row) const;
  std::string topicName(int row) const;

  // Drops rows with an empty keyword and groups the rest by topic number, lowest first, each
  // topic's rows in grid order. Rows whose number is not a whole number stay, last.
  void regroup();
  // The topics' names, trimmed, in the order their topics first appear.
  std::vector<std::string> topicNames() const;
  // The number a new topic gets: the highest topic number, or 5 when none is higher, plus 10.
  std::optional<int16_t> nextTopicNumber() const;
  // Adds the keyword, upper-cased, to the topic named `topic` (compared trimmed and without
  // regard to case; the last of equal names), or to a new topic it names when `topic` is
  // kCreateNewTopic; then regroups. The reason when it cannot, else "".
  std::string addKeyword(const std::string& keyword, const std::string& topic);

  // The question-and-answer file of the row's topic, "Focus" and the number and ".brn"; nothing
  // when the row's number is not a whole number.
  std::optional<std::string> focusFile(int row) const;

 private:
  struct TopicEntry {
    int16_t TopicNum;
    std::string TopicName;
  };
  // The topic table and each row's name, from the rows in grid order.
  void nameTopics();
  bool CheckNewTopic(int16_t TopicNum, const std::string& TopicName);

  std::vector<braintools::TopicFocusRecord> m_rows;
  std::vector<TopicEntry> m_topics;
  // For each row: the index of its topic in m_topics (-1 for none), and whether it names it.
  std::vector<int> m_topicOf;
  std::vector<bool> m_names;
};

// The caption of a topic's question-and-answer editor: the name, trimmed, and " Topic Focus".
std::string focusCaption(const std::string& topicName);
// What that editor says about its file.
std::string focusDescription(const std::string& topicName);

}  // namespace braineditor
