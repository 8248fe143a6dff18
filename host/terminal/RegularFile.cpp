#include "host/terminal/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "not a regular file";
}

std::string NotRegular(mode_t mode) {
    return std::string("it is ") + KindOf(mode) + ", not a regular file";
}

std::string TooLarge(std::size_t mostBytes) {
    return "it is larger than " + std::to_string(mostBytes) + " bytes";
}

}  // namespace

FileRead ReadRegularFile(const std::string& path, std::size_t mostBytes, std::string& text,
                         std::string& problem) {
    text.clear();
    // A look at the name first keeps devices and FIFOs from being opened at all (opening
    // some of them has effects of its own); the opened file is checked again below,
    // since the name may have changed hands in between.
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        if (errno == ENOENT)
            return FileRead::Missing;
        problem = std::strerror(errno);
        return FileRead::Refused;
    }
    if (!S_ISREG(status.st_mode)) {
        problem = NotRegular(status.st_mode);
        return FileRead::Refused;
    }
    // Not blocking: a FIFO put in the file's place after the look above must not hold
    // the open up until a writer comes.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT)
            return FileRead::Missing;
        problem = std::strerror(errno);
        return FileRead::Refused;
    }
    if (::fstat(fd, &status) != 0) {
        problem = std::strerror(errno);
    } else if (!S_ISREG(status.st_mode)) {
        problem = NotRegular(status.st_mode);
    } else if (static_cast<unsigned long long>(status.st_size) > mostBytes) {
        problem = TooLarge(mostBytes);
    }
    // The bound holds while reading too: a file that grows meanwhile is caught.
    char buffer[8192];
    while (problem.empty()) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            problem = std::strerror(errno);
        if (got <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(got));
        if (text.size() > mostBytes)
            problem = TooLarge(mostBytes);
    }
    ::close(fd);
    if (!problem.empty()) {
        text.clear();
        return FileRead::Refused;
    }
    return FileRead::Read;
}
