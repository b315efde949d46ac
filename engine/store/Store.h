#pragma once
#include <optional>
#include <string>

namespace engine {

// A key-value store of whole numbers, decimals and texts. Each key holds one
// value of one kind; reading it as another kind gives the default.
class KeyValueStore {
public:
    enum class Kind { Int, Float, String };
    struct Value {
        Kind kind;
        std::string text;  // the value as text (int and float in C locale form)
    };
    virtual ~KeyValueStore() = default;
    virtual std::optional<Value> Read(const std::string& key) const = 0;
    // Durable when it returns.
    virtual void Write(const std::string& key, const Value& value) = 0;
    virtual void Remove(const std::string& key) = 0;
    virtual void RemoveAll() = 0;
};

}  // namespace engine
