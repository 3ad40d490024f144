/*
 * Saves the level groups so that a failure part way does not leave a half-written file at the
 * source path. Save first copies the old file to its backup and then writes the new text, both
 * through the same steps: write a temporary file, flush it, rename it over the target, flush the
 * folder. Helpers that can fail return the reason as text, and the first reason ends the save.
 */
#include "core/LevelGroups.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include "core/LevelSerializer.h"

namespace {

// Reads errno, so it must run before close or unlink, which may change it.
std::string Reason(const std::string& path, const std::string& what) {
    return path + ": " + what + ": " + std::strerror(errno);
}

// Writes `text` to `path` (created or truncated) and flushes it to the disk.
std::optional<std::string> WriteFlushed(const std::string& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Reason(path, "cannot be created");
    std::size_t done = 0;
    while (done < text.size()) {
        // A write may take only part of the text, so the loop goes on from `done`.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            std::string reason = Reason(path, "cannot be written");
            ::close(fd);
            return reason;
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        std::string reason = Reason(path, "cannot be flushed to the disk");
        ::close(fd);
        return reason;
    }
    if (::close(fd) != 0) return Reason(path, "cannot be closed");
    return std::nullopt;
}

// Flushes a folder, so that a rename inside it survives a crash.
void FlushFolder(const std::filesystem::path& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Not reported as a failure, since the rename has already put the new file in place.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Replaces `path` with `text` through a temporary file and a rename.
std::optional<std::string> ReplaceAtomically(const std::string& path, const std::string& text) {
    // Kept in the target's folder because a rename cannot cross file systems.
    const std::string temporary = path + ".tmp";
    if (auto failed = WriteFlushed(temporary, text)) {
        ::unlink(temporary.c_str());
        return failed;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        std::string reason = Reason(path, "cannot be replaced");
        ::unlink(temporary.c_str());
        return reason;
    }
    FlushFolder(std::filesystem::path(path).parent_path());
    return std::nullopt;
}

}  // namespace

std::optional<std::string> LevelGroups::Save() const {
    if (_sourcePath.empty()) return std::string("the level groups were not read from a file");
    if (!_loadProblems.empty()) {
        return _sourcePath + ": not saved, since " + std::to_string(_loadProblems.size()) +
               " problem(s) were found when it was read and saving would drop what could not "
               "be read; first: " +
               _loadProblems.front();
    }
    // The previous file is kept whole beside the new one, itself replaced atomically.
    std::string previous;
    std::string readError;
    if (std::filesystem::exists(_sourcePath)) {
        if (!LevelSerializer::ReadFile(_sourcePath, previous, readError)) return readError;
        // The source is still untouched here, so a failed backup ends the save with the old file
        // in place.
        if (auto failed = ReplaceAtomically(_sourcePath + ".bak", previous)) return failed;
    }
    return ReplaceAtomically(_sourcePath, LevelSerializer::WriteGroups(*this));
}
