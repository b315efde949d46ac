// Settings from vardelo.ini, server addresses, and the application services.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "engine/services/Services.h"
#include "engine/store/Prefs.h"
#include "tests/support/Fakes.h"

namespace {

namespace fs = std::filesystem;
using engine::Settings;

// Checks settings parsing and URL joining on their own, then the desktop services against
// temporary folders, and last the engine's shorthands over a fake or with no services at all.
// `EnvVar` and `TempDir` undo their changes when their scope ends, so tests sharing one process do
// not disturb each other. Several tests build a services object twice on the same folder, because
// only a fresh object shows what really reached the disk. Where warnings are counted, the capture
// is made just before the calls in question.
class TempDir {
public:
    TempDir() {
        char tmpl[] = "/tmp/vardelo-services-XXXXXX";
        char* p = ::mkdtemp(tmpl);
        // Assigning a null pointer to a std::string is undefined, so a failed mkdtemp must stop
        // the test before the next line.
        if (!p) throw std::runtime_error("mkdtemp failed");
        path_ = p;
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return (fs::path(path_) / name).string(); }

private:
    std::string path_;
};

// Creates the parent folders and replaces old content. The stream is a temporary, closed at the
// end of its statement, so the text can be read as soon as this returns.
void WriteText(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Sets an environment variable for the scope, then puts the old value back.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name) {
        // Copies the text, because the pointer from getenv may become invalid once the variable is
        // changed below.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~EnvVar() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    // Empty when the variable was not set at all, which the destructor restores by unsetting it. A
    // variable set to "" is a different state and gets its empty value back.
    std::optional<std::string> old_;
};

// ---- Settings

const char* kIni = R"(; the game's settings
[server]
base = https://game.example/api/
key  = k3y'with;semicolon

[Store]
Address = https://store.example/app
Retries = 3
bad1 = 4x
bad2 =
bad3 = 99999999999
neg = -12
)";

TEST(Settings, ParsesSectionsAndKeys) {
    Settings s = Settings::FromText(kIni);
    EXPECT_EQ(s.Get("server", "base"), "https://game.example/api/");
    // A semicolon begins a comment at the start of a line, as in the first line of the text, but
    // inside a value it is kept, as is the quote. The spaces around the equals sign are not part
    // of the key or the value.
    EXPECT_EQ(s.Get("server", "key"), "k3y'with;semicolon");
    EXPECT_EQ(s.Get("store", "address"), "https://store.example/app");  // names match in any case
    EXPECT_EQ(s.Get("STORE", "Address"), "https://store.example/app");
    EXPECT_TRUE(s.Has("store", "bad2"));
    // A key with nothing after the equals sign is present and empty, so the default is not used.
    EXPECT_EQ(s.Get("store", "bad2", "def"), "");
    EXPECT_FALSE(s.Has("server", "address"));
    EXPECT_EQ(s.Get("server", "address", "def"), "def");

    EXPECT_EQ(s.GetInt("store", "retries", -1), 3);
    EXPECT_EQ(s.GetInt("store", "neg", -1), -12);
    // Each of these falls back to the default: trailing letters after a digit, an empty value,
    // 99999999999, which exceeds the 32-bit limit of 2147483647, text that is no number, and a key
    // that is absent.
    for (const char* bad : {"bad1", "bad2", "bad3", "address", "missing"})
        EXPECT_EQ(s.GetInt("store", bad, -1), -1) << bad;

    s.Set("server", "base", "http://other");
    EXPECT_EQ(s.Get("server", "base"), "http://other");
}

TEST(Settings, LoadsAFileAndCopesWithAMissingOne) {
    TempDir dir;
    WriteText(dir / "vardelo.ini", kIni);
    EXPECT_EQ(Settings::Load(dir / "vardelo.ini").GetInt("store", "retries"), 3);

    engine::LogCapture log;
    Settings missing = Settings::Load(dir / "nope.ini");
    EXPECT_FALSE(missing.Has("server", "base"));
    // With no base configured the URL is empty, not a bare relative path.
    EXPECT_EQ(missing.ServerUrl("a.php"), "");
    EXPECT_TRUE(log.Contains("nope.ini"));
}

