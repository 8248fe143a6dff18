#include "engine/TextFileChunks.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <lua.hpp>

#include "engine/ScriptFiles.h"

namespace {

// An open file read through a buffer of its own, with the bytes that the look at its
// start took ahead of the chunk.
struct FileReading {
    int fd;
    int error = 0;  // errno of a failed read
    char ahead[4];  // at most a part of the byte order mark, a line end and one byte
    std::size_t aheadLength = 0;
    char buffer[BUFSIZ];
    std::size_t position = 0;
    std::size_t length = 0;

    bool Fill() {
        position = length = 0;
        ssize_t got;
        do
            got = ::read(fd, buffer, sizeof buffer);
        while (got < 0 && errno == EINTR);
        if (got < 0)
            error = errno;
        if (got <= 0)
            return false;
        length = static_cast<std::size_t>(got);
        return true;
    }

    // The next byte, or EOF.
    int Next() {
        if (position == length && !Fill())
            return EOF;
        return static_cast<unsigned char>(buffer[position++]);
    }
};

// lua_Reader: what the look at the start took, then the rest of the file as it comes.
const char* ReadPiece(lua_State*, void* data, std::size_t* size) {
    auto& file = *static_cast<FileReading*>(data);
    if (file.aheadLength > 0) {
        *size = file.aheadLength;
        file.aheadLength = 0;
        return file.ahead;
    }
    if (file.position == file.length && !file.Fill()) {
        *size = 0;
        return nullptr;
    }
    *size = file.length - file.position;
    const char* piece = file.buffer + file.position;
    file.position = file.length;
    return piece;
}

// The first byte after a whole UTF-8 byte order mark; a part of one is kept ahead, as it
// belongs to the chunk.
int SkipByteOrderMark(FileReading& file) {
    static const char mark[] = "\xEF\xBB\xBF";
    file.aheadLength = 0;
    for (const char* expected = mark; *expected != '\0'; ++expected) {
        const int byte = file.Next();
        if (byte == EOF || byte != static_cast<unsigned char>(*expected))
            return byte;
        file.ahead[file.aheadLength++] = static_cast<char>(byte);
    }
    file.aheadLength = 0;
    return file.Next();
}

// Takes the start of the file as Lua's file loader does: the byte order mark and a first
// line that starts with '#' are dropped, the line's end kept for the line numbers; a
// binary chunk keeps no line end, so that Lua knows it by its first byte.
void TakeStart(FileReading& file) {
    int first = SkipByteOrderMark(file);
    if (first == '#') {
        int byte;
        do
            byte = file.Next();
        while (byte != EOF && byte != '\n');
        first = file.Next();
        if (first != LUA_SIGNATURE[0])
            file.ahead[file.aheadLength++] = '\n';
    }
    if (first != EOF)
        file.ahead[file.aheadLength++] = static_cast<char>(first);
}

}  // namespace

int LoadTextFile(lua_State* L, const char* path) {
    // Everything that can raise an error runs while no file is open, so that none is
    // left open by an error.
    lua_pushfstring(L, "@%s", path);
    const int name = lua_gettop(L);
    FileReading file;
    const char* reason = nullptr;
    file.fd = script_files::OpenRegularFile(path, reason);
    if (file.fd < 0) {
        lua_pushfstring(L, "cannot read %s: %s", path, reason);
        lua_remove(L, name);
        return LUA_ERRFILE;
    }
    TakeStart(file);
    const int status = lua_load(L, &ReadPiece, &file, lua_tostring(L, name), "t");
    ::close(file.fd);
    if (file.error != 0) {
        lua_settop(L, name);
        lua_pushfstring(L, "cannot read %s: %s", path, std::strerror(file.error));
        lua_remove(L, name);
        return LUA_ERRFILE;
    }
    lua_remove(L, name);
    return status;
}

bool IsModuleFile(const char* file) {
    const char* reason = nullptr;
    const int fd = script_files::OpenRegularFile(file, reason);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}
