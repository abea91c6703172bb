// The median-of-three quicksort with its insertion pass.
#include "core/mdlArray.h"

#include <utility>

#include "base/Text.h"
#include "base/VelError.h"

namespace mdlArray {

namespace {

using Texts = std::vector<std::string>;

bool greater(const std::string& a, const std::string& b) {
  return vel::compareBinary(a, b) > 0;
}
bool less(const std::string& a, const std::string& b) {
  return vel::compareBinary(a, b) < 0;
}

void checkRange(const Texts& texts, long low, long high) {
  if (low < 0 || high < 0 || static_cast<size_t>(low) >= texts.size() ||
      static_cast<size_t>(high) >= texts.size()) {
    throw vel::VelError(vel::kErrSubscript, "Subscript out of range");
  }
}

// The middle of low..high, (low + high) / 2 rounded half to even.
long middle(long low, long high) {
  long sum = low + high;
  long half = sum / 2;
  if (sum % 2 == 0 || half % 2 == 0) return half;
  return half + 1;
}

// Orders a[low], a[mid], a[high], moves the median to high - 1 and partitions around it.
// Returns the pivot's final index; the sides are low..j and i+1..high.
std::pair<long, long> partition(Texts& a, long low, long high) {
  long mid = middle(low, high);
  if (greater(a[low], a[mid])) SwapStrings(a[low], a[mid]);
  if (greater(a[low], a[high])) SwapStrings(a[low], a[high]);
  if (greater(a[mid], a[high])) SwapStrings(a[mid], a[high]);
  SwapStrings(a[mid], a[high - 1]);
  const std::string& pivot = a[high - 1];  // this slot is not exchanged until the loop ends
  long i = low;
  long j = high - 1;
  for (;;) {
    do ++i;
    while (less(a[i], pivot));
    do --j;
    while (greater(a[j], pivot));
    if (j < i) break;
    SwapStrings(a[i], a[j]);
  }
  SwapStrings(a[i], a[high - 1]);
  return {i, j};
}

// Sorts the smaller side by recursion and goes on with the larger one, which gives the same
// result as sorting both by recursion and keeps the depth logarithmic.
void quickSort(Texts& a, long threshold, long low, long high) {
  while (high - low > threshold) {
    auto [i, j] = partition(a, low, high);
    if (j - low < high - (i + 1)) {
      quickSort(a, threshold, low, j);
      low = i + 1;
    } else {
      quickSort(a, threshold, i + 1, high);
      high = j;
    }
  }
}

}  // namespace

void SortStrings(std::vector<std::string>& texts, int32_t reverseFlag) {
  if (texts.empty()) return;
  long high = static_cast<long>(texts.size()) - 1;
  QuickSortStrings(texts, 4, 0, high);
  InsertionSortStrings(texts, 0, high);
  if (reverseFlag == 1) ReverseStrings(texts);
}

void QuickSortStrings(std::vector<std::string>& texts, long threshold, long low, long high) {
  if (high - low <= threshold) return;
  checkRange(texts, low, high);
  if (threshold < 1) throw vel::VelError(vel::kErrInvalidCall, "Invalid procedure call or argument");
  quickSort(texts, threshold, low, high);
}

void InsertionSortStrings(std::vector<std::string>& texts, long low, long high) {
  if (high <= low) return;
  checkRange(texts, low, high);
  for (long k = low + 1; k <= high; ++k) {
    if (!greater(texts[k - 1], texts[k])) continue;
    std::string moving = std::move(texts[k]);
    long j = k - 1;
    while (j >= low && greater(texts[j], moving)) {
      texts[j + 1] = std::move(texts[j]);
      --j;
    }
    texts[j + 1] = std::move(moving);
  }
}

void ReverseStrings(std::vector<std::string>& texts) {
  if (texts.empty()) return;
  for (size_t lo = 0, hi = texts.size() - 1; lo < hi; ++lo, --hi) SwapStrings(texts[lo], texts[hi]);
}

void SwapStrings(std::string& a, std::string& b) {
  a.swap(b);
}

}  // namespace mdlArray
