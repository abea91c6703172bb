// Read-ahead thread over a ring of chunk buffers, handed over through each buffer's state.
#include "matcher/ReadAhead.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace matcher {

// The buffers are mapped with their pages in place: one call instead of a page fault for each page
// that the reads touch, which a fresh allocation of this size would cost on every call.
ReadAhead::ReadAhead(int fd, std::size_t chunk, std::size_t room)
    : m_fd(fd), m_chunk(chunk), m_room(room), m_mapped((room + chunk) * kSlots) {
  m_memory = ::mmap(nullptr, m_mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
  if (m_memory == MAP_FAILED) throw std::system_error(errno, std::generic_category(), "read-ahead buffers");
  for (std::size_t k = 0; k < kSlots; ++k) m_slots[k].buffer = static_cast<char*>(m_memory) + k * (room + chunk);
  try {
    m_thread = std::thread([this] { run(); });
  } catch (...) {
    ::munmap(m_memory, m_mapped);
    throw;
  }
}

ReadAhead::~ReadAhead() {
  for (Slot& slot : m_slots) {
    slot.state.store(kStop, std::memory_order_release);
    slot.state.notify_one();
  }
  m_thread.join();
  ::munmap(m_memory, m_mapped);
}

// Fills the slots in turn, each once the caller has given it back, until the end of the file, a
// read error or the stop.
void ReadAhead::run() {
  for (std::size_t k = 0;; k = (k + 1) % kSlots) {
    Slot& slot = m_slots[k];
    slot.state.wait(kFull, std::memory_order_acquire);
    if (slot.state.load(std::memory_order_acquire) == kStop) return;
    const bool more = fill(slot);
    int expected = kEmpty;
    if (!slot.state.compare_exchange_strong(expected, kFull, std::memory_order_acq_rel)) return;  // stopped
    slot.state.notify_one();
    if (!more) return;
  }
}

// Reads the next chunk into the slot; false at the end of the file or on a read error (size 0).
bool ReadAhead::fill(Slot& slot) {
  ssize_t got;
  do {
    got = ::read(m_fd, slot.buffer + m_room, m_chunk);
  } while (got < 0 && errno == EINTR);
  slot.size = got > 0 ? static_cast<std::size_t>(got) : 0;
  return got > 0;
}

ReadAhead::Block ReadAhead::take() {
  const std::size_t k = m_next;
  Slot& slot = m_slots[k];
  slot.state.wait(kEmpty, std::memory_order_acquire);
  m_next = (k + 1) % kSlots;
  return {slot.buffer + m_room, slot.size, m_room, k};
}

void ReadAhead::giveBack(const Block& block) {
  Slot& slot = m_slots[block.slot];
  slot.state.store(kEmpty, std::memory_order_release);
  slot.state.notify_one();
}

}  // namespace matcher
