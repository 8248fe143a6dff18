#include "window/commands/EditorLaunch.h"

#include <sys/stat.h>
#include <unistd.h>

#include <wx/utils.h>

#include "shell/TextConversion.h"

wxString EditorProgram(const wxString& executableFolder) {
    return executableFolder + "/Quillpad.exe";
}

std::vector<std::string> EditorArguments(const wxString& executableFolder,
                                         const wxString& userDataFolder,
                                         const std::string& keyText,
                                         const wxString& scriptPath) {
    return {
        PathBytes(EditorProgram(executableFolder)),
        "-n", "Strategy",
        "-d", PathBytes(executableFolder + "\\strategy"),
        "-c", PathBytes(userDataFolder + "/strategy"),
        "-s", PathBytes(executableFolder + "/template/strategy.lua"),
        "-k", keyText,
        PathBytes(scriptPath),
    };
}

bool StartEditor(const std::vector<std::string>& arguments) {
    if (arguments.empty())
        return false;
    // The library's child process writes its whole argument vector, the key included,
    // to the error output when the program cannot be run: a program that is missing or
    // not executable is therefore never handed to it.
    const std::string& program = arguments.front();
    struct stat info {};
    if (stat(program.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
        access(program.c_str(), X_OK) != 0)
        return false;

    std::vector<const char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    argv.push_back(nullptr);
    // Asynchronous, no process object, the host's own environment: the editor runs on
    // its own and the library reaps it when it ends.
    return wxExecute(argv.data(), wxEXEC_ASYNC) > 0;
}