TEST(Settings, ServerUrlJoinsWithExactlyOneSlash) {
    struct Case {
        const char* base;
        const char* path;
        const char* url;
    };
    // All slashes at the joint shrink to one: a base ending in two and a path starting with two
    // still meet in a single slash. A path with its own scheme ignores the base, even when there
    // is none.
    const Case cases[] = {
        {"https://game.example/api", "riddle.php", "https://game.example/api/riddle.php"},
        {"https://game.example/api/", "riddle.php", "https://game.example/api/riddle.php"},
        {"https://game.example/api", "/riddle.php", "https://game.example/api/riddle.php"},
        {"https://game.example/api//", "//riddle.php?a=1", "https://game.example/api/riddle.php?a=1"},
        {"https://game.example", "dir/x.php", "https://game.example/dir/x.php"},
        {"", "riddle.php", ""},  // no server configured: nothing is sent
        {"", "/riddle.php", ""},
        {"https://game.example/api", "https://other.example/x", "https://other.example/x"},
        {"https://game.example/api", "http://other.example/x", "http://other.example/x"},
        {"", "https://other.example/x", "https://other.example/x"},
    };
    for (const auto& c : cases) {
        Settings s;
        // An empty base is left unset, so those rows test a missing key and not an empty value.
        if (*c.base) s.Set("server", "base", c.base);
        EXPECT_EQ(s.ServerUrl(c.path), c.url) << "base=" << c.base << " path=" << c.path;
    }
}

// ---- language

TEST(Services, LanguageFromLocale) {
    // The language code decides, in either case and with or without region, encoding or modifier.
    // Codes outside the three listed languages, and names too short to hold a code, give English.
    const std::pair<const char*, const char*> cases[] = {
        {"ru_RU.UTF-8", "Russian"}, {"ru", "Russian"},        {"RU_ru", "Russian"},
        {"uk_UA.UTF-8", "Ukrainian"}, {"uk", "Ukrainian"},    {"be_BY", "Belarusian"},
        {"be_BY@latin", "Belarusian"}, {"en_US.UTF-8", "English"}, {"de_DE", "English"},
        {"C", "English"},           {"C.UTF-8", "English"},   {"POSIX", "English"},
        {"", "English"},            {"r", "English"},
    };
    for (const auto& [locale, language] : cases) EXPECT_EQ(engine::LanguageFromLocale(locale), language) << locale;
}

TEST(Services, SystemLanguageReadsLcAllThenLcMessagesThenLang) {
    TempDir dir;
    // Made once, before the variables change, so the blocks below also show that the locale is
    // read at each call and not remembered from construction.
    auto services = engine::NewDesktopServices({}, dir.path(), dir.path());
    {
        EnvVar all("LC_ALL", "uk_UA.UTF-8"), msg("LC_MESSAGES", "be_BY"), lang("LANG", "ru_RU.UTF-8");
        EXPECT_EQ(services->SystemLanguage(), "Ukrainian");
    }
    {
        // An empty LC_ALL counts as unset and lets LC_MESSAGES decide.
        EnvVar all("LC_ALL", ""), msg("LC_MESSAGES", "be_BY"), lang("LANG", "ru_RU.UTF-8");
        EXPECT_EQ(services->SystemLanguage(), "Belarusian");
    }
    {
        EnvVar all("LC_ALL", nullptr), msg("LC_MESSAGES", nullptr), lang("LANG", "ru_RU.UTF-8");
        EXPECT_EQ(services->SystemLanguage(), "Russian");
    }
    {
        EnvVar all("LC_ALL", nullptr), msg("LC_MESSAGES", nullptr), lang("LANG", nullptr);
        EXPECT_EQ(services->SystemLanguage(), "English");
    }
}

// ---- device id

