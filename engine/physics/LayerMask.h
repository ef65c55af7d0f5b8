// Layer masks for physics queries: bit n stands for layer n (0..31).
#pragma once

#include <cstdint>

namespace sf {

/// Every layer.
inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

/// The mask of one layer; layers outside 0..31 give an empty mask.
constexpr std::uint32_t LayerBit(int layer) { return layer < 0 || layer > 31 ? 0u : (1u << layer); }

/// Whether a query of `mask` sees colliders on `layer`.
constexpr bool MaskHas(std::uint32_t mask, int layer) { return (mask & LayerBit(layer)) != 0; }

/// Whether queries return trigger colliders too.
enum class QueryTriggers { Include, Ignore };

}  // namespace sf
