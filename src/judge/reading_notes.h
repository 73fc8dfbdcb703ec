#pragma once

#include <vector>

#include "judge/submission.h"

namespace zelk {

// The notes that reading a submission made, in the order in which the reports list them: the
// notes on the whole file (line 0) first, then those on its lines by line, the notes of one
// line in the order the reader made them. The pointers point into `notes`.
std::vector<const SubmissionNote*> NotesInLineOrder(const std::vector<SubmissionNote>& notes);

}  // namespace zelk
