#include "engine/store/Profile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/runtime/Log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

// The files the game keeps in the folder; anything else there is the player's own.
bool IsGameFile(const std::string& name) {
    for (const char* prefix : {"prefs.sqlite", "secrets.db", "secret.key", "device-id", "vardelo.log"})
        if (name.rfind(prefix, 0) == 0) return true;
    return false;
}

}  // namespace

bool PrepareProfileDir(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        LogError("data folder " + dir + " cannot be made: " + ec.message());
        return false;
    }
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        LogError("data folder " + dir + " is not a folder");
        return false;
    }
    // A shared folder given as the data folder (/tmp, one not the player's) is left as it is.
    if ((st.st_mode & S_ISVTX) || st.st_uid != ::getuid()) {
        LogWarning("data folder " + dir + " is shared or not the player's; it is left as it is");
    } else if ((st.st_mode & 07777) != 0700 && ::chmod(dir.c_str(), 0700) != 0) {
        LogWarning("data folder " + dir + " cannot be made private: " + std::strerror(errno));
    }
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        std::error_code kind;
        if (entry.is_symlink(kind) || !entry.is_regular_file(kind)) continue;
        if (IsGameFile(entry.path().filename().string())) MakePrivateFile(entry.path().string());
    }
    return true;
}

void MakePrivateFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return;  // whoever opens it next reports why
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 07777) != 0600) ::fchmod(fd, 0600);
    ::close(fd);
}

}  // namespace engine
