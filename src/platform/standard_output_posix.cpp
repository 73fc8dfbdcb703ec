#include "platform/standard_output.h"

namespace zelk {

void UseBinaryStandardOutput() {}  // POSIX streams never change line ends

}  // namespace zelk
