#pragma once

namespace zelk {

// The toolkit's version, the build's project version (CMake passes it as ZELK_VERSION).
inline constexpr char kToolkitVersion[] = ZELK_VERSION;
// The toolkit's name as --version shows it: "zelk-check (ZELK log maker) 1.1.0".
inline constexpr char kToolkitName[] = "ZELK log maker";

}  // namespace zelk
