// The sort of the appointment keys: a quicksort over elements 1 to the last (element 0 stays
// where it is) that returns a sorted copy.
#pragma once

#include <exception>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/Text.h"

namespace BrivoVel {

// The order of values: texts by character code (vel::compareBinary), numbers by value.
template <typename T>
bool valueLess(const T& a, const T& b) {
  if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return vel::compareBinary(a, b) < 0;
  } else {
    return a < b;
  }
}

// The recursive step over low..high of `a`: the element at `low` travels with the exchanges to
// its final place, then both sides are sorted the same way. The smaller side is sorted by
// recursion and the larger one in this call, so the depth stays logarithmic; the order is the
// same as with recursion on both sides. Equal elements do not keep their order.
template <typename T>
void Quick(std::vector<T>& a, long low, long high) {
  for (;;) {
    const long first = low;
    const long last = high;
    bool side = false;
    while (low != high) {
      if (valueLess(a[high], a[low])) {
        std::swap(a[high], a[low]);
        side = !side;
      }
      if (side) {
        ++low;
      } else {
        --high;
      }
    }
    const bool sortLeft = low - first > 1;
    const bool sortRight = last - high > 1;
    if (sortLeft && sortRight) {
      if (low - first < last - high) {
        Quick(a, first, low - 1);
        low = high + 1;
        high = last;
      } else {
        Quick(a, high + 1, last);
        high = low - 1;
        low = first;
      }
    } else if (sortLeft) {
      high = low - 1;
      low = first;
    } else if (sortRight) {
      low = high + 1;
      high = last;
    } else {
      return;
    }
  }
}

// A copy of `values` with elements 1 to the last sorted ascending; element 0 is left in place.
// A failing comparison ends the sort: the copy is returned as far as it got.
template <typename T>
std::vector<T> QuickSort(const std::vector<T>& values) {
  std::vector<T> copy = values;
  if (copy.size() < 3) return copy;
  try {
    Quick(copy, 1, static_cast<long>(copy.size()) - 1);
  } catch (const std::exception&) {
  }
  return copy;
}

}  // namespace BrivoVel
