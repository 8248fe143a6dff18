// Stands in for the script editor in the script command tests: it writes the argument
// vector it was started with into the pipe that the test names, in one record (the
// count, then every argument, each ended by a NUL byte), and ends at once. It never
// waits: without the variable, or without a test reading the pipe, it writes nothing.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    // Nothing of the test's output channels is held after the test ends.
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        close(null);
    }
    const char* pipePath = std::getenv("EDITOR_ARGUMENTS_PIPE");
    if (!pipePath)
        return 0;
    std::string record = std::to_string(argc);
    record.push_back('\0');
    for (int i = 0; i < argc; ++i) {
        record += argv[i];
        record.push_back('\0');
    }
    const int fd = open(pipePath, O_WRONLY | O_NONBLOCK);
    if (fd < 0)
        return 1;
    // One write of less than a pipe buffer: records of two editors never interleave.
    const bool written = write(fd, record.data(), record.size()) ==
                         static_cast<ssize_t>(record.size());
    close(fd);
    return written ? 0 : 1;
}
