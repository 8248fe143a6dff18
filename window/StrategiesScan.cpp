// The scan of the strategy folders: one Strategy per script file, listed in the order
// the directory gives them.
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

#include "engine/Strategy.h"
#include "shell/RegularFile.h"
#include "shell/TextConversion.h"
#include "window/Strategies.h"
#include "window/StrategyFolders.h"
#include "window/StrategyModel.h"

void Strategies::ScanFolder(const wxString& folder, bool readOnly) {
    wxLogNull quiet;  // a missing or unreadable folder lists nothing, without a message
    wxDir dir;
    if (!wxDir::Exists(folder) || !dir.Open(folder))
        return;
    wxString fileName;
    // Files of the folder itself only: no subfolders, no hidden files.
    for (bool found = dir.GetFirst(&fileName, "*.*", wxDIR_FILES); found;
         found = dir.GetNext(&fileName)) {
        const wxString path = folder + "/" + fileName;
        // The directory listing names FIFOs and devices too: never a script.
        if (!IsStrategyScript(fileName) || !IsRegularFile(ToBytes(path)))
            continue;
        auto strategy = std::make_unique<Strategy>(this);
        strategy->scriptPath = path;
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
