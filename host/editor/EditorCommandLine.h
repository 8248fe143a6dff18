// The editor's command line: option and value pairs, then the script to open, last.
//   -n word     the kind of script, shown in the title ("Strategy")
//   -d folder   the strategy folder beside the host's executable
//   -c folder   the user's strategy folder
//   -s file     the template new scripts start from
//   -k text     the script key; its first 16 bytes decipher enciphered scripts
#pragma once

#include <string>

struct EditorCommandLine {
    std::string word;
    std::string systemFolder;
    std::string userFolder;
    std::string templatePath;
    std::string keyText;
    std::string script;
};

// False, with the reason in `error`, for a line without a script, an option without a
// value or an option the editor does not know. The reason never repeats a value.
bool ParseEditorCommandLine(int argc, const char* const* argv, EditorCommandLine& line,
                            std::string& error);
