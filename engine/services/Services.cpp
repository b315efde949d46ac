// Application services on the desktop, their test stand-in, and the shorthands.
#include "engine/services/Services.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"

namespace engine {
namespace {

// Changes A to Z alone, whatever the C locale is; other bytes pass through.
std::string LowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// A resource name is one plain file name: no folders, no way out of resources/.
bool IsPlainName(const std::string& name) {
    if (name.empty() || name == ".") return false;
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) return false;
    if (name.find("..") != std::string::npos) return false;
    // A NUL would end the path early at the system call, so the file opened would not be the one
    // named.
    if (name.find('\0') != std::string::npos) return false;
    return true;
}

// Gives nullopt for a missing path, a folder or a file that cannot be opened. An empty file still
// gives an empty string, since inserting nothing sets a fail bit on out that is not looked at.
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace

// resourcesDir/name.xml, name.txt or name, the first that exists.
std::optional<std::string> ReadTextResource(const std::string& dir, const std::string& name) {
    if (!IsPlainName(name)) {
        LogWarning("text resource: refused a name that is not a plain file name");
        return std::nullopt;
    }
    if (dir.empty()) return std::nullopt;
    std::filesystem::path base(dir);
    // The order decides which file wins: with menu.xml and menu.txt both there, menu is read from
    // menu.xml. The empty ending comes last and lets a caller pass a full name such as menu.txt.
    for (const char* ext : {".xml", ".txt", ""})
        if (auto text = ReadFile(base / (name + ext))) return text;
    return std::nullopt;
}

namespace {

bool IsOpenableUrl(const std::string& url) {
    std::string lower = LowerAscii(url.substr(0, 8));
    bool scheme = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0 || lower.rfind("mailto:", 0) == 0;
    if (!scheme) return false;
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f) return false;  // no control characters, no line breaks
    return true;
}

// Accepts exactly the form NewDeviceId makes, 32 lowercase hex digits, so a cut-off file is
// noticed and replaced.
bool IsDeviceId(const std::string& s) {
    if (s.size() != 32) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string NewDeviceId() {
    if (sodium_init() < 0) LogError("device id: libsodium cannot start");
    unsigned char bytes[16];
    randombytes_buf(bytes, sizeof bytes);
    // 16 bytes become 32 digits, and sodium_bin2hex also writes a closing NUL, hence 33; the
    // string takes the first 32.
    char hex[33];
    sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
    return std::string(hex, 32);
}

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

// Owns its settings and folder paths. The device id is worked out late, on first request, so a run
// that never asks for it writes no device-id file.
class DesktopServices : public Services {
public:
    DesktopServices(Settings settings, std::string dataDir, std::string resourcesDir)
        : settings_(std::move(settings)), dataDir_(std::move(dataDir)), resourcesDir_(std::move(resourcesDir)) {}

    void OpenURL(const std::string& url) override {
        if (!IsOpenableUrl(url)) {
            LogWarning("refused to open a link that is not an http, https or mailto address");
            return;
        }
        // Argument vector made before forking; no shell sees the address.
        std::string program = "xdg-open";
        std::string arg = url;
        char* argv[] = {program.data(), arg.data(), nullptr};
        pid_t child = ::fork();
        if (child < 0) {
            LogWarning("cannot open the link: fork failed");
            return;
        }
        if (child == 0) {
            // The grandchild runs xdg-open; the child leaves at once so nothing is left to reap.
            pid_t grandchild = ::fork();
            if (grandchild == 0) {
                ::setsid();
                int devnull = ::open("/dev/null", O_RDWR);
                if (devnull >= 0) {
                    ::dup2(devnull, STDIN_FILENO);
                    // When standard descriptors were closed, open may hand back one of 0 to 2;
                    // that one is kept, or the program would start without it.
                    if (devnull > STDERR_FILENO) ::close(devnull);
                }
                ::execvp(argv[0], argv);
                ::_exit(127);
            }
            ::_exit(grandchild < 0 ? 1 : 0);
        }
        int status = 0;
        // The child exits at once, so this wait does not last as long as the opened program. A
        // signal may interrupt it, and then it is tried again.
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) LogWarning("cannot open the link: could not start xdg-open");
    }

    std::string SystemLanguage() const override {
        // POSIX order of precedence: the first variable that is set and not empty decides. With
        // LC_ALL=C and LANG=ru_RU.UTF-8 the answer is English.
        for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* v = std::getenv(var);
            if (v && *v) return LanguageFromLocale(v);
        }
        return LanguageFromLocale("");
    }

