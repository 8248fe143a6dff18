#include "engine/StrategyFolders.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>

#include "shell/HostApi.h"
#include "shell/TextConversion.h"

wxString ExecutableFolder() {
    const wxFileName executable(wxStandardPaths::Get().GetExecutablePath());
    return executable.GetPath(wxPATH_GET_VOLUME);
}

wxString ExecutableStrategyFolder() {
    return ExecutableFolder() + "/strategy";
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
