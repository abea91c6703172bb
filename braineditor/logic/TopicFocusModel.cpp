// The topic-focus editor's grid.
#include "braineditor/logic/TopicFocusModel.h"

#include <algorithm>

#include "base/Encoding.h"
#include "base/Text.h"

namespace braineditor {

namespace {

// The records hold Windows-1252 bytes; setData converts edited text back with utf8ToCp1252.
QString shown(const std::string& cp1252) {
  return QString::fromStdString(vel::cp1252ToUtf8(cp1252));
}

}  // namespace

int TopicFocusModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int TopicFocusModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : 3;
}

QVariant TopicFocusModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || !checkIndex(index, CheckIndexOption::ParentIsInvalid)) return {};
  const auto row = static_cast<size_t>(index.row());
  // m_names is rebuilt by nameTopics alongside m_rows, so any checked row has an entry.
  if (role == NamesTopicRole) return bool(m_names[row]);
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  switch (index.column()) {
    case KeywordColumn:
      return shown(m_rows[row].Keyword);
    case NumberColumn:
      return shown(m_rows[row].TopicNumber);
    default:
      // The name column shows the keyword of the row that names this row's topic, or nothing when
      // the row has no whole topic number.
      return shown(topicName(index.row()));
  }
}

QVariant TopicFocusModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section > 2) return {};
  static const char* const headers[] = {"Search Keyword:", "Topic Number:", "Topic Name:"};
  return QString(headers[section]);
}

Qt::ItemFlags TopicFocusModel::flags(const QModelIndex& index) const {
  if (!index.isValid() || !checkIndex(index, CheckIndexOption::ParentIsInvalid)) return {};
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // Numbers and names follow from the keywords, so only the keyword column can be edited.
  if (index.column() == KeywordColumn) flags |= Qt::ItemIsEditable;
  return flags;
}

bool TopicFocusModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !index.isValid() || !checkIndex(index) || index.column() != KeywordColumn)
    return false;
  // Changing a keyword can change a topic's name, so the topic table is rebuilt before the views
  // are told.
  m_rows[static_cast<size_t>(index.row())].Keyword = vel::utf8ToCp1252(value.toString().toStdString());
  nameTopics();
  // A keyword that names its topic renames every row of it.
  emit dataChanged(this->index(0, 0), this->index(rowCount() - 1, NameColumn));
  return true;
}

bool TopicFocusModel::removeRows(int row, int count, const QModelIndex& parent) {
  if (parent.isValid() || row < 0 || count < 1 || row + count > rowCount()) return false;
  beginRemoveRows(parent, row, row + count - 1);
  m_rows.erase(m_rows.begin() + row, m_rows.begin() + row + count);
  nameTopics();
  endRemoveRows();
  // A removed row that named its topic passes the name to the next row of that topic, wherever it
  // stands, so every row is refreshed.
  if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, NameColumn));
  return true;
}

void TopicFocusModel::setRecords(std::vector<braintools::TopicFocusRecord> records) {
  // The reset tells views that all rows and names may differ; nameTopics runs inside it so data()
  // never sees the tables out of step with m_rows.
  beginResetModel();
  m_rows = std::move(records);
  nameTopics();
  endResetModel();
}

bool TopicFocusModel::CheckNewTopic(int16_t TopicNum, const std::string& TopicName) {
  // The first row seen with a number claims the topic; later rows with the same number return
  // false and do not name it.
  for (const TopicEntry& entry : m_topics) {
    if (entry.TopicNum == TopicNum) return false;
  }
  m_topics.push_back({TopicNum, TopicName});
  return true;
}

void TopicFocusModel::nameTopics() {
  m_topics.clear();
  // Both per-row tables are sized to m_rows first; rows whose number is not a whole number keep -1
  // and false.
  m_topicOf.assign(m_rows.size(), -1);
  m_names.assign(m_rows.size(), false);
  for (size_t i = 0; i < m_rows.size(); ++i) {
    const std::optional<int16_t> number = m_rows[i].number();
    if (!number) continue;
    m_names[i] = CheckNewTopic(*number, m_rows[i].Keyword);
    const auto found = std::find_if(m_topics.begin(), m_topics.end(),
                                    [&](const TopicEntry& entry) { return entry.TopicNum == *number; });
    // For example, rows ("CAT", "15"), ("DOG", "15"), ("X", "abc") give one topic {15, "CAT"},
    // m_topicOf [0, 0, -1] and m_names [true, false, false].
    m_topicOf[i] = static_cast<int>(found - m_topics.begin());
  }
}

