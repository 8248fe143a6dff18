/*
 * Parses option and value pairs and then the script path, matching each option against a table
 * that names the EditorCommandLine member it fills.
 */
#include "host/editor/EditorCommandLine.h"

#include <cstring>

namespace {

std::string* OptionValue(EditorCommandLine& line, const char* option) {
    struct Option {
        const char* name;
        std::string EditorCommandLine::*value;
    };
    // A repeated option overwrites the earlier value.
    static const Option options[] = {
        {"-n", &EditorCommandLine::word},        {"-d", &EditorCommandLine::systemFolder},
        {"-c", &EditorCommandLine::userFolder},  {"-s", &EditorCommandLine::templatePath},
        {"-k", &EditorCommandLine::keyText},
    };
    for (const Option& known : options)
        if (std::strcmp(option, known.name) == 0)
            return &(line.*known.value);
    return nullptr;
}

}  // namespace

bool ParseEditorCommandLine(int argc, const char* const* argv, EditorCommandLine& line,
                            std::string& error) {
    // argc below 2 leaves only the program name, so there is no script.
    if (argc < 2) {
        error = "no script to open";
        return false;
    }
    // Everything before the script comes in pairs; a value may begin with "-".
    const int last = argc - 1;
    // For {prog, -n, Strategy, a.scr}: last is 3, and i=1 takes -n and Strategy before the loop
    // ends.
    for (int i = 1; i < last; i += 2) {
        std::string* value = OptionValue(line, argv[i]);
        if (!value) {
            // Only the index is reported, so no argument text appears in the error.
            error = "unknown option at argument " + std::to_string(i);
            return false;
        }
        // For {prog, -n, a.scr}: last is 2 and i+1 is 2, so the script would be taken as the
        // value, and the line is refused.
        if (i + 1 >= last) {
            error = std::string("no value for ") + argv[i];
            return false;
        }
        *value = argv[i + 1];
    }
    line.script = argv[last];
    return true;
}