    std::string DeviceUniqueIdentifier() override {
        // Kept in memory so that callers in one run get the same id even when it could not be
        // written to disk.
        if (deviceId_.empty()) deviceId_ = LoadOrMakeDeviceId();
        return deviceId_;
    }

    std::optional<std::string> LoadTextResource(const std::string& name) const override {
        return ReadTextResource(resourcesDir_, name);
    }

    Settings& settings() override { return settings_; }
    const std::string& dataDir() const override { return dataDir_; }

private:
    std::string LoadOrMakeDeviceId() {
        if (dataDir_.empty()) {
            LogWarning("device id: no data folder; the id lasts for this run only");
            return NewDeviceId();
        }
        std::filesystem::path dir(dataDir_);
        std::filesystem::path file = dir / "device-id";
        if (auto text = ReadFile(file)) {
            std::string id = Trim(*text);
            if (IsDeviceId(id)) return id;
            LogWarning("device id: " + file.string() + " is damaged; making a new id");
        }
        std::string id = NewDeviceId();
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        // Written aside and moved in whole, so a half-written id is never read.
        std::filesystem::path tmp = dir / ("device-id." + std::to_string(::getpid()) + ".new");
        {
            std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
            out << id << '\n';
            // Pushes the buffered bytes out so that a full disk shows in the stream's state before
            // it is tested.
            out.flush();
            if (!out) {
                LogWarning("device id: cannot write " + tmp.string() + "; the id lasts for this run only");
                std::filesystem::remove(tmp, ec);
                return id;
            }
        }
        // link() refuses to replace, so two first runs at once agree on one id.
        if (::link(tmp.c_str(), file.c_str()) != 0) {
            // EEXIST means that either another process got there first, and its valid id is taken,
            // or the damaged file found above is still there and the rename below replaces it. Any
            // other error, such as a file system without hard links, also goes to rename.
            if (errno == EEXIST) {
                if (auto text = ReadFile(file)) {
                    std::string theirs = Trim(*text);
                    if (IsDeviceId(theirs)) {
                        std::filesystem::remove(tmp, ec);
                        return theirs;
                    }
                }
            }
            std::filesystem::rename(tmp, file, ec);
            if (ec) LogWarning("device id: cannot keep it in " + file.string() + ": " + ec.message());
        }
        // After link this drops the second name of the same file; after a rename the name is gone
        // already and remove does nothing.
        std::filesystem::remove(tmp, ec);
        return id;
    }

    Settings settings_;
    std::string dataDir_;
    std::string resourcesDir_;
    std::string deviceId_;
};

}  // namespace

std::unique_ptr<Services> NewDesktopServices(Settings settings, std::string dataDir, std::string resourcesDir) {
    return std::make_unique<DesktopServices>(std::move(settings), std::move(dataDir), std::move(resourcesDir));
}

namespace {

// Its data folder stays empty, which makes the share sheet write no file. Settings start empty but
// can be set, and hold for the life of the object.
class NullServices : public Services {
public:
    void OpenURL(const std::string& url) override { LogWarning("no services: the link " + url + " is not opened"); }
    std::string SystemLanguage() const override { return "English"; }
    std::string DeviceUniqueIdentifier() override { return {}; }
    std::optional<std::string> LoadTextResource(const std::string&) const override { return std::nullopt; }
    Settings& settings() override { return settings_; }
    const std::string& dataDir() const override { return dataDir_; }

private:
    Settings settings_;
    std::string dataDir_;
};

}  // namespace

std::unique_ptr<Services> NewNullServices() { return std::make_unique<NullServices>(); }

std::string LanguageFromLocale(const std::string& locale) {
    // Two letters suffice: ru_RU.UTF-8, RU and ru all give ru. An empty name gives an empty string
    // here and so English.
    std::string lang = LowerAscii(locale.substr(0, 2));
    if (lang == "ru") return "Russian";
    if (lang == "uk") return "Ukrainian";
    if (lang == "be") return "Belarusian";
    return "English";  // "en", "C", "POSIX", none, and every other language
}

namespace Application {
// Looks the engine up on each call, so a change of the current engine takes effect at once.
void OpenURL(const std::string& url) { Engine::Current().services().OpenURL(url); }
void Quit() { Engine::Current().Quit(); }
std::string SystemLanguage() { return Engine::Current().services().SystemLanguage(); }
std::string DeviceUniqueIdentifier() { return Engine::Current().services().DeviceUniqueIdentifier(); }
std::optional<std::string> LoadTextResource(const std::string& name) {
    return Engine::Current().services().LoadTextResource(name);
}
// The reference points into the services object and is good for as long as that object lives.
Settings& Config() { return Engine::Current().services().settings(); }
}  // namespace Application

}  // namespace engine
