#include "render/figure.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <locale>
#include <memory>
#include <sstream>
#include <system_error>

#include "app/text_lines.h"
#include "app/words.h"

// The data folder as seen from the programs' folder once installed ("../share/zumlo"), so that
// an unpacked package or another install prefix finds its figure as well.
#ifndef ZUMLO_DATA_FROM_BIN
#define ZUMLO_DATA_FROM_BIN "../share/zumlo"
#endif

namespace zumlo {

namespace {

constexpr TColor kStartFg = 0;
constexpr TColor kStartBk = 16777215;
constexpr TColor kLargestColor = 0xFFFFFF;

// Hands out the file's lines one by one.
class LineSource {
 public:
  explicit LineSource(std::string text) : text_(std::move(text)), lines_(text_) {}
  LineSource(const LineSource&) = delete;
  LineSource& operator=(const LineSource&) = delete;
  bool AtEnd() const { return lines_.AtEnd(); }
  std::string Next() { return std::string(lines_.Next()); }
  int Number() const { return lines_.Number(); }

 private:
  std::string text_;
  TextLines lines_;
};

struct Invalid {
  std::string what;
};

class Reader {
 public:
  explicit Reader(LineSource& lines) : lines_(lines) {}

  // The next data line, tidied; comment lines are passed over, except the very last line of the
  // file, and a blank line is delivered empty.
  std::string GetLine() {
    std::string s;
    if (lines_.AtEnd()) return s;
    s = lines_.Next();
    Unspace(s);
    while (!lines_.AtEnd() && !s.empty() && s[0] == ';') {
      s = lines_.Next();
      Unspace(s);
    }
    return s;
  }

  [[noreturn]] void Fail(const std::string& what) const {
    throw Invalid{"line " + std::to_string(lines_.Number()) + ": " + what};
  }

  std::int32_t WholeLineInt(const char* what) {
    std::string s = GetLine();
    std::optional<std::int32_t> value = ParseFigureInt(s);
    if (!value) Fail(std::string("expected ") + what + ", found \"" + s + "\"");
    return *value;
  }

  std::int32_t Int(std::string& s, const char* what) {
    std::string word = First(s);
    std::optional<std::int32_t> value = ParseFigureInt(word);
    if (!value) Fail(std::string("expected ") + what + ", found \"" + word + "\"");
    return *value;
  }

  TColor Color(std::string& s, const char* what) {
    std::int32_t value = Int(s, what);
    if (value < 0 || value > kLargestColor) Fail(std::string(what) + " is not a colour value");
    return value;
  }

  double Decimal(std::string& s) {
    std::string word = First(s);
    std::optional<double> value = ParseFigureDecimal(word);
    if (!value) Fail("expected a decimal number with a point, found \"" + word + "\"");
    return *value;
  }

  TGraphic Read() {
    TGraphic graphic;
    TColor fg = kStartFg, bk = kStartBk;
    for (int block = 0; block < 4; ++block) {
      const std::int32_t k = WholeLineInt("an orientation");
      if (k < 0 || k > 3) Fail("the orientation must be 0, 1, 2 or 3");
      const std::int32_t n = WholeLineInt("the number of polygons");
      if (n < 0) Fail("the number of polygons must not be negative");
      std::vector<TColRect> polygons;
      for (std::int32_t i = 0; i < n; ++i) {
        std::string head = GetLine();
        const std::int32_t v = Int(head, "the number of corners");
        if (v < 0) Fail("the number of corners must not be negative");
        if (!head.empty()) {
          fg = Color(head, "the outline colour");
          bk = Color(head, "the fill colour");
        }
        TColRect polygon;
        polygon.FgColor = fg;
        polygon.BkColor = bk;
        for (std::int32_t j = 0; j < v; ++j) {
          std::string corner = GetLine();
          T3DPoint p;
          p.X = Decimal(corner);
          p.Y = Decimal(corner);
          p.Z = Decimal(corner);
          polygon.Points.push_back(p);
        }
        polygons.push_back(std::move(polygon));
      }
      graphic[k] = std::move(polygons);
    }
    return graphic;
  }

