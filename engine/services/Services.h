#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The game's configuration, read from vardelo.ini at start: [section] key = value.
class Settings {
public:
    // Reads an ini file; a missing file gives empty settings and says so in the log.
    static Settings Load(const std::string& path);
    static Settings FromText(const std::string& iniText);

    std::string Get(const std::string& section, const std::string& key, const std::string& def = "") const;
    int GetInt(const std::string& section, const std::string& key, int def = 0) const;
    bool Has(const std::string& section, const std::string& key) const;
    void Set(const std::string& section, const std::string& key, const std::string& value);

    // Joins a path to [server] base, with exactly one "/" between.
    std::string ServerUrl(const std::string& path) const;

private:
    std::map<std::string, std::string> values_;  // "section.key" -> value
};

// Application services: links, quitting, the system's language, the device id,
// text resources and the configuration.
class Services {
public:
    virtual ~Services() = default;
    virtual void OpenURL(const std::string& url) = 0;
    // Language name of the system: "Russian", "Ukrainian", "Belarusian", "English", ...
    virtual std::string SystemLanguage() const = 0;
    // A random id made once and kept in the data folder.
    virtual std::string DeviceUniqueIdentifier() = 0;
    // A text resource by name from resources/ (name without extension); nullopt when missing.
    virtual std::optional<std::string> LoadTextResource(const std::string& name) const = 0;
    virtual Settings& settings() = 0;
    virtual const std::string& dataDir() const = 0;
};

// Real services: xdg-open for links, the locale for the language, ids in dataDir.
std::unique_ptr<Services> NewDesktopServices(Settings settings, std::string dataDir, std::string resourcesDir);

// Services that do nothing, for an engine that was given none: every call is a no-op
// (the engine logs an error when it falls back to them).
std::unique_ptr<Services> NewNullServices();

// A text resource from a folder: dir/name.xml, name.txt or name, the first that exists;
// a name that is not a plain file name is refused (nullopt, with a warning).
std::optional<std::string> ReadTextResource(const std::string& dir, const std::string& name);

// Maps a locale name ("ru_RU.UTF-8", "uk", "be_BY", "en_US") to a system language name.
std::string LanguageFromLocale(const std::string& locale);

// Shorthands on the current engine's services.
namespace Application {
void OpenURL(const std::string& url);
void Quit();
std::string SystemLanguage();
std::string DeviceUniqueIdentifier();
std::optional<std::string> LoadTextResource(const std::string& name);
Settings& Config();
}  // namespace Application

}  // namespace engine
