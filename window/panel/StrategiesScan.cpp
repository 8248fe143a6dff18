// The scan of the strategy folders: one Strategy per script file, listed in the order
// the directory gives them.
#include <memory>

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

#include "engine/Strategy.h"
#include "window/lists/StrategyModel.h"
#include "window/panel/Strategies.h"
#include "window/panel/StrategyScripts.h"

void Strategies::ScanFolder(const wxString& folder, bool readOnly) {
    for (const wxString& fileName : StrategyScriptsIn(folder)) {
        AddStrategy(folder + "/" + fileName, wxFileName(fileName).GetName(), readOnly);
        strategyModel->RowAppended();
    }
}

Strategy* Strategies::AddStrategy(const wxString& scriptPath, const wxString& name,
                                  bool readOnly) {
    auto strategy = std::make_unique<Strategy>(this);
    strategy->scriptPath = scriptPath;
    strategy->name = name;
    strategy->readOnly = readOnly;
    strategyModel->rows.push_back(strategy.get());
    ownedStrategies.push_back(std::move(strategy));
    return strategyModel->rows.back();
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
