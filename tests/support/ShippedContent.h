#pragma once
// The content folder this build ships, as the test target defines it (FENDREL_CONTENT_DIR), never
// found by walking up from a source file's path.
#include <filesystem>

namespace fendreltest {

inline const std::filesystem::path kShippedContent = FENDREL_CONTENT_DIR;

}  // namespace fendreltest
