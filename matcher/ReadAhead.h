// A reader thread that reads a file ahead of its scan into a small ring of chunk buffers.
#pragma once

#include <atomic>
#include <cstddef>
#include <thread>

namespace matcher {

class ReadAhead {
 public:
  // One chunk read: `size` bytes at `data` (0: the end of the file, or a read error), with `room`
  // free bytes in front of them for the caller's use. Stays the caller's until given back.
  struct Block {
    char* data;
    std::size_t size;
    std::size_t room;
    std::size_t slot;
  };

  // Starts reading `fd` from its current place in chunks of `chunk` bytes, each buffer with `room`
  // free bytes in front. Throws std::system_error when the thread cannot start.
  ReadAhead(int fd, std::size_t chunk, std::size_t room);
  // Stops the reader and waits for it, wherever it is.
  ~ReadAhead();
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  // Waits for the next chunk in the file's order. Not to be called again after the end.
  Block take();
  // Gives the block's buffer back to the reader to fill again.
  void giveBack(const Block& block);

 private:
  enum State : int { kEmpty, kFull, kStop };
  struct Slot {
    char* buffer = nullptr;
    std::size_t size = 0;
    std::atomic<int> state{kEmpty};
  };
  static constexpr std::size_t kSlots = 4;

  void run();
  bool fill(Slot& slot);

  int m_fd;
  std::size_t m_chunk;
  std::size_t m_room;
  void* m_memory = nullptr;  // every slot's buffer, mapped at once with its pages in place
  std::size_t m_mapped = 0;
  Slot m_slots[kSlots];
  std::size_t m_next = 0;  // the slot the caller takes next
  std::thread m_thread;
};

}  // namespace matcher
