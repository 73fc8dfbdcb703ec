#pragma once

namespace zelk {

// Makes standard output carry every byte as written, for a program whose text brings its own
// line ends. On Windows, where standard output turns each LF into CR LF, it is switched to
// binary; on POSIX systems it is so already. Call before anything is written.
void UseBinaryStandardOutput();

}  // namespace zelk