 private:
  LineSource& lines_;
};

std::optional<std::uint32_t> ParseDigits(std::string_view digits, int base) {
  if (digits.empty()) return std::nullopt;
  std::uint32_t value = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
  if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::int32_t> ParseFigureInt(std::string_view word) {
  bool negative = false;
  if (!word.empty() && (word[0] == '+' || word[0] == '-')) {
    negative = word[0] == '-';
    word.remove_prefix(1);
  }
  std::int64_t value = 0;
  if (!word.empty() && word[0] == '$') {
    // Hexadecimal takes all 32 bits, so $FFFFFFFF is -1.
    std::optional<std::uint32_t> bits = ParseDigits(word.substr(1), 16);
    if (!bits) return std::nullopt;
    value = static_cast<std::int32_t>(*bits);
  } else {
    if (word.empty() || word[0] < '0' || word[0] > '9') return std::nullopt;
    std::optional<std::uint32_t> digits = ParseDigits(word, 10);
    if (!digits) return std::nullopt;
    value = *digits;
  }
  if (negative) value = -value;
  if (value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

std::optional<double> ParseFigureDecimal(std::string_view word) {
  // One sign at most: from_chars takes a "-" but no "+", so a "+" is taken off first.
  if (!word.empty() && word[0] == '+') {
    word.remove_prefix(1);
    if (!word.empty() && word[0] == '-') return std::nullopt;
  }
  if (word.empty()) return std::nullopt;
  // Only digits, a point, a sign and an exponent: no "inf", "nan" or hexadecimal forms.
  for (char c : word) {
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) {
      return std::nullopt;
    }
  }
  double value = 0;
#if defined(__cpp_lib_to_chars)
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
#else
  // A library without the decimal from_chars (the web build's): the classic locale's reading,
  // which takes the same forms once the characters were checked above.
  std::istringstream in{std::string(word)};
  in.imbue(std::locale::classic());
  in >> std::noskipws >> value;
  if (in.fail() || in.peek() != std::char_traits<char>::eof() || !std::isfinite(value)) {
    return std::nullopt;
  }
#endif
  return value;
}

std::optional<TGraphic> ParseZumloPts(std::istream& in, std::string* problem) {
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  LineSource lines(std::move(text));
  Reader reader(lines);
  try {
    return reader.Read();
  } catch (const Invalid& invalid) {
    if (problem) *problem = invalid.what;
    return std::nullopt;
  }
}

std::vector<std::filesystem::path> ZumloPtsPlaces(const std::filesystem::path& executable) {
  const std::filesystem::path inPics = std::filesystem::path("pics") / "zumlo.pts";
  const std::filesystem::path folder = executable.parent_path();
  const std::filesystem::path dataDir =
      (folder / std::filesystem::path(ZUMLO_DATA_FROM_BIN)).lexically_normal();
  return {folder / inPics, dataDir / inPics};
}

FigureRead ReadZumloPtsFile(const std::filesystem::path& file) {
  FigureRead result;
  result.Path = file;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return result;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    result.Problem = "the file cannot be opened";
    return result;
  }
  std::optional<TGraphic> graphic = ParseZumloPts(in, &result.Problem);
  if (graphic) result.Graphic = std::make_shared<const TGraphic>(std::move(*graphic));
  return result;
}

FigureRead ReadZumloPts(const std::filesystem::path& executable) {
  const std::vector<std::filesystem::path> places = ZumloPtsPlaces(executable);
  for (const std::filesystem::path& place : places) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(place, ec)) return ReadZumloPtsFile(place);
  }
  FigureRead missing;
  missing.Path = places.front();
  return missing;
}

void SetZumloFigure(World& world, GraphicHandle graphic) {
  world.Current.Zumlo.Graphic = graphic;
  world.Request.Zumlo.Graphic = graphic;
  world.Orig.Zumlo.Graphic = graphic;
}

}  // namespace zumlo
