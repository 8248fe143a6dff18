// Whole-file reading and writing for script files. Scripts are read only from regular
// files (never a folder, a device or a pipe that would block); new scripts are created
// exclusively, so an existing file of that name, or a link in its place, is never
// replaced by accident; a script that is saved again is replaced in one step.
#pragma once

#include <string>

namespace script_files {

// On failure these return false and describe why in `error` (with the path).

// Opens `path` for reading when it names a regular file (a link to one counts) and
// gives its descriptor, which the caller closes. Nothing here waits: anything else is
// refused without being opened (opening a device can have effects of its own), and a
// FIFO or device put in the file's place after that look is opened without waiting for
// a writer and closed again. -1 when there is no regular file to read, with `reason`
// set to a text that says why (kept until the next call; it allocates nothing, so that
// a Lua error raised while it is used leaves nothing behind).
int OpenRegularFile(const char* path, const char*& reason);
bool ReadRegularFile(const std::string& path, std::string& content, std::string& error);
// Creates `path` with `content`. A file that exists already is an error; a write that
// fails part-way removes the file it created, so no half script is left behind.
bool CreateNewFile(const std::string& path, const std::string& content, std::string& error);
// Replaces the file at `path` (or creates it) with `content` in one step: the content is
// written beside it and renamed over it, so a failure leaves the previous file whole.
// The file keeps its permissions.
bool ReplaceFile(const std::string& path, const std::string& content, std::string& error);

}  // namespace script_files
