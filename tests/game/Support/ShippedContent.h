#pragma once
// The content folder this build ships, as the build defines it (not found from a source path).
#include <filesystem>

namespace fendreltest {

inline const std::filesystem::path kShippedContent = FENDREL_CONTENT_DIR;

}  // namespace fendreltest
