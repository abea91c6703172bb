// The string sort shared by the option lists and the brain editor: a median-of-three quicksort
// that leaves small ranges to one final insertion pass, ascending or reversed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mdlArray {

// Sorts the texts ascending by character code (vel::compareBinary); a reverse flag of exactly 1
// then reverses them. Texts move by exchanging their storage; no characters are copied.
void SortStrings(std::vector<std::string>& texts, int32_t reverseFlag);

// The partitioning pass over low..high (0-based, inclusive): ranges whose high - low is at most
// `threshold` are left alone. Throws vel::VelError 9 for indexes outside the array and 5 for a
// threshold below 1.
void QuickSortStrings(std::vector<std::string>& texts, long threshold, long low, long high);

// The finishing pass over low..high: each text moves down past every greater one before it.
void InsertionSortStrings(std::vector<std::string>& texts, long low, long high);

void ReverseStrings(std::vector<std::string>& texts);

void SwapStrings(std::string& a, std::string& b);

}  // namespace mdlArray
