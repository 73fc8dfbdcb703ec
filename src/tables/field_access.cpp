#include "tables/field_access.h"

namespace zelk {

void FieldAccess::CopyText(int field, const FieldAccess& from, int from_field) {
  SetCleanText(field, from.GetText(from_field));
}

}  // namespace zelk
