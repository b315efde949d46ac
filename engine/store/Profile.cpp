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

bool PrepareProfileDir(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        LogError("data folder " + dir + " cannot be made: " + ec.message());
        return false;
    }
    if (::chmod(dir.c_str(), 0700) != 0) {
        LogWarning("data folder " + dir + " cannot be made private: " + std::strerror(errno));
        return false;
    }
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        std::error_code kind;
        if (entry.is_symlink(kind) || !entry.is_regular_file(kind)) continue;
        MakePrivateFile(entry.path().string());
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
