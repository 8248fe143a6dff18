/*
 * Checks option values before the run: numbers against an inclusive range and output paths against
 * folders, each giving false with a message that starts with the option's name.
 */
#include "host/terminal/TerminalOptions.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

bool CheckNumber(const std::string& option, long value, long lowest, long highest,
                 std::string& error) {
    // Both ends count: with 1 to 10, 10 passes and 11 gives "out of range: give 1 to 10".
    if (value >= lowest && value <= highest)
        return true;
    error = "--" + option + " " + std::to_string(value) + " is out of range: give " +
            std::to_string(lowest) + " to " + std::to_string(highest);
    return false;
}

bool CheckOutputFile(const std::string& option, const std::string& path, std::string& error) {
    const std::string prefix = "--" + option + " " + path + ": ";
    if (path.empty()) {
        error = prefix + "no file name";
        return false;
    }
    struct stat status {};
    // A file that does not exist yet passes here; only an existing folder is refused.
    if (::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
        error = prefix + "is a folder, not a file";
        return false;
    }
    const std::string::size_type slash = path.rfind('/');
    // "out.txt" gives ".", "/out.txt" gives "/", and "a/b/out.txt" gives "a/b".
    const std::string folder =
        slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    if (::stat(folder.c_str(), &status) != 0) {
        error = prefix + "the folder " + folder + " cannot be used (" + std::strerror(errno) + ")";
        return false;
    }
    if (!S_ISDIR(status.st_mode)) {
        error = prefix + folder + " is not a folder";
        return false;
    }
    return true;
}
