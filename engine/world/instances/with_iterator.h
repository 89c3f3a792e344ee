#pragma once

#include <cstdint>

/// The with-statement's walk over the instances of a target. The compiled pattern is:
///   count = With_Begin(...); if (count > 0) { do { body } while (With_Next(...)); } With_End(...);
/// The body runs first for the last instance of the target and then for the others in reverse
/// list order. self and other are the caller's current-instance variables. Main thread only.
namespace vornak {

class CInstance;

struct WithIterator {
    CInstance* savedSelf = nullptr;
    CInstance* savedOther = nullptr;
    CInstance** list = nullptr;     ///< null first, then instances; freed by With_End
    CInstance** position = nullptr; ///< one past the next entry to visit
};

/// Starts the walk: self becomes the first instance to visit and other the old self (-2 swaps
/// self and other). Answers the number of instances (0: none, -1 for targets -4, -5, -7).
std::int32_t With_Begin(WithIterator* iterator, CInstance** self, CInstance** other, std::int32_t target);
/// Moves self to the next instance; false when the walk is over.
bool With_Next(WithIterator* iterator, CInstance** self);
/// Frees the list and restores self and other.
void With_End(WithIterator* iterator, CInstance** self, CInstance** other);

} // namespace vornak
