/*
 * Reads and writes script files with POSIX calls, and Fail turns every failure into a "cannot
 * <verb> <path>: <reason>" message. Reading goes through OpenRegularFile, which accepts only
 * regular files. CreateNewFile writes a file that must not exist yet. ReplaceFile writes a hidden
 * temporary file beside the target, then renames it over the target.
 */
#include "engine/ScriptFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace script_files {
namespace {

// Always returns false, so a caller can return its result directly.
bool Fail(const char* verb, const std::string& path, const char* reason, std::string& error) {
    error = std::string("cannot ") + verb + " " + path + ": " + reason;
    return false;
}

bool WriteAll(int fd, const std::string& content) {
    const char* data = content.data();
    std::size_t left = content.size();
    // write may take fewer bytes than asked for, so the loop resumes after them. It retries a call
    // cut short by a signal, and on any other failure it leaves errno as the failing write set it.
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// A hidden file beside the script, so that the rename below stays on one file system
// and no half-written file ever looks like a script to the panel.
std::string TemporaryPattern(const std::string& path) {
    // For "scripts/a.lua" this gives "scripts/.a.lua.XXXXXX", and a bare "a.lua" gives
    // "./.a.lua.XXXXXX"; mkstemp replaces the X's.
    const std::string::size_type slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return folder + "/." + name + ".XXXXXX";
}

}  // namespace

int OpenRegularFile(const char* path, const char*& reason) {
    static const char NOT_REGULAR[] = "not a regular file";
    struct stat info {};
    if (stat(path, &info) != 0) {
        reason = std::strerror(errno);
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        reason = NOT_REGULAR;
        return -1;
    }
    // If a FIFO has taken the path's place since the stat, O_NONBLOCK keeps this open from
    // waiting; the fstat below checks what was actually opened.
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        reason = std::strerror(errno);
        return -1;
    }
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        // When fstat itself failed, info still holds the first stat's regular mode, so the errno
        // text is chosen as the reason.
        reason = S_ISREG(info.st_mode) ? std::strerror(errno) : NOT_REGULAR;
        ::close(fd);
        return -1;
    }
    // A regular file is read as usual from here on.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool ReadRegularFile(const std::string& path, std::string& content, std::string& error) {
    const char* reason = nullptr;
    const int fd = OpenRegularFile(path.c_str(), reason);
    if (fd < 0)
        return Fail("read", path, reason, error);
    // content is cleared only once the file is open: a failed open leaves it untouched, and a
    // failed read leaves whatever was read so far.
    content.clear();
    char buffer[8192];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            // errno is saved before close, which may overwrite it.
            const int failure = errno;
            ::close(fd);
            return Fail("read", path, std::strerror(failure), error);
        }
        if (got == 0)
            break;
        content.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return true;
}

bool CreateNewFile(const std::string& path, const std::string& content, std::string& error) {
    // O_EXCL also refuses a symbolic link standing at the path, dangling or not.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return Fail("write", path, std::strerror(errno), error);
    bool ok = WriteAll(fd, content);
    // The errno of the first failure is kept; a close error counts only when every write
    // succeeded.
    int failure = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (ok)
        return true;
    ::unlink(path.c_str());  // ours: it did not exist before the open above
    return Fail("write", path, std::strerror(failure), error);
}

bool ReplaceFile(const std::string& path, const std::string& content, std::string& error) {
    std::string temporary = TemporaryPattern(path);
    const int fd = mkstemp(&temporary[0]);
    if (fd < 0)
        return Fail("write", path, std::strerror(errno), error);
    // The script keeps the permissions it had; a new one gets the usual ones.
    struct stat info {};
    // mkstemp creates the file readable and writable by its owner only, so the mode is set
    // explicitly: the existing script's permission bits, or 0644 when stat fails.
    mode_t mode = 0644;
    if (stat(path.c_str(), &info) == 0)
        mode = info.st_mode & 07777;
    // The content goes to disk with fsync before rename points the name at it.
    bool ok = WriteAll(fd, content) && fchmod(fd, mode) == 0 && fsync(fd) == 0;
    int failure = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        failure = errno;
    }
    if (ok)
        return true;
    ::unlink(temporary.c_str());
    return Fail("write", path, std::strerror(failure), error);
}

}  // namespace script_files
