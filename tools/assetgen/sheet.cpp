/*
 * Collects named pictures and packs them into one texture with a property list that tells where
 * each frame lies. Frames are added first, and write then works out the layout, blits the page and
 * emits the list without changing the sheet, so a sheet can still be read afterwards.
 */
#include "sheet.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <stdexcept>

namespace gen {

void write_text(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream f(path, std::ios::binary);
  f << text;
  // A file that couldn't be opened leaves the stream failed too, so this one check covers both
  // cases.
  if (!f) throw std::runtime_error("cannot write " + path);
}

void Sheet::add(const std::string& frame, Canvas picture) {
  if (has(frame)) throw std::runtime_error("frame drawn twice: " + frame);
  frames_.emplace_back(frame, std::move(picture));
}

bool Sheet::has(const std::string& frame) const {
  return std::any_of(frames_.begin(), frames_.end(), [&](const auto& f) { return f.first == frame; });
}

const Canvas& Sheet::frame(const std::string& name) const {
  for (const auto& f : frames_) {
    if (f.first == name) return f.second;
  }
  throw std::runtime_error("no frame " + name + " in " + name_);
}

void Sheet::write(const std::string& root, int max_width, const std::string& ext) const {
  constexpr int kPad = 2;
  std::vector<std::size_t> order(frames_.size());
  std::iota(order.begin(), order.end(), 0);
  // Tallest first, so frames on one shelf have similar heights and little space is lost. Indices
  // are sorted, not frames, which keeps the order of adding for the output.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return frames_[a].second.height() > frames_[b].second.height();
  });
  struct Spot {
    int x, y;
  };
  std::vector<Spot> spots(frames_.size());
  int x = kPad, y = kPad, shelf = 0, width = 0;
  for (std::size_t i : order) {
    const Canvas& c = frames_[i].second;
    // The second condition keeps a frame wider than max_width on the current empty shelf; the page
    // then grows past the limit.
    if (x + c.width() + kPad > max_width && x > kPad) {
      x = kPad;
      y += shelf + kPad;
      shelf = 0;
    }
    // In the jam atlas the 140 by 150 body lands at (2,2), and the next frame starts at x = 2 +
    // 140 + 2 = 144.
    spots[i] = {x, y};
    x += c.width() + kPad;
    width = std::max(width, x);
    shelf = std::max(shelf, c.height());
  }
  // y is the top of the last shelf, so its height is still to be added.
  int height = y + shelf + kPad;
  Canvas page(width, height);
  for (std::size_t i = 0; i < frames_.size(); ++i) page.blit(frames_[i].second, spots[i].x, spots[i].y);
  std::string base = std::filesystem::path(name_).filename().string();
  write_png(root + "/" + name_ + ".png", page);

  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n";
  for (std::size_t i = 0; i < frames_.size(); ++i) {
    const Canvas& c = frames_[i].second;
    std::string w = std::to_string(c.width()), h = std::to_string(c.height());
    xml += "    <key>" + frames_[i].first + "</key>\n    <dict>\n";
    xml += "      <key>frame</key><string>{{" + std::to_string(spots[i].x) + "," + std::to_string(spots[i].y) +
           "},{" + w + "," + h + "}}</string>\n";
    xml += "      <key>offset</key><string>{0,0}</string>\n      <key>rotated</key><false/>\n";
    xml += "      <key>sourceSize</key><string>{" + w + "," + h + "}</string>\n    </dict>\n";
  }
  xml += "  </dict>\n  <key>metadata</key>\n  <dict>\n    <key>format</key><integer>2</integer>\n";
  xml += "    <key>textureFileName</key><string>" + base + ".png</string>\n";
  xml += "    <key>size</key><string>{" + std::to_string(width) + "," + std::to_string(height) + "}</string>\n";
  xml += "  </dict>\n</dict>\n</plist>\n";
  write_text(root + "/" + name_ + ext, xml);
}

}  // namespace gen
