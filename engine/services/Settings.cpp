// vardelo.ini: [section] key = value. Section and key names are matched
// without regard to ASCII case, as ini files are usually read.
#include <ini.h>

#include <charconv>

#include "engine/runtime/Log.h"
#include "engine/services/Services.h"

namespace engine {
namespace {

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Lookups, Set and the parser all build their keys here, so they agree on case: Server and Base
// give server.base.
std::string FullKey(const std::string& section, const std::string& key) { return Lower(section) + "." + Lower(key); }

struct ParseState {
    std::map<std::string, std::string>* values;
    std::string lastKey;  // the key of the previous line, for continuation lines
};

// inih calls this for each value; 1 means accepted, while 0 would mark the line as an error. With
// key = a and an indented b below it, the stored value is a, a line break, b. The same key met
// again after a different one replaces the earlier value.
int OnValue(void* user, const char* section, const char* name, const char* value) {
    auto* state = static_cast<ParseState*>(user);
    if (!name) return 1;  // a section opened
    std::string key = FullKey(section, name);
    // inih reports an indented continuation line as the same key again.
    if (key == state->lastKey)
        (*state->values)[key] += std::string("\n") + value;
    else
        (*state->values)[key] = value;
    state->lastKey = key;
    return 1;
}

// The prefix must be given in lower case, since s alone is lowered.
bool StartsWithNoCase(const std::string& s, const char* prefix) {
    size_t n = std::char_traits<char>::length(prefix);
    return s.size() >= n && Lower(s.substr(0, n)) == prefix;
}

}  // namespace

Settings Settings::Load(const std::string& path) {
    Settings out;
    ParseState state{&out.values_, {}};
    // Values go straight into out as lines are read. The result is 0, the number of the first bad
    // line, -1 when the file cannot be opened or -2 when memory runs out; in each case out is
    // returned with what it holds by then.
    int rc = ini_parse(path.c_str(), OnValue, &state);
    if (rc == -1)
        LogWarning("settings file " + path + " not found; using empty settings");
    else if (rc == -2)
        LogError("settings file " + path + ": out of memory while reading");
    else if (rc > 0)
        LogWarning("settings file " + path + ": line " + std::to_string(rc) + " cannot be read; the rest is kept");
    return out;
}

Settings Settings::FromText(const std::string& iniText) {
    Settings out;
    ParseState state{&out.values_, {}};
    int rc = ini_parse_string(iniText.c_str(), OnValue, &state);
    if (rc > 0) LogWarning("settings text: line " + std::to_string(rc) + " cannot be read; the rest is kept");
    return out;
}

std::string Settings::Get(const std::string& section, const std::string& key, const std::string& def) const {
    auto it = values_.find(FullKey(section, key));
    // A key that is there with an empty value gives that empty value, not def.
    return it == values_.end() ? def : it->second;
}

int Settings::GetInt(const std::string& section, const std::string& key, int def) const {
    auto it = values_.find(FullKey(section, key));
    if (it == values_.end()) return def;
    const std::string& text = it->second;
    int out = 0;
    const char* end = text.data() + text.size();
    // The whole text must be a number: 12 and -3 pass, while 12px, +5 and a number too big for int
    // give def.
    auto [p, ec] = std::from_chars(text.data(), end, out);
    if (text.empty() || ec != std::errc() || p != end) return def;
    return out;
}

bool Settings::Has(const std::string& section, const std::string& key) const {
    return values_.count(FullKey(section, key)) > 0;
}

void Settings::Set(const std::string& section, const std::string& key, const std::string& value) {
    values_[FullKey(section, key)] = value;
}

std::string Settings::ServerUrl(const std::string& path) const {
    if (StartsWithNoCase(path, "http://") || StartsWithNoCase(path, "https://")) return path;
    std::string base = Get("server", "base");
    if (base.empty()) return "";  // no server configured: nothing is sent
    if (path.empty()) return base;
    // Slashes are cut from both sides of the joint and one is put back: host/api// with //v1/x
    // gives host/api/v1/x. A path of slashes alone gives host/api/.
    size_t baseEnd = base.find_last_not_of('/');
    size_t pathStart = path.find_first_not_of('/');
    std::string head = baseEnd == std::string::npos ? std::string() : base.substr(0, baseEnd + 1);
    std::string tail = pathStart == std::string::npos ? std::string() : path.substr(pathStart);
    return head + "/" + tail;
}

}  // namespace engine
