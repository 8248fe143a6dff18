// The pipe through which the recording stand-in for the editor reports the argument
// vector it was started with. The test holds both ends open: the recorder then never
// waits, and reading waits for the next record instead of seeing an end.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

class EditorArgumentsPipe {
public:
    explicit EditorArgumentsPipe(const std::string& folder) : path(folder + "/editor-arguments") {
        mkfifo(path.c_str(), 0600);
        reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
        keeper = open(path.c_str(), O_WRONLY);
        fcntl(reader, F_SETFL, 0);  // reads wait from here on
        setenv("EDITOR_ARGUMENTS_PIPE", path.c_str(), 1);
    }
    ~EditorArgumentsPipe() {
        unsetenv("EDITOR_ARGUMENTS_PIPE");
        close(keeper);
        close(reader);
        unlink(path.c_str());
    }

    bool Ready() const { return reader >= 0 && keeper >= 0; }

    // The arguments of the next editor that was started, program first. Waits until one
    // has written them.
    std::vector<std::string> Next() {
        std::vector<std::string> fields;
        std::size_t expected = 0;
        while (fields.empty() || fields.size() < expected + 1) {
            const std::string field = NextField();
            fields.push_back(field);
            if (fields.size() == 1)
                expected = std::stoul(field);
        }
        return std::vector<std::string>(fields.begin() + 1, fields.end());
    }

    // True once an editor has written its arguments, false when none has within the
    // bound (far beyond what a start takes: it only ends a failing test).
    bool WaitForRecord(int boundMs = 10000) const {
        pollfd ready{reader, POLLIN, 0};
        return poll(&ready, 1, boundMs) == 1;
    }

private:
    std::string NextField() {
        std::string field;
        char byte = 0;
        while (read(reader, &byte, 1) == 1 && byte != '\0')
            field.push_back(byte);
        return field;
    }

    std::string path;
    int reader = -1;
    int keeper = -1;
};
