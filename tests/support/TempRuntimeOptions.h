// Runtime options for a test whose files live in a temporary folder: the data under "data", the
// assets under "assets", both made empty.
#pragma once

#include <cstdint>

#include "engine/core/Runtime.h"
#include "tests/support/TempFolder.h"

namespace sf::test {

/// Headless options over `folder`: dataDir is folder/data, assetRoot folder/assets (both made).
RuntimeOptions TempRuntimeOptions(const TempFolder& folder, std::uint64_t seed = 1);

}  // namespace sf::test