bool IsHexId(const std::string& id) {
    // The length test is needed as well, since an empty string contains no wrong character and
    // would pass the search alone.
    return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST(Services, DeviceIdIsMadeOnceAndKeptInTheDataFolder) {
    TempDir a, b;
    // The data folder does not exist yet, so asking for the id has to create it. The services
    // object dies with this statement, and the next one can know the id only from disk.
    std::string first = engine::NewDesktopServices({}, a / "data", a.path())->DeviceUniqueIdentifier();
    EXPECT_TRUE(IsHexId(first)) << first;
    EXPECT_TRUE(fs::exists(a / "data/device-id"));

    auto again = engine::NewDesktopServices({}, a / "data", a.path());
    EXPECT_EQ(again->DeviceUniqueIdentifier(), first);
    // The second call on the same object must agree with the first, whether the id comes from
    // memory or from disk.
    EXPECT_EQ(again->DeviceUniqueIdentifier(), first);

    std::string other = engine::NewDesktopServices({}, b.path(), b.path())->DeviceUniqueIdentifier();
    EXPECT_TRUE(IsHexId(other));
    EXPECT_NE(other, first);

    // A spoilt file is replaced by a good id, which then lasts.
    WriteText(b / "device-id", "not an id");
    engine::LogCapture log;
    std::string replaced = engine::NewDesktopServices({}, b.path(), b.path())->DeviceUniqueIdentifier();
    EXPECT_TRUE(IsHexId(replaced));
    EXPECT_EQ(engine::NewDesktopServices({}, b.path(), b.path())->DeviceUniqueIdentifier(), replaced);
    // The capture covers two objects: the first warns as it replaces the bad id, and the second
    // finds a good one and stays silent.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

// ---- text resources

class TextResources : public ::testing::Test {
protected:
    // Must be declared before `res`, whose initialiser uses it; members are initialised in the
    // order of declaration.
    TempDir dir;
    std::string res = dir / "resources";
    void SetUp() override {
        WriteText(res + "/both.xml", "<xml/>");
        WriteText(res + "/both.txt", "txt");
        WriteText(res + "/notes.txt", "Заметки");
        WriteText(res + "/bare", "bare");
        WriteText(dir / "secret.txt", "outside");  // next to resources/, must stay out of reach
        // Together with secret.txt this gives "../secret" a real target both with an extension and
        // without, so a null result cannot come from a file that is merely absent.
        WriteText(dir / "secret", "outside");
        fs::create_directories(res + "/sub");
        WriteText(res + "/sub/inner.txt", "inner");
    }
};

// Several of these would lead to an existing file if joined to the folder, such as "sub/inner" and
// "./bare". They must therefore be refused for their form, even when the target lies inside the
// resources.
const char* const kRefusedNames[] = {"../secret", "..", "", "sub/inner", "/etc/passwd", "./bare", "..\\secret"};

TEST_F(TextResources, DesktopReadsXmlThenTxtThenBareNameAndRefusesPaths) {
    auto services = engine::NewDesktopServices({}, dir.path(), res);
    EXPECT_EQ(services->LoadTextResource("both"), "<xml/>");
    EXPECT_EQ(services->LoadTextResource("notes"), "Заметки");
    EXPECT_EQ(services->LoadTextResource("bare"), "bare");
    EXPECT_EQ(services->LoadTextResource("missing"), std::nullopt);
    EXPECT_EQ(services->LoadTextResource("sub"), std::nullopt);  // a folder is not a resource

    engine::LogCapture log;
    for (const char* name : kRefusedNames) EXPECT_EQ(services->LoadTextResource(name), std::nullopt) << name;
    // Asks for one warning over the whole list, not one for each name.
    EXPECT_GE(log.Count(engine::LogLevel::Warning), 1);
}

TEST_F(TextResources, FakeServicesPreferTheMapThenTheFolder) {
    // Optional, so that the fake can be constructed while the variable is set and still be used
    // after it has been restored.
    std::optional<vtest::FakeServices> fake;
    {
        EnvVar env("VARDELO_RESOURCES", res.c_str());
        fake.emplace();
    }
    EXPECT_EQ(fake->resourcesDir, res);
    // both.xml exists in the folder too, so the result shows that the map is asked first.
    fake->resources["both"] = "from the map";
    EXPECT_EQ(fake->LoadTextResource("both"), "from the map");
    EXPECT_EQ(fake->LoadTextResource("notes"), "Заметки");
    engine::LogCapture log;
    for (const char* name : kRefusedNames) EXPECT_EQ(fake->LoadTextResource(name), std::nullopt) << name;

    // Cleared explicitly, because the run's own environment might set it and hide the built-in
    // default.
    EnvVar unset("VARDELO_RESOURCES", nullptr);
    EXPECT_EQ(vtest::FakeServices().resourcesDir, VARDELO_RESOURCES_DIR);
}

// ---- links

TEST(Services, OpenUrlRefusesAnythingButWebAndMailLinks) {
    TempDir dir;
    auto services = engine::NewDesktopServices({}, dir.path(), dir.path());
    EnvVar path("PATH", dir.path().c_str());  // nothing to run, should it try
    // "-h" could be taken for an option by the program that opens links, and the address with a
    // line break is refused although its scheme is allowed.
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "", "-h", "ftp://x.example/",
                            "https://x.example/\nsecond line", "/usr/bin/xterm"}) {
        // A new capture for each address, so one refusal cannot make up for another that logged
        // nothing.
        engine::LogCapture log;
        services->OpenURL(url);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << url;
        EXPECT_TRUE(log.Contains("refused")) << url;
    }
}

