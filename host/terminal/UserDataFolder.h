// Where the terminal keeps what belongs to its user: scripts, panel settings, exported
// workbooks. By default a folder of the desktop's per-user data folder, never the build
// folder, so that a new build loses nothing.
#pragma once

#include <string>

// The folder's name inside the desktop's per-user data folder.
constexpr const char* USER_DATA_NAME = "strategy-host";

// $XDG_DATA_HOME/strategy-host, or ~/.local/share/strategy-host when $XDG_DATA_HOME is
// not set (or not an absolute path). Empty, with the reason, when no home is known.
std::string DefaultUserDataFolder(std::string& error);

// Makes the folder and its "strategy" folder when they are missing (folders made here
// are the user's alone) and copies there each sample script of `samplesFolder` that was
// never copied before: a sample that the user changed or deleted stays as the user left
// it, and a file of the same name is never replaced. False, with the reason, when the
// folders cannot be made.
bool PrepareUserData(const std::string& folder, const std::string& samplesFolder,
                     std::string& error);
