/*
 * Registers the shared GL environment with Google Test during static initialisation.
 */
#include "GlFixture.h"

namespace {
[[maybe_unused]] auto* const env = ::testing::AddGlobalTestEnvironment(new rendertest::GlEnvironment);
}
