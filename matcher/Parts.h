// Reading a large data file in parts at once: how many parts, and running a task for each part on
// the calling thread and a few kept worker threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "matcher/DataFile.h"

namespace matcher {

// How many parts a file of `size` bytes is read in: one (read straight through) below a few
// megabytes, otherwise up to one for each processor that is free now.
std::size_t PartCount(std::uint64_t size);

// The processors of the `allowed` ones (of `online` in the system) that no other thread needs, when
// `runnable` threads (the caller included) are running or ready to run in the system and the others
// take the processors outside the allowed ones first; at least one.
std::size_t FreeProcessors(std::size_t allowed, std::size_t online, std::size_t runnable);

// The byte offset where part `index` of `count` of a file of `size` bytes begins.
inline std::uint64_t PartBegin(std::uint64_t size, std::size_t index, std::size_t count) {
  return size / count * index + size % count * index / count;
}

// Runs task(0) to task(count - 1), each once, on the calling thread and the worker threads, and
// returns when all have finished. The first exception thrown by a task is thrown again here.
void RunParts(std::size_t count, const std::function<void(std::size_t)>& task);

// Reads `file`, made of records of `lineCount` lines, in `count` parts at once: task(part, index)
// for each part, `part` reading the whole records that begin in the index-th part of the file (see
// DataFile::openPart); a part in which no record begins may be read as empty or not at all. Where a
// part's first record begins is guessed from how the file's first records look, where they show it;
// a part read from a wrong guess is read again (its task runs again, the last run stands) once every
// part has been read, one part at a time on the calling thread. Where they do not, it is known once
// the lines of the parts before it are counted: each part but the last counts its lines first.
void ReadParts(const DataFile& file, std::size_t count, std::size_t lineCount,
               const std::function<void(DataFile&, std::size_t)>& task);

// Makes PartCount give `count` whatever the size, in the whole process (0: back to the usual
// count); lets tests cut small files into parts at every place.
void setPartsForTesting(std::size_t count);

}  // namespace matcher
