// The scan of the strategy folders: one Strategy per script file, listed in the order
// the directory gives them. Names are read as the file system's bytes, so a file whose
// name is not valid text in the locale's encoding is listed too, and its path still
// opens it (see PathBytes).
#include <dirent.h>
#include <sys/stat.h>

#include <memory>

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

#include "engine/Strategy.h"
#include "shell/TextConversion.h"
#include "window/Strategies.h"
#include "window/StrategyFolders.h"
#include "window/StrategyModel.h"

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

bool IsFile(const std::string& path) {
    struct stat found;
    return stat(path.c_str(), &found) == 0 && S_ISREG(found.st_mode);
}

}  // namespace

void Strategies::ScanFolder(const wxString& folder, bool readOnly) {
    const std::string folderBytes = PathBytes(folder);
    FolderReading reading(folderBytes);
    if (!reading.dir)
        return;  // a missing or unreadable folder lists nothing, without a message
    while (const dirent* entry = readdir(reading.dir)) {
        // Files of the folder itself only: no subfolders, no hidden files.
        const std::string name = entry->d_name;
        if (name.empty() || name[0] == '.' || !IsFile(folderBytes + "/" + name))
            continue;
        const wxString fileName = PathFromBytes(name.c_str());
        if (!IsStrategyScript(fileName))
            continue;
        auto strategy = std::make_unique<Strategy>(this);
        strategy->scriptPath = folder + "/" + fileName;
        strategy->name = wxFileName(fileName).GetName();
        strategy->readOnly = readOnly;
        strategyModel->rows.push_back(strategy.get());
        ownedStrategies.push_back(std::move(strategy));
        strategyModel->RowAppended();
    }
}

void Strategies::ScanUserFolder(const wxString& folder) {
    if (wxDir::Exists(folder)) {
        ScanFolder(folder, false);
        return;
    }
    // A first panel makes the folder (its last component only). The permissions are
    // those the process's umask leaves: the folder is never opened up to everyone.
    wxLogNull quiet;
    wxMkdir(folder, wxS_DIR_DEFAULT);
}
