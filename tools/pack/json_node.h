/*
 * Turns a parsed json-c tree into checked C++ values, so that a bad description stops with an
 * exception naming the place. A reader walks down with `Field`, `Optional` and `Items`, each of
 * which extends the path, and ends in a typed getter, which checks the JSON type before it
 * converts. Refusals go through `Fail`, which never returns. Nodes point into the parsed tree
 * without owning it, so the tree has to outlive them.
 */
#pragma once

#include "tools/pack/chunk_builder.h"

#include <json-c/json.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vornak::pack {

/// A JSON value and its path in the description, for messages.
class Node {
  public:
    Node(json_object* value, std::string path) : m_value(value), m_path(std::move(path)) {}

    [[noreturn]] void Fail(std::string_view what) const {
        throw PackError(m_path + ": " + std::string(what));
    }

    // json-c hands out JSON null as a null pointer, so a node with no object is a legal value, not
    // an error.
    bool IsNull() const { return m_value == nullptr; }
    bool IsArray() const { return json_object_is_type(m_value, json_type_array); }
    bool IsString() const { return json_object_is_type(m_value, json_type_string); }
    const std::string& Path() const { return m_path; }

    // A misspelt optional key would otherwise look absent and silently leave its default in place.
    void OnlyKeys(std::initializer_list<std::string_view> keys) const {
        Expect(json_type_object, "an object");
        json_object_object_foreach(m_value, key, unused) {
            (void)unused;
            if (std::find(keys.begin(), keys.end(), std::string_view(key)) == keys.end())
                Fail("unknown key \"" + std::string(key) + "\"");
        }
    }

    // Absent and null differ: a key written as null gives a node, which the typed getters then
    // refuse, and only a missing key gives nullopt.
    std::optional<Node> Optional(const char* key) const {
        Expect(json_type_object, "an object");
        json_object* child = nullptr;
        if (!json_object_object_get_ex(m_value, key, &child)) return std::nullopt;
        return Node(child, m_path + "." + key);
    }
    Node Field(const char* key) const {
        std::optional<Node> child = Optional(key);
        if (!child) Fail(std::string("missing key \"") + key + "\"");
        return *child;
    }

    // The range is tested in 64 bits, before callers narrow the result: `U32` refuses 4294967296
    // instead of wrapping it to 0.
    int64_t Int(int64_t min, int64_t max) const {
        Expect(json_type_int, "an integer");
        const int64_t v = json_object_get_int64(m_value);
        if (v < min || v > max) Fail("the integer " + std::to_string(v) + " is out of range");
        return v;
    }
    int32_t I32() const { return static_cast<int32_t>(Int(INT32_MIN, INT32_MAX)); }
    uint32_t U32() const { return static_cast<uint32_t>(Int(0, UINT32_MAX)); }
    /// Any 32-bit word, written as a signed or an unsigned number.
    uint32_t Word() const { return static_cast<uint32_t>(Int(INT32_MIN, UINT32_MAX)); }
    double Number() const {
        if (!json_object_is_type(m_value, json_type_double)) Expect(json_type_int, "a number");
        return json_object_get_double(m_value);
    }
    bool Bool() const {
        Expect(json_type_boolean, "true or false");
        return json_object_get_boolean(m_value) != 0;
    }
    std::string Text() const {
        Expect(json_type_string, "a string");
        // The length is passed along, so a zero character inside the string does not cut it short.
        return {json_object_get_string(m_value), static_cast<size_t>(json_object_get_string_len(m_value))};
    }
    std::vector<Node> Items() const {
        Expect(json_type_array, "an array");
        std::vector<Node> items;
        const size_t n = json_object_array_length(m_value);
        for (size_t i = 0; i < n; ++i)
            items.emplace_back(json_object_array_get_idx(m_value, i), m_path + "[" + std::to_string(i) + "]");
        return items;
    }
    std::vector<uint8_t> Hex() const {
        const std::string text = Text();
        if (text.size() % 2 != 0) Fail("hexadecimal bytes come in pairs of digits");
        std::vector<uint8_t> bytes(text.size() / 2);
        for (size_t i = 0; i < bytes.size(); ++i) {
            const int hi = HexDigit(text[2 * i]), lo = HexDigit(text[2 * i + 1]);
            if (hi < 0 || lo < 0) Fail("\"" + text + "\" is not hexadecimal");
            // The first digit is the high half: "1f" gives 1 << 4 | 15 = 31. An empty string gives
            // no bytes.
            bytes[i] = static_cast<uint8_t>(hi << 4 | lo);
        }
        return bytes;
    }

  private:
    static int HexDigit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }
    void Expect(json_type type, const char* what) const {
        if (!json_object_is_type(m_value, type)) Fail(std::string("expected ") + what);
    }

    json_object* m_value;
    std::string m_path;
};

} // namespace vornak::pack
