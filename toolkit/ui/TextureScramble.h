// The scrambling of packaged image files read by PUI::of_get_texture_decode. Within the first `stretch` bytes
// of a file (the whole file when it is shorter), every `stride`-th byte from `first` on is XORed with `mask`.
// The transformation is its own inverse: the tool that prepares the image files applies the same one with the
// same setting.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

struct TextureScramble {
  std::size_t stretch = 512;
  std::size_t first = 1;
  std::size_t stride = 3;
  std::uint8_t mask = 0xA5;

  // The setting the game reads with; the values above unless changed.
  static TextureScramble& current();

  // Scrambles or unscrambles `bytes` in place. A stride of 0 changes nothing.
  void apply(std::span<std::uint8_t> bytes) const;
};
