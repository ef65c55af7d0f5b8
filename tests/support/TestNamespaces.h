// The shared helpers live in sf::test; the game's tests (squadfire::test) use them unqualified.
#pragma once

namespace sf::test {}

namespace squadfire::test {
using namespace ::sf::test;
}  // namespace squadfire::test
