#pragma once

namespace zelk::bytes {

// Moves the bytes of [begin, end) that are no CR down to `begin`, keeping their order; returns
// the end of what is kept.
unsigned char* DropCarriageReturnsPortable(unsigned char* begin, unsigned char* end);
unsigned char* DropCarriageReturns(unsigned char* begin, unsigned char* end);

}  // namespace zelk::bytes
