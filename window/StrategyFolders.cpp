#include "window/StrategyFolders.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>

#include "shell/HostApi.h"
#include "shell/TextConversion.h"

wxString ExecutableStrategyFolder() {
    const wxFileName executable(wxStandardPaths::Get().GetExecutablePath());
    return executable.GetPath(wxPATH_GET_VOLUME) + "/strategy";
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
