// The reader of PAVE.DAT and the layer set-up.
//
// The file is read as a sequence of read statements: each starts at the beginning of a new
// line and takes as many values as it has items, separated by blanks or commas; when its line
// runs out it goes on with the following lines (blank lines are passed over); what is left on
// the last line it touched is dropped. A real item takes any decimal number a 32-bit real can
// hold, an integer item only digits without a decimal point or exponent. A file that cannot be
// read leaves the reason in failureReason: the file missing, or the line and item that is not a
// number the engine can hold, or where the file ended.
#include <charconv>
#include <filesystem>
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

enum class Parsed { Number, NotANumber, OutOfRange };

// A decimal number: sign, digits with an optional point (at least one digit), optional
// exponent introduced by E or D. A number beyond the range of a 32-bit real (or so small that
// it would read as 0) is out of range.
Parsed ParseReal(std::string_view token, float& out) {
  std::string text(token);
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return Parsed::NotANumber;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    text[i] = 'e';
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t exponentDigits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++exponentDigits;
    if (exponentDigits == 0) return Parsed::NotANumber;
  }
  if (i != text.size()) return Parsed::NotANumber;
  const size_t start = text[0] == '+' ? 1 : 0;
  const auto result = std::from_chars(text.data() + start, text.data() + text.size(), out);
  if (result.ec == std::errc::result_out_of_range) return Parsed::OutOfRange;
  return result.ec == std::errc() && result.ptr == text.data() + text.size() ? Parsed::Number : Parsed::NotANumber;
}

Parsed ParseInteger(std::string_view token, int& out) {
  size_t start = 0;
  if (!token.empty() && token[0] == '+') start = 1;
  const char* first = token.data() + start;
  const char* last = token.data() + token.size();
  if (first == last) return Parsed::NotANumber;
  const auto result = std::from_chars(first, last, out);
  if (result.ec == std::errc::result_out_of_range && result.ptr == last) return Parsed::OutOfRange;
  return result.ec == std::errc() && result.ptr == last ? Parsed::Number : Parsed::NotANumber;
}

// An item as the reason quotes it: on one line, and short.
std::string Quoted(const std::string& token) {
  constexpr std::size_t kShown = 24;
  std::string shown;
  for (char c : token.substr(0, kShown)) shown += (c < ' ' || c == 127) ? '?' : c;
  if (token.size() > kShown) shown += "...";
  return shown;
}

// Reads the items straight from the stream, a character at a time: nothing is kept but the
// item being read, so a file of any length (of blank lines, say) costs no memory. An item longer
// than any number is written with is a read failure, so one endless item costs none either.
// A failed read writes into `reason` what could not be read: the line and the item on that line
// (both counted from 1), or where the file ended.
class ListReader {
 public:
  ListReader(std::istream& in, std::string& reason) : in_(in), reason_(reason) {}

  // One read statement.
  bool Read(std::initializer_list<Item> items) {
    if (!atLineStart_) SkipRestOfLine();  // what is left on the last statement's line is dropped
    if (AtEnd()) return Ended();          // the file ended early
    for (const Item& item : items) {
      std::string token;
      switch (NextToken(token)) {
        case Token::End: return Ended();
        case Token::TooLong: return Refuse(Quoted(token) + " IS NOT A NUMBER");
        case Token::Item: break;
      }
      const Parsed parsed = item.real ? ParseReal(token, *item.real) : ParseInteger(token, *item.integer);
      if (parsed == Parsed::OutOfRange)
        return Refuse(Quoted(token) + (item.real ? " IS NOT A NUMBER A 32-BIT REAL CAN HOLD"
                                                 : " IS NOT A WHOLE NUMBER A 32-BIT INTEGER CAN HOLD"));
      if (parsed == Parsed::NotANumber)
        return Refuse(Quoted(token) + (item.real ? " IS NOT A NUMBER" : " IS NOT A WHOLE NUMBER"));
    }
    return true;
  }

  // Refuses the item just read: why it is no number the engine can take there.
  bool Refuse(const std::string& why) {
    reason_ = "PAVE.DAT CANNOT BE READ: LINE " + std::to_string(itemLine_) + ", ITEM " +
              std::to_string(itemOnLine_) + ": " + why;
    return false;
  }

 private:
  static constexpr std::size_t kMaxItemLength = 1024;
  enum class Token { Item, End, TooLong };

  static bool IsSeparator(int c) { return c == ' ' || c == ',' || c == '\t'; }

  bool AtEnd() { return in_.peek() == std::char_traits<char>::eof(); }

  bool Ended() {
    const int lines = atLineStart_ ? line_ - 1 : line_;
    reason_ = "PAVE.DAT CANNOT BE READ: THE FILE ENDS AFTER LINE " + std::to_string(lines) +
              ", BEFORE ALL ITS ITEMS";
    return false;
  }

  void NewLine() {
    atLineStart_ = true;
    ++line_;
    itemsOnLine_ = 0;
  }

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
    NewLine();  // also where the file ends: the line is over
  }

  // The next item, on this line or a later one.
  Token NextToken(std::string& token) {
    for (;;) {
      const int c = in_.get();
      if (c == std::char_traits<char>::eof()) return Token::End;
      if (IsLineEnd(c)) {
        NewLine();
        continue;
      }
      atLineStart_ = false;
      if (IsSeparator(c)) continue;
      itemLine_ = line_;
      itemOnLine_ = ++itemsOnLine_;
      token.push_back(char(c));
      for (;;) {
        if (token.size() > kMaxItemLength) return Token::TooLong;  // no number is that long
        const int d = in_.peek();
        if (d == std::char_traits<char>::eof() || IsSeparator(d) || d == '\n') return Token::Item;
        if (d == '\r') {
          in_.get();
          if (IsLineEnd('\r')) {
            NewLine();
            return Token::Item;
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
  int line_ = 1;         // the line being read
  int itemsOnLine_ = 0;  // items begun on it so far
  int itemLine_ = 0, itemOnLine_ = 0;  // where the last item read stands
  std::string& reason_;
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
  ListReader in(stream, s.failureReason);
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
  ok = ok && in.Read({Integer(s.layerCount)});
  // A layer count the engine has no room for is a read failure.
  if (ok && (s.layerCount < 3 || s.layerCount > kMaxLayers))
    ok = in.Refuse(std::to_string(s.layerCount) + " IS NOT A LAYER COUNT OF 3 TO " + std::to_string(kMaxLayers));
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
  if (!file) {
    std::error_code ec;
    s.failureReason = std::filesystem::exists("PAVE.DAT", ec) ? "PAVE.DAT CANNOT BE OPENED" : "FILE WAS NOT FOUND: PAVE.DAT";
    return false;
  }
  const bool read = ReadEngineInputStream(s, file);
  if (file.bad()) {
    s.failureReason = "PAVE.DAT CANNOT BE READ";
    return false;
  }
  return read;
}

}  // namespace calcore