// Reads what a fake xdg-open writes into the FIFO; gives up after `limitMs`
// only so that a broken build fails instead of hanging.
std::string ReadFifo(const std::string& path, int limitMs) {
    // Without O_NONBLOCK the open itself would wait for a writer, out of reach of the time limit.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return "<no fifo>";
    std::string got;
    bool sawData = false;
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        // The limit applies to each wait, not to the whole call, so a writer that keeps sending
        // can take longer.
        if (::poll(&p, 1, limitMs) <= 0) break;
        char buf[512];
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n > 0) {
            got.append(buf, static_cast<size_t>(n));
            // A read of zero bytes means the end only after data has come; before that it may just
            // mean that no writer has the FIFO open.
            sawData = true;
        } else if (n == 0 && sawData) {
            break;
        } else if (n < 0 && errno != EAGAIN) {
            break;
        }
    }
    ::close(fd);
    return got;
}

TEST(Services, OpenUrlHandsTheAddressToXdgOpenAsOneArgument) {
    TempDir dir;
    std::string fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Writes the number of arguments, a bar and the first argument. An address split at its space
    // would give a count above 1.
    WriteText(dir / "bin/xdg-open", "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"$VARDELO_TEST_FIFO\"\n");
    ASSERT_EQ(::chmod((dir / "bin/xdg-open").c_str(), 0755), 0);

    auto services = engine::NewDesktopServices({}, dir.path(), dir.path());
    // Holds a space, an ampersand, a semicolon, a pipe, backquotes and a command substitution that
    // would create the file "pwned" if a shell ever evaluated the address.
    const std::string url = "https://x.example/a b?q=1&r=$(touch " + dir.path() + "/pwned);`id`|cat";
    {
        EnvVar path("PATH", (dir / "bin").c_str()), target("VARDELO_TEST_FIFO", fifo.c_str());
        // The script cannot open the FIFO for writing until ReadFifo opens it for reading, so
        // OpenURL must return without waiting for the program; otherwise the test would hang here.
        services->OpenURL(url);
    }
    EXPECT_EQ(ReadFifo(fifo, 10000), "1|" + url);
    EXPECT_FALSE(fs::exists(dir / "pwned"));
}

// ---- shorthands on the engine

TEST(Services, ApplicationShorthandsUseTheEnginesServices) {
    engine::Engine eng;
    auto fake = std::make_unique<vtest::FakeServices>();
    // Taken before the move: the engine owns the fake afterwards, and this pointer stays usable
    // only while the engine keeps it.
    auto* f = fake.get();
    f->settings_.Set("server", "base", "https://game.example");
    f->systemLanguage = "Belarusian";
    f->resources["hello"] = "Прывітанне";
    eng.SetServices(std::move(fake));

    engine::Application::OpenURL("https://game.example/rules");
    EXPECT_EQ(f->openedUrls, std::vector<std::string>{"https://game.example/rules"});
    EXPECT_EQ(engine::Application::SystemLanguage(), "Belarusian");
    EXPECT_EQ(engine::Application::DeviceUniqueIdentifier(), "test-device-0001");
    EXPECT_EQ(engine::Application::LoadTextResource("hello"), "Прывітанне");
    EXPECT_EQ(engine::Application::Config().ServerUrl("x.php"), "https://game.example/x.php");
    EXPECT_FALSE(eng.quitRequested());
    engine::Application::Quit();
    // Quit only records a request on the engine, so the test carries on after the call.
    EXPECT_TRUE(eng.quitRequested());
}

}  // namespace

TEST(Services, AnEngineGivenNoServicesOrStoreSaysSoAndGoesOn) {
    engine::LogCapture log;
    engine::Engine eng;
    EXPECT_EQ(engine::Application::SystemLanguage(), "English");
    engine::Application::OpenURL("https://game.example/rules");  // opens nothing
    EXPECT_EQ(engine::Application::LoadTextResource("SmallRiddle"), std::nullopt);
    engine::Prefs::SetString("k", "v");  // kept in memory
    EXPECT_EQ(engine::Prefs::GetString("k", ""), "v");
    // Three calls needed services and two needed a store, so each kind reports only its first use:
    // 1 + 1 = 2.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2) << "one error for the services, one for the store";
}
