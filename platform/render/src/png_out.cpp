/*
 * Writes an RGBA frame to disk as a PNG through libpng, and tiles a list of frames into one grey
 * sheet of resized pictures. Both work on FrameImage, four bytes per pixel in tightly packed rows,
 * so a finished sheet can itself be passed to write_png. An empty frame gives false, and an empty
 * list gives an empty image.
 */
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "plat/renderer.h"

namespace plat {

bool write_png(const std::string& path, const FrameImage& image) {
  if (image.width <= 0 || image.height <= 0) return false;
  std::error_code ec;
  auto folder = std::filesystem::path(path).parent_path();
  // A failure here only lands in `ec`; the fopen below then fails and reports it.
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports errors by jumping back to this setjmp, so a failure in any later png call ends
  // in this branch, which frees both structs and closes the file.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  // Frames are flat drawn art: unfiltered rows at a middle level give files as small as the adaptive
  // filters do, in a third of the time.
  png_set_compression_level(png, 3);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y)
    png_write_row(png, const_cast<png_bytep>(&image.rgba[std::size_t(y) * image.width * 4]));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered bytes may reach the disk only now, so a failing close counts as a failed write.
  return std::fclose(f) == 0;
}

FrameImage contact_sheet(const std::vector<FrameImage>& frames, int columns, int cell_width) {
  FrameImage sheet;
  if (frames.empty() || columns <= 0 || cell_width <= 0) return sheet;
  int cell_height = 0;
  for (const FrameImage& f : frames)
    if (f.width > 0) cell_height = std::max(cell_height, f.height * cell_width / f.width);
  // Rounded up: 5 frames in 3 columns need (5 + 2) / 3 = 2 rows.
  const int gap = 4, rows = int((frames.size() + columns - 1) / columns);
  columns = std::min<int>(columns, int(frames.size()));
  sheet.width = gap + columns * (cell_width + gap);
  sheet.height = gap + rows * (cell_height + gap);
  sheet.rgba.assign(std::size_t(sheet.width) * sheet.height * 4, 0);
  for (std::size_t i = 0; i < sheet.rgba.size(); i += 4) sheet.rgba[i] = sheet.rgba[i + 1] = sheet.rgba[i + 2] = 40, sheet.rgba[i + 3] = 255;
  for (std::size_t k = 0; k < frames.size(); ++k) {
    const FrameImage& f = frames[k];
    if (f.width <= 0 || f.height <= 0) continue;
    int w = cell_width, h = f.height * cell_width / f.width;
    int ox = gap + int(k % columns) * (cell_width + gap), oy = gap + int(k / columns) * (cell_height + gap);
    // The source columns under each cell column, worked out once per frame.
    std::vector<int> first_column(static_cast<std::size_t>(w)), end_column(static_cast<std::size_t>(w));
    for (int x = 0; x < w; ++x) {
      first_column[std::size_t(x)] = x * f.width / w;
      // At least one source column, so an enlarged frame never divides by zero below. Shrinking 10
      // columns to 4, cell column 1 averages source columns 2 to 4.
      end_column[std::size_t(x)] = std::max(first_column[std::size_t(x)] + 1, (x + 1) * f.width / w);
    }
    // Area average of the source pixels under each cell pixel, shown over the sheet's grey.
    for (int y = 0; y < h; ++y) {
      const int y0 = y * f.height / h, y1 = std::max(y0 + 1, (y + 1) * f.height / h);
      std::uint8_t* d = &sheet.rgba[(std::size_t(oy + y) * sheet.width + ox) * 4];
      for (int x = 0; x < w; ++x, d += 4) {
        const int x0 = first_column[std::size_t(x)], x1 = end_column[std::size_t(x)];
        unsigned acc[4] = {0, 0, 0, 0};
        for (int yy = y0; yy < y1; ++yy) {
          const std::uint8_t* p = &f.rgba[(std::size_t(yy) * f.width + x0) * 4];
          for (int xx = x0; xx < x1; ++xx, p += 4) {
            acc[0] += p[0], acc[1] += p[1], acc[2] += p[2], acc[3] += p[3];
          }
        }
        const unsigned n = unsigned((y1 - y0) * (x1 - x0)), a = acc[3] / n;
        // The mean colour is weighted by the mean alpha and the rest is filled with the
        // background's 40, which keeps the sheet opaque.
        for (int c = 0; c < 3; ++c) d[c] = std::uint8_t((acc[c] / n * a + 40 * (255 - a)) / 255);
        d[3] = 255;
      }
    }
  }
  return sheet;
}

}  // namespace plat