bool TopicFocusModel::namesTopic(int row) const {
  return row >= 0 && row < rowCount() && m_names[static_cast<size_t>(row)];
}

std::string TopicFocusModel::topicName(int row) const {
  if (row < 0 || row >= rowCount() || m_topicOf[static_cast<size_t>(row)] < 0) return {};
  return m_topics[static_cast<size_t>(m_topicOf[static_cast<size_t>(row)])].TopicName;
}

void TopicFocusModel::regroup() {
  std::vector<braintools::TopicFocusRecord> whole;
  std::vector<braintools::TopicFocusRecord> other;
  for (braintools::TopicFocusRecord& row : m_rows) {
    // Rows with an empty keyword are dropped here and never reach the rebuilt grid.
    if (row.Keyword.empty()) continue;
    if (const std::optional<int16_t> number = row.number()) {
      // The number text is rewritten as std::to_string of its parsed value, so every row of one
      // topic shows the same text.
      row.TopicNumber = std::to_string(*number);
      whole.push_back(std::move(row));
    } else {
      other.push_back(std::move(row));
    }
  }
  // The stable sort keeps each topic's rows in their grid order, so the row that named a topic
  // before still names it after.
  std::stable_sort(whole.begin(), whole.end(),
                   [](const auto& a, const auto& b) { return *a.number() < *b.number(); });
  // Rows without a whole number follow all numbered rows, in their grid order.
  whole.insert(whole.end(), std::make_move_iterator(other.begin()), std::make_move_iterator(other.end()));
  setRecords(std::move(whole));
}

std::vector<std::string> TopicFocusModel::topicNames() const {
  std::vector<std::string> names;
  for (const TopicEntry& entry : m_topics) names.push_back(vel::trim(entry.TopicName));
  return names;
}

std::optional<int16_t> TopicFocusModel::nextTopicNumber() const {
  // Starting at 5 makes the first new topic 15 when no topic number is higher; with topics 15 and
  // 25 the next is 35.
  int highest = 5;
  for (const TopicEntry& entry : m_topics) highest = std::max<int>(highest, entry.TopicNum);
  // Topic numbers are int16_t, so a highest number above 32757 leaves no room and gives nothing.
  if (highest + 10 > INT16_MAX) return std::nullopt;
  return static_cast<int16_t>(highest + 10);
}

std::string TopicFocusModel::addKeyword(const std::string& keyword, const std::string& topic) {
  const std::string word = vel::toUpper(keyword);
  std::string name = topic;
  if (topic == kCreateNewTopic) {
    const std::optional<int16_t> next = nextTopicNumber();
    if (!next) return kTopicsUsedUpMessage;
    // The new topic is pushed onto the table so the search below finds it; regroup later rebuilds
    // the table from the rows, where the new row names the topic.
    m_topics.push_back({*next, word});
    name = word;
  }
  const std::string wanted = vel::toUpper(vel::trim(name));
  // Searching from the back finds the last of equal names, which is also the topic just created.
  const auto found = std::find_if(m_topics.rbegin(), m_topics.rend(), [&](const TopicEntry& entry) {
    return vel::toUpper(vel::trim(entry.TopicName)) == wanted;
  });
  if (found == m_topics.rend()) return "There is no topic named \"" + vel::trim(name) + "\".";
  // The keyword is stored upper-cased but not trimmed; the model reset in regroup, through
  // setRecords, makes the views take in the new row.
  m_rows.push_back({word, std::to_string(found->TopicNum)});
  regroup();
  return {};
}

std::optional<std::string> TopicFocusModel::focusFile(int row) const {
  if (row < 0 || row >= rowCount()) return std::nullopt;
  const std::optional<int16_t> number = m_rows[static_cast<size_t>(row)].number();
  if (!number) return std::nullopt;
  // For topic number 15 the file is "Focus15.brn".
  return "Focus" + std::to_string(*number) + ".brn";
}

std::string focusCaption(const std::string& topicName) {
  return vel::trim(topicName) + " Topic Focus";
}

std::string focusDescription(const std::string& topicName) {
  return "This is the Topic Focus BRN file for the topic " + topicName +
         ". Whenever Vel is focusing on the \"" + topicName +
         "\" topic, the keywords and responses contained in this file will receive the top priority. Vel will "
         "compare the users sentence with each keyword list in this file and will choose the most relevant "
         "one. If more than one response with the same relevance exists, then one will be randomly chosen.";
}

}  // namespace braineditor
