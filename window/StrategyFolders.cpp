#include "window/StrategyFolders.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stdpaths.h>

#include "shell/HostApi.h"
#include "shell/RegularFile.h"
#include "shell/TextConversion.h"

wxString ExecutableFolder() {
    const wxFileName executable(wxStandardPaths::Get().GetExecutablePath());
    return executable.GetPath(wxPATH_GET_VOLUME);
}

wxString ExecutableStrategyFolder() {
    return ExecutableFolder() + "/strategy";
}

wxString StrategyTemplatePath() {
    return ExecutableFolder() + "/template/strategy.lua";
}

wxString UserStrategyFolder(HostApi* host) {
    if (!host)
        return wxString();
    const wxString userData = FromBytes(host->GetUserDataDir());
    // An empty user-data folder would make "/strategy" at the root of the file system.
    if (userData.empty())
        return wxString();
    return userData + "/strategy";
}

bool IsStrategyScript(const wxString& fileName) {
    const wxFileName file(fileName);
    if (file.GetName().StartsWith("Header"))
        return false;
    const wxString extension = file.GetExt();
    return extension == "lua" || extension == "elua";
}

std::vector<wxString> StrategyScriptsIn(const wxString& folder) {
    std::vector<wxString> scripts;
    wxLogNull quiet;  // a missing or unreadable folder lists nothing, without a message
    wxDir dir;
    if (!wxDir::Exists(folder) || !dir.Open(folder))
        return scripts;
    wxString fileName;
    for (bool found = dir.GetFirst(&fileName, "*.*", wxDIR_FILES); found;
         found = dir.GetNext(&fileName))
        // The listing names FIFOs and devices too: never a script.
        if (IsStrategyScript(fileName) && IsRegularFile(ToBytes(folder + "/" + fileName)))
            scripts.push_back(fileName);
    return scripts;
}
