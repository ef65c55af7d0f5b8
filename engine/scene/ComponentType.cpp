/*
 * Numbers type records and lookup slots from two separate atomic counters, each starting at 0, so
 * both can index vectors directly.
 */
#include "engine/scene/ComponentType.h"

#include <atomic>

namespace sf {

namespace {
std::atomic<int> g_typeRecords{0};
std::atomic<int> g_lookupSlots{0};
}  // namespace

int detail::NextLookupSlot() { return g_lookupSlots.fetch_add(1); }

ComponentType::ComponentType(std::type_index id, std::string name)
    : id_(id), index_(g_typeRecords.fetch_add(1)), name_(std::move(name)) {}

int ComponentType::count() { return g_typeRecords.load(); }

}  // namespace sf
