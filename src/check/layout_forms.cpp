#include "check/layout_forms.h"

#include <iterator>

#include "input/layouts.h"

namespace zelk {

namespace {

// Token of the time, its colon, token of the call, a two-digit year; by log type.
constexpr LayoutForm kForms[] = {
    {3, true, 4, false},  // 1
    {3, true, 5, true},   // 2
    {2, false, 6, true},  // 3
    {3, true, 5, true},   // 4
    {3, true, 5, true},   // 5
    {4, false, 6, true},  // 6
    {2, false, 5, true},  // 7
    {4, false, 5, true},  // 8
    {2, true, 5, true},   // 9
};
static_assert(std::size(kForms) == kLayoutCount);

}  // namespace

const LayoutForm& FormOf(int log_type) {
  return kForms[static_cast<size_t>(log_type - 1)];
}

}  // namespace zelk
