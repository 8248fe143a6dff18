// Whole-file reading and writing for script files. Scripts are read only from regular
// files (never a folder, a device or a pipe that would block); new scripts are created
// exclusively, so an existing file of that name, or a link in its place, is never
// replaced by accident; a script that is saved again is replaced in one step.
#pragma once

#include <string>

namespace script_files {

// On failure these return false and describe why in `error` (with the path).
bool ReadRegularFile(const std::string& path, std::string& content, std::string& error);
// Creates `path` with `content`. A file that exists already is an error; a write that
// fails part-way removes the file it created, so no half script is left behind.
bool CreateNewFile(const std::string& path, const std::string& content, std::string& error);
// Replaces the file at `path` (or creates it) with `content` in one step: the content is
// written beside it and renamed over it, so a failure leaves the previous file whole.
// The file keeps its permissions.
bool ReplaceFile(const std::string& path, const std::string& content, std::string& error);

}  // namespace script_files
