// The reader of PAVE.DAT and the layer set-up.
//
// The file is read as a sequence of read statements: each starts at the beginning of a new
// line and takes as many values as it has items, separated by blanks or commas; when its line
// runs out it goes on with the following lines (blank lines are passed over); what is left on
// the last line it touched is dropped. A real item takes any decimal number, an integer item
// only digits without a decimal point or exponent.
#include <charconv>
#include <fstream>
#include <sstream>
#include <string_view>

#include "engine/engine.h"

namespace calcore {

namespace {

struct Item {
  float* real = nullptr;
  int* integer = nullptr;
};
Item Real(float& v) { return Item{&v, nullptr}; }
Item Integer(int& v) { return Item{nullptr, &v}; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal number: sign, digits with an optional point (at least one digit), optional
// exponent introduced by E or D.
bool ParseReal(std::string_view token, float& out) {
  std::string text(token);
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    text[i] = 'e';
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t exponentDigits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  if (i != text.size()) return false;
  const size_t start = text[0] == '+' ? 1 : 0;
  const auto result = std::from_chars(text.data() + start, text.data() + text.size(), out);
  return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

bool ParseInteger(std::string_view token, int& out) {
  size_t start = 0;
  if (!token.empty() && token[0] == '+') start = 1;
  const char* first = token.data() + start;
  const char* last = token.data() + token.size();
  if (first == last) return false;
  const auto result = std::from_chars(first, last, out);
  return result.ec == std::errc() && result.ptr == last;
}

// Reads the items straight from the stream, a character at a time: nothing is kept but the
// item being read, so a file of any length (of blank lines, say) costs no memory. An item longer
// than any number is written with is a read failure, so one endless item costs none either.
class ListReader {
 public:
  explicit ListReader(std::istream& in) : in_(in) {}

  // One read statement.
  bool Read(std::initializer_list<Item> items) {
    if (!atLineStart_) SkipRestOfLine();  // what is left on the last statement's line is dropped
    if (AtEnd()) return false;            // the file ended early
    for (const Item& item : items) {
      std::string token;
      if (!NextToken(token)) return false;
      const bool ok = item.real ? ParseReal(token, *item.real) : ParseInteger(token, *item.integer);
      if (!ok) return false;
    }
    return true;
  }

 private:
  static constexpr std::size_t kMaxItemLength = 1024;

  static bool IsSeparator(int c) { return c == ' ' || c == ',' || c == '\t'; }

  bool AtEnd() { return in_.peek() == std::char_traits<char>::eof(); }

  // A line ends at LF, at CR LF, and at a CR or nothing at the end of the file.
  bool IsLineEnd(int c) {
    if (c == '\n') return true;
    if (c != '\r') return false;
    const int next = in_.peek();
    if (next == '\n') in_.get();
    return next == '\n' || next == std::char_traits<char>::eof();
  }

  void SkipRestOfLine() {
    for (int c = in_.get(); c != std::char_traits<char>::eof() && !IsLineEnd(c); c = in_.get()) {
    }
    atLineStart_ = true;
  }

  // The next item, on this line or a later one; false at the end of the file.
  bool NextToken(std::string& token) {
    for (;;) {
      const int c = in_.get();
      if (c == std::char_traits<char>::eof()) return false;
      if (IsLineEnd(c)) {
        atLineStart_ = true;
        continue;
      }
      atLineStart_ = false;
      if (IsSeparator(c)) continue;
      token.push_back(char(c));
      for (;;) {
        if (token.size() > kMaxItemLength) return false;  // no number is that long
        const int d = in_.peek();
        if (d == std::char_traits<char>::eof() || IsSeparator(d) || d == '\n') return true;
        if (d == '\r') {
          in_.get();
          if (IsLineEnd('\r')) {
            atLineStart_ = true;
            return true;
          }
          token.push_back('\r');
          continue;
        }
        token.push_back(char(in_.get()));
      }
    }
  }

  std::istream& in_;
  bool atLineStart_ = true;
};

}  // namespace

void SetUpLayers(EngineState& s) {
  auto& layers = s.layers;
  layers[1].typeCode = 1;
  layers[1].label = kLabelAsphalt;
  if (layers[2].typeCode == 1) {
    layers[2].label = kLabelAsphalt;
  } else {
    layers[2].label = kLabelBase;
    layers[2].typeCode = 4;
    layers[2].modulus = layers[2].k1 = s.gravelModulus;
  }
  layers[s.layerCount].label = kLabelSubgrade;
  if (s.layerCount >= 4) {
    layers[3].label = kLabelBase;
    if (s.layerCount == 5) layers[4].label = kLabelSubbase;
    if (layers[3].typeCode == 4) layers[3].typeCode = 2;
    if (layers[3].typeCode == 5) {
      // The K line of a bitumen-treated base holds its mix (bitumen volume, air voids).
      s.treatedBaseMix = {layers[3].k1, layers[3].k2};
      layers[3].k1 = layers[3].k2 = 0.0f;
      layers[3].label = kLabelTreatedBase;
    }
  }
}

bool ReadEngineInputStream(EngineState& s, std::istream& stream) {
  ListReader in(stream);
  bool ok = in.Read({Real(s.gravelModulus)}) && in.Read({Real(s.thicknessIncrement)}) &&
            in.Read({Real(s.pavementTempRef), Real(s.overlayTempRef)}) &&
            in.Read({Real(s.tireLoad), Real(s.tireSpacing), Real(s.tirePressure), Real(s.futureEsals),
                     Real(s.pastEsals), Real(s.shiftFactorNew), Real(s.shiftFactorOld)});
  auto& q = s.seasons;
  ok = ok &&
       in.Read({Real(q[1].subgradeFactor), Real(q[2].subgradeFactor), Real(q[3].subgradeFactor),
                Real(q[4].subgradeFactor)}) &&
       in.Read({Real(q[1].baseFactor), Real(q[2].baseFactor), Real(q[3].baseFactor), Real(q[4].baseFactor)}) &&
       in.Read({Real(q[1].trafficFactor), Real(q[2].trafficFactor), Real(q[3].trafficFactor),
                Real(q[4].trafficFactor)}) &&
       in.Read({Real(q[1].airTemp), Real(q[2].airTemp), Real(q[3].airTemp), Real(q[4].airTemp)}) &&
       in.Read({Real(q[1].months), Real(q[2].months), Real(q[3].months), Real(q[4].months)});
  // A layer count the engine has no room for is a read failure.
  ok = ok && in.Read({Integer(s.layerCount)}) && s.layerCount >= 3 && s.layerCount <= kMaxLayers;
  if (!ok) return false;
  const int n = s.layerCount;
  auto& layers = s.layers;
  for (int i = 1; i <= n && ok; ++i) ok = in.Read({Real(layers[i].modulus), Real(layers[i].poisson)});
  for (int i = 2; i <= n && ok; ++i) ok = in.Read({Integer(layers[i].typeCode)});
  for (int i = 3; i <= n && ok; ++i) ok = in.Read({Real(layers[i].k1), Real(layers[i].k2)});
  if (!ok) return false;
  SetUpLayers(s);
  for (int i = 1; i < n && ok; ++i) ok = in.Read({Real(layers[i].thickness)});
  ok = ok && in.Read({Real(s.overlayMix[0]), Real(s.overlayMix[1])}) &&
       in.Read({Real(s.oldAcMix[0]), Real(s.oldAcMix[1])}) && in.Read({Real(s.crackIndex)}) &&
       in.Read({Real(s.fatigueModel), Real(s.ruttingModel), Real(s.fatigueCriterion), Real(s.ruttingCriterion)}) &&
       in.Read({Real(s.fatigueF1), Real(s.fatigueF2), Real(s.fatigueF3), Real(s.ruttingF4), Real(s.ruttingF5)}) &&
       in.Read({Integer(s.failureMode)}) && in.Read({Real(s.tempSlope)});
  if (!ok) return false;
  for (int i = 1; i <= n; ++i)
    if (layers[i].k1 == 0.0f) layers[i].k1 = layers[i].modulus;
  return true;
}

bool ReadEngineInputText(EngineState& s, const std::string& text) {
  std::istringstream stream(text);
  return ReadEngineInputStream(s, stream);
}

bool ReadEngineInput(EngineState& s) {
  std::ifstream file("PAVE.DAT", std::ios::binary);
  if (!file) return false;
  return ReadEngineInputStream(s, file) && !file.bad();
}

}  // namespace calcore
