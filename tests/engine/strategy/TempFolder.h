// A folder of its own for one test, removed with everything in it afterwards.
#pragma once

#include <cstdlib>
#include <fstream>
#include <string>

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>

class TempFolder {
public:
    TempFolder() {
        char pattern[] = "/tmp/strategy-test-XXXXXX";
        path = mkdtemp(pattern);
    }
    ~TempFolder() { wxFileName::Rmdir(path, wxPATH_RMDIR_RECURSIVE); }

    std::string Write(const std::string& name, const std::string& content) const {
        const std::string file = path + "/" + name;
        wxFileName::Mkdir(wxFileName(file).GetPath(), 0755, wxPATH_MKDIR_FULL);
        std::ofstream(file, std::ios::binary) << content;
        return file;
    }

    std::string path;
};
