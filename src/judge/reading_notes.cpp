#include "judge/reading_notes.h"

#include <algorithm>
#include <tuple>

namespace zelk {

std::vector<const SubmissionNote*> NotesInLineOrder(const std::vector<SubmissionNote>& notes) {
  std::vector<const SubmissionNote*> ordered;
  ordered.reserve(notes.size());
  for (const SubmissionNote& note : notes) ordered.push_back(&note);
  // The address keeps the reader's order within a line: the pointers point into one vector.
  std::sort(ordered.begin(), ordered.end(), [](const SubmissionNote* a, const SubmissionNote* b) {
    return std::make_tuple(a->line, a) < std::make_tuple(b->line, b);
  });
  return ordered;
}

}  // namespace zelk
