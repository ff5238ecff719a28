#pragma once
// A value that holds nothing (empty), a number or a text.
//
// Every field of the project's data and every coefficient box works with it: a field that has
// never been set is empty, reads as 0 where a number is expected and as "" where a text is
// expected, and is written to a text file as nothing.
#include <concepts>
#include <iosfwd>
#include <string>
#include <string_view>
#include <variant>

class Value {
public:
    Value() = default;                                  // empty
    template <class T>
        requires std::is_arithmetic_v<T> && (!std::same_as<T, bool>) && (!std::same_as<T, char>)
    Value(T n) : v_(static_cast<double>(n)) {}         // a number (whole numbers too)
    Value(bool) = delete;                               // flags are stored as numbers (1, 0, -1)
    Value(std::string s) : v_(std::move(s)) {}         // a text, UTF-8
    Value(std::string_view s) : v_(std::string(s)) {}
    Value(const char* s) : v_(std::string(s)) {}

    bool isEmpty() const { return std::holds_alternative<std::monostate>(v_); }
    bool isNumber() const { return std::holds_alternative<double>(v_); }
    bool isText() const { return std::holds_alternative<std::string>(v_); }

    // The value as a number: empty gives 0; a text gives its leading number (textfile::val).
    double number() const;
    // The value as a text: empty gives ""; a number gives its plain form ("0.35", "4500").
    std::string text() const;

    // Same kind and same content: an empty value, the empty text and 0 are three different values.
    bool operator==(const Value&) const = default;

private:
    std::variant<std::monostate, double, std::string> v_;
};

// For test messages: <empty>, the number's plain form, or the text in quotes.
std::ostream& operator<<(std::ostream& os, const Value& v);
