// Catches what the process writes to one of its standard streams (by descriptor, so
// writes from every thread and from C and C++ streams alike) while it lives.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

class CapturedOutput {
public:
    explicit CapturedOutput(int descriptor)
        : descriptor(descriptor),
          path(::testing::TempDir() + "captured_" + std::to_string(descriptor) + "_" +
               std::to_string(getpid())) {
        FlushAll();
        saved = dup(descriptor);
        std::FILE* file = std::fopen(path.c_str(), "w");
        dup2(fileno(file), descriptor);
        std::fclose(file);
    }
    ~CapturedOutput() { Restore(); }

    // Stops capturing and returns what was written.
    std::string Text() {
        Restore();
        std::ifstream file(path, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

private:
    static void FlushAll() {
        std::cout.flush();
        std::cerr.flush();
        std::fflush(stdout);
        std::fflush(stderr);
    }
    void Restore() {
        if (saved < 0)
            return;
        FlushAll();
        dup2(saved, descriptor);
        close(saved);
        saved = -1;
    }

    int descriptor;
    std::string path;
    int saved = -1;
};
