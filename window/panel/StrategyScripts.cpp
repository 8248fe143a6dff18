#include "window/panel/StrategyScripts.h"

#include <dirent.h>

#include <string>

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/log.h>

#include "engine/StrategyFolders.h"
#include "shell/RegularFile.h"
#include "shell/TextConversion.h"

wxString StrategyTemplatePath() {
    return ExecutableFolder() + "/template/strategy.lua";
}

bool IsStrategyScript(const wxString& fileName) {
    const wxFileName file(fileName);
    if (file.GetName().StartsWith("Header"))
        return false;
    const wxString extension = file.GetExt();
    return extension == "lua" || extension == "elua";
}

namespace {

// Closes the folder on every way out.
struct FolderReading {
    explicit FolderReading(const std::string& folder) : dir(opendir(folder.c_str())) {}
    ~FolderReading() {
        if (dir)
            closedir(dir);
    }
    DIR* dir;
};

}  // namespace

std::vector<wxString> StrategyScriptsIn(const wxString& folder) {
    // Names are read as the file system's bytes, so a file whose name is not valid text in
    // the locale's encoding is listed too, and its path still opens it (see PathBytes).
    std::vector<wxString> scripts;
    const std::string folderBytes = PathBytes(folder);
    FolderReading reading(folderBytes);
    if (!reading.dir)
        return scripts;  // a missing or unreadable folder lists nothing, without a message
    while (const dirent* entry = readdir(reading.dir)) {
        // Files of the folder itself only: no hidden files, and no FIFOs or devices,
        // which the listing names too.
        const std::string name = entry->d_name;
        if (name.empty() || name[0] == '.' || !IsRegularFile(folderBytes + "/" + name))
            continue;
        const wxString fileName = PathFromBytes(name.c_str());
        if (IsStrategyScript(fileName))
            scripts.push_back(fileName);
    }
    return scripts;
}
