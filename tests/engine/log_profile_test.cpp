// The log file (one line per entry, rotated) and the private data folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/runtime/Log.h"
#include "engine/store/Prefs.h"
#include "engine/store/Profile.h"

namespace {

namespace fs = std::filesystem;

class Folder {
public:
    Folder() {
        // mkdtemp writes the unique name into this buffer, so it has to be a writable array. The
        // returned pointer leads into it and is copied into path_ before the buffer goes.
        char tmpl[] = "/tmp/vardelo-profile-XXXXXX";
        path_ = ::mkdtemp(tmpl);
    }
    ~Folder() {
        std::error_code ec;
        // The error_code overload reports a failure instead of throwing, which would end the
        // program from inside a destructor.
        fs::remove_all(path_, ec);
    }
    std::string operator/(const std::string& name) const { return (fs::path(path_) / name).string(); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Returns the permission bits with setuid, setgid and sticky. A failed stat gives 0xFFFF, which is
// above the largest masked value 07777, so a missing file cannot match an expected mode.
unsigned ModeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0xFFFF;
}

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST(LogFile, ServerTextCannotSplitOrForgeLines) {
    // The case with a NUL passes its length of 9, since a plain literal would end after three
    // characters. Backslashes are doubled so that a typed backslash and n stay distinct from an
    // escaped line feed.
    const struct {
        std::string in, out;
    } cases[] = {
        {"plain текст", "plain текст"},
        {"reply: 1|Anna\n[error] forged", "reply: 1|Anna\\n[error] forged"},
        {"a\r\nb\tc", "a\\r\\nb\\tc"},
        {std::string("nul\0bell\a", 9), "nul\\x00bell\\x07"},
        {"back\\slash", "back\\\\slash"},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::EscapeLine(c.in), c.out);

    Folder dir;
    {
        auto sink = engine::FileLogSink(dir / "vardelo.log");
        sink(engine::LogLevel::Warning, "spell check reply: ok\n[error] the game crashed");
        sink(engine::LogLevel::Info, "second");
    }
    // The embedded [error] stays inside the first line, so only the sink's own prefix can stand at
    // a line start. Info entries get no prefix.
    EXPECT_EQ(Read(dir / "vardelo.log"), "[warning] spell check reply: ok\\n[error] the game crashed\nsecond\n");
    EXPECT_EQ(ModeOf(dir / "vardelo.log"), 0600u);
}

TEST(LogFile, IsRotatedAndKeptSmall) {
    Folder dir;
    const std::string line(99, 'x');  // 100 bytes with its line feed
    {
        // Ten lines fill a file. 95 lines fill nine and leave 500 bytes in the current one.
        auto sink = engine::FileLogSink(dir / "vardelo.log", 1000);
        for (int i = 0; i < 95; ++i) sink(engine::LogLevel::Info, line);
    }
    // Reopening goes on from the file's size.
    auto sink = engine::FileLogSink(dir / "vardelo.log", 1000);
    for (int i = 0; i < 10; ++i) sink(engine::LogLevel::Info, line);
    EXPECT_LE(fs::file_size(dir / "vardelo.log"), 1000u);
    EXPECT_LE(fs::file_size(dir / "vardelo.log.1"), 1000u);
    EXPECT_FALSE(fs::exists(dir / "vardelo.log.2"));
    // After reopening, five lines fill the current file to 1000 and the other five start a new one
    // at 500. Had the count begun again at zero, the first file would have grown to 1500.
    EXPECT_EQ(fs::file_size(dir / "vardelo.log") + fs::file_size(dir / "vardelo.log.1"), 1000u + 500u);
}

TEST(ProfileFolder, IsMadePrivateWithItsFiles) {
    Folder parent;
    const std::string dir = parent / "vardelo";
    // The modes are set with chmod below because those given at creation depend on the process's
    // umask.
    fs::create_directories(dir);
    ::chmod(dir.c_str(), 0755);
    { std::ofstream(dir + "/prefs.sqlite") << "x"; }
    { std::ofstream(dir + "/vardelo.log") << "x"; }
    ::chmod((dir + "/prefs.sqlite").c_str(), 0644);
    ::chmod((dir + "/vardelo.log").c_str(), 0644);

    EXPECT_TRUE(engine::PrepareProfileDir(dir));
    EXPECT_EQ(ModeOf(dir), 0700u);
    EXPECT_EQ(ModeOf(dir + "/prefs.sqlite"), 0600u);
    EXPECT_EQ(ModeOf(dir + "/vardelo.log"), 0600u);

    // The player's own files, and a shared folder given as the data folder, are left alone.
    { std::ofstream(dir + "/notes.sh") << "x"; }
    ::chmod((dir + "/notes.sh").c_str(), 0755);
    EXPECT_TRUE(engine::PrepareProfileDir(dir));
    EXPECT_EQ(ModeOf(dir + "/notes.sh"), 0755u);
    const std::string shared = parent / "shared";
    fs::create_directories(shared);
    ::chmod(shared.c_str(), 01777);
    EXPECT_TRUE(engine::PrepareProfileDir(shared));
    EXPECT_EQ(ModeOf(shared), 01777u);

    // A new folder, and a settings store made in it, are private from the start.
    const std::string fresh = parent / "fresh/profile";
    EXPECT_TRUE(engine::PrepareProfileDir(fresh));
    EXPECT_EQ(ModeOf(fresh), 0700u);
    {
        auto store = engine::OpenSqliteStore(fresh + "/prefs.sqlite");
        store->Write("Score", {engine::KeyValueStore::Kind::Int, "40"});
        // Looked at while the store is open, because SQLite can keep journal files beside the
        // database that hold the same data.
        for (const auto& entry : fs::directory_iterator(fresh))
            EXPECT_EQ(ModeOf(entry.path().string()), 0600u) << entry.path();
    }
    EXPECT_EQ(ModeOf(fresh + "/prefs.sqlite"), 0600u);
}

}  // namespace
