/*
 * Keeps one setting for the whole program and XORs bytes in place, so applying it twice restores
 * them.
 */
#include "toolkit/ui/TextureScramble.h"

#include <algorithm>

TextureScramble& TextureScramble::current() {
  static TextureScramble setting;
  return setting;
}

void TextureScramble::apply(std::span<std::uint8_t> bytes) const {
  if (stride == 0) return;
  const std::size_t end = std::min(stretch, bytes.size());
  for (std::size_t i = first; i < end; i += stride) bytes[i] ^= mask;
}
