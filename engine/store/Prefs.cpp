/*
 * Reads and writes typed values in the current engine's store as text tagged with a kind, and
 * hands out revision numbers that let readers keep decoded values. A read gives the default when
 * the key is missing, holds another kind or does not parse in full. A write or delete goes to the
 * store first and then gives the key a new number. The numbers sit in one process-wide table that
 * starts afresh when the engine's store serial changes.
 */
#include "engine/store/Prefs.h"

#include <charconv>
#include <system_error>
#include <unordered_map>

#include "engine/runtime/Engine.h"

namespace engine::Prefs {
namespace {

using Kind = KeyValueStore::Kind;

KeyValueStore& Store() { return Engine::Current().store(); }

// Revisions count up for the whole process, so no number is ever given twice.
struct Revisions {
    uint64_t store = 0;  // Engine::storeSerial
    uint64_t next = 1;
    uint64_t base = 0;  // of every key not written since the store came or was cleared
    std::unordered_map<std::string, uint64_t> byKey;
};
Revisions& Revs() {
    static Revisions r;
    const uint64_t now = Engine::Current().storeSerial();
    if (r.store != now) {
        r.store = now;
        r.byKey.clear();
        // Unwritten keys share this number: if a new store takes 1, setting a gives a 2 while b
        // stays at 1.
        r.base = r.next++;
    }
    return r;
}
void Touch(const std::string& key) {
    Revisions& r = Revs();
    r.byKey[key] = r.next++;
}

// The value of `key` when it holds `kind`.
std::optional<std::string> ReadAs(const std::string& key, Kind kind) {
    auto v = Store().Read(key);
    if (!v || v->kind != kind) return std::nullopt;
    return std::move(v->text);
}

template <class T>
std::optional<T> ParseWhole(const std::string& text) {
    T out{};
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    if (ec != std::errc() || p != end || text.empty()) return std::nullopt;
    return out;
}

template <class T>
std::string Format(T value) {
    char buf[64];
    // For a float, to_chars writes the shortest text that reads back as the same value, whatever
    // the locale.
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, p) : std::string("0");
}

}  // namespace

int GetInt(const std::string& key, int defaultValue) {
    auto text = ReadAs(key, Kind::Int);
    if (!text) return defaultValue;
    return ParseWhole<int>(*text).value_or(defaultValue);
}

void SetInt(const std::string& key, int value) {
    Store().Write(key, {Kind::Int, Format(value)});
    Touch(key);
}

float GetFloat(const std::string& key, float defaultValue) {
    auto text = ReadAs(key, Kind::Float);
    if (!text) return defaultValue;
    return ParseWhole<float>(*text).value_or(defaultValue);
}

void SetFloat(const std::string& key, float value) {
    Store().Write(key, {Kind::Float, Format(value)});
    Touch(key);
}

std::string GetString(const std::string& key, const std::string& defaultValue) {
    auto text = ReadAs(key, Kind::String);
    return text ? *text : defaultValue;
}

void SetString(const std::string& key, const std::string& value) {
    Store().Write(key, {Kind::String, value});
    Touch(key);
}

bool HasKey(const std::string& key) { return Store().Read(key).has_value(); }

void DeleteKey(const std::string& key) {
    Store().Remove(key);
    // The entry is renewed, not erased: falling back to base would bring an old number back for a
    // changed value.
    Touch(key);
}

void DeleteAll() {
    Store().RemoveAll();
    Revisions& r = Revs();
    r.byKey.clear();
    r.base = r.next++;
}

uint64_t Revision(const std::string& key) {
    Revisions& r = Revs();
    auto it = r.byKey.find(key);
    return it == r.byKey.end() ? r.base : it->second;
}

}  // namespace engine::Prefs
