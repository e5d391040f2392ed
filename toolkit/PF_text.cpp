// Tagged text and the small text helpers.
#include <algorithm>
#include <charconv>

#include "toolkit/PF.h"

// The same tag "[key]" both opens and closes a value: key "a" in "x[a]hi[a]" gives "hi". A tag
// that is absent or occurs once gives "", which a caller cannot tell from an empty value.
std::string PF::key(const std::string& source, const std::string& key) {
  const std::string tag = "[" + key + "]";
  const std::size_t open = source.find(tag);
  if (open == std::string::npos) return "";
  const std::size_t start = open + tag.size();
  // Starting past the opening tag keeps that tag from being found as its own close.
  const std::size_t close = source.find(tag, start);
  if (close == std::string::npos) return "";
  return source.substr(start, close - start);
}

std::string PF::key_format(const std::string& source, const std::string& key) {
  std::string value = PF::key(source, key);
  format_string(value);
  return value;
}

// The order matters: blanks go before newlines are collapsed, so a line of only spaces vanishes
// too. "\n a\r\n \r\nb\n" becomes "\na\n\nb\n", then "\na\nb\n", and finally "a\nb". A lone "\r"
// stays.
void PF::format_string(std::string& text) {
  replaceall(text, "\r\n", "\n");
  std::erase(text, '\t');
  std::erase(text, ' ');
  while (text.size() >= 2 && text.find("\n\n") != std::string::npos) replaceall(text, "\n\n", "\n");
  // The loop above leaves no two newlines in a row, so dropping one at each end is enough.
  if (!text.empty() && text.front() == '\n') text.erase(0, 1);
  if (!text.empty() && text.back() == '\n') text.pop_back();
}

void PF::replaceall(std::string& text, const std::string& search, const std::string& replacement) {
  // An empty search would match without moving `from` forward, and the loop below would never end.
  if (search.empty()) return;
  std::size_t hit = text.find(search);
  if (hit == std::string::npos) return;
  // One left-to-right pass: searching goes on after each replaced occurrence, never inside the
  // replacement.
  std::string out;
  out.reserve(text.size());
  std::size_t from = 0;
  for (; hit != std::string::npos; hit = text.find(search, from)) {
    out.append(text, from, hit - from);
    out += replacement;
    from = hit + search.size();
  }
  out.append(text, from, std::string::npos);
  text = std::move(out);
}

// Empty pieces are kept: "a,,b" split at "," gives "a", "" and "b", and an empty text gives one
// empty piece. An empty separator gives one piece per char instead, so none for an empty text.
std::vector<std::string> PF::spilt(const std::string& text, const std::string& separator) {
  std::vector<std::string> pieces;
  if (separator.empty()) {
    pieces.reserve(text.size());
    for (char c : text) pieces.emplace_back(1, c);
    return pieces;
  }
  std::size_t from = 0;
  for (std::size_t hit = text.find(separator); hit != std::string::npos; hit = text.find(separator, from)) {
    pieces.emplace_back(text, from, hit - from);
    from = hit + separator.size();
  }
  pieces.emplace_back(text, from, std::string::npos);
  return pieces;
}

std::string PF::float_text(float value) {
  // The standard stream's default float output is printf's "%g" with 6 significant digits; to_chars
  // gives the same text without depending on the C locale.
  char buf[32];
  // Six digits take at most 12 characters, as in "-1.17549e-38", so the buffer suffices; to_chars
  // writes no NUL, hence the end pointer below.
  const auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 6);
  return std::string(buf, result.ptr);
}
