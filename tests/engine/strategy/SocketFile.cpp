/*
 * Leaves a Unix-domain socket name at a path, giving tests a file-system entry that is not a
 * regular file; any failure returns false.
 */
#include "SocketFile.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

bool MakeSocketFile(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The buffer is zeroed, so refusing lengths that fill it keeps a terminating NUL after the
    // copied path.
    if (path.size() >= sizeof address.sun_path)
        return false;
    path.copy(address.sun_path, path.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    const bool bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    // Closing the descriptor does not remove the bound name, so the path stays in the file system.
    close(fd);
    return bound;
}
