// The sentence-generator editor's data.
#include "braineditor/logic/SentGenEntries.h"

#include <cstdio>

#include "base/Files.h"
#include "base/Text.h"
#include "base/VelError.h"

namespace braineditor {

bool SentGenEntries::LoadData(const std::filesystem::path& file, std::string* problem) {
  // Marking unchanged and forgetting the remembered bytes first means a missing or damaged file
  // never leaves an earlier file's bytes to be written back by SaveData.
  m_unchanged = true;
  m_read.reset();
  braintools::SentGenLists read;
  std::string damage;
  try {
    read = braintools::readSentGenFile(file, &damage);
  } catch (const vel::VelError& error) {
    // Only a missing file is handled here, by emptying all three lists; any other read error
    // propagates and leaves the lists as they were.
    if (error.number() != vel::kErrFileNotFound) throw;
    for (core::TextListModel& list : lists) list.setEntries({});
    return false;
  }
  if (problem) *problem = damage;
  // Bytes are kept only for a whole read, so a damaged file is always rewritten from the lists on
  // the next save.
  if (damage.empty()) {
    m_read = vel::readWholeFile(file);
    m_readLists = read;
  }
  lists[0].setEntries(std::move(read.Beginnings));
  lists[1].setEntries(std::move(read.Middles));
  lists[2].setEntries(std::move(read.Ends));
  return true;
}

void SentGenEntries::SaveData(const std::filesystem::path& file) {
  const braintools::SentGenLists now = current();
  // Lists equal to those last read or written reproduce the remembered bytes exactly, line ends
  // included.
  if (m_read && now == m_readLists) {
    vel::writeFileAtomic(file, *m_read);
  } else {
    braintools::writeSentGenFile(file, now);
    m_read = braintools::sentGenText(now);
    m_readLists = now;
  }
  // Reached only when neither write threw, so a failed save leaves the lists marked changed.
  m_unchanged = true;
}

AddResult SentGenEntries::add(int column, const std::string& text) {
  m_unchanged = false;
  core::TextListModel& list = lists.at(static_cast<size_t>(column));
  if (vel::trim(text).size() <= 2) return {};
  if (!braintools::isStorableSentGenEntry(text)) return {false, kHashEntryMessage};
  if (list.entries().size() >= braintools::kMaxSentGenEntries) return {false, kFullListMessage};
  list.append(text);
  return {true, {}};
}

std::optional<std::string> SentGenEntries::remove(int column, int row) {
  m_unchanged = false;
  return lists.at(static_cast<size_t>(column)).take(row);
}

braintools::SentGenLists SentGenEntries::current() const {
  return {lists[0].entries(), lists[1].entries(), lists[2].entries()};
}

std::string SentGenEntries::status() const {
  char count[32];
  // "%.0f" prints the count as a whole number without an exponent, however large it is.
  std::snprintf(count, sizeof count, "%.0f", current().combinations());
  return std::string("There are ") + count + " possible sentence combinations.";
}

}  // namespace braineditor
