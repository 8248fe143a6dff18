/*
 * Finds the user's data folder from XDG_DATA_HOME or HOME, then readies it. MakeFolders creates
 * each missing folder on the path to its "strategy" folder. Sample .lua scripts are then copied
 * in, each only once across runs: a record file in the data folder lists every sample name already
 * handled. That record is read in full before it is opened for appending, and CopyIfAbsent never
 * overwrites an existing file.
 */
#include "host/terminal/UserDataFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <vector>

namespace {

// The samples already copied once, one file name a line.
constexpr const char* SAMPLES_RECORD = "/.samples-copied";

bool MakeFolders(const std::string& path, std::string& error) {
    std::string made;
    std::string::size_type from = 0;
    while (from != std::string::npos) {
        // Searching from from + 1 skips a leading slash. For example, "/a/b" yields "/a", then
        // "/a/b", then ends when find returns npos.
        const std::string::size_type slash = path.find('/', from + 1);
        made = path.substr(0, slash);
        from = slash;
        // EEXIST is accepted even when the existing entry is a file; the stat check after the loop
        // catches that case.
        if (made.empty() || ::mkdir(made.c_str(), 0700) == 0 || errno == EEXIST)
            continue;
        error = "cannot make the folder " + made + ": " + std::strerror(errno);
        return false;
    }
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        error = path + " is not a folder";
        return false;
    }
    return true;
}

std::vector<std::string> SampleNames(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        // Only names with something before ".lua" are taken, so a file named just ".lua" is
        // skipped.
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".lua") == 0)
            names.push_back(name);
    }
    ::closedir(dir);
    // readdir returns entries in no set order, so sorting keeps the copies and the record in name
    // order.
    std::sort(names.begin(), names.end());
    return names;
}

// Copies to a new file only: an existing file of that name is left alone.
void CopyIfAbsent(const std::string& from, const std::string& to) {
    std::ifstream source(from, std::ios::binary);
    if (!source)
        return;
    const std::string text((std::istreambuf_iterator<char>(source)),
                           std::istreambuf_iterator<char>());
    // O_EXCL makes open fail when the file already exists, so a user's file is never replaced.
    const int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    const bool written = ::write(fd, text.data(), text.size()) ==
                         static_cast<ssize_t>(text.size());
    ::close(fd);
    // A short write deletes the file rather than leaving a truncated script behind.
    if (!written)
        ::unlink(to.c_str());
}

}  // namespace

std::string DefaultUserDataFolder(std::string& error) {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // Only an absolute XDG_DATA_HOME is used; a relative one falls through to HOME.
    if (dataHome && dataHome[0] == '/')
        return std::string(dataHome) + "/" + USER_DATA_NAME;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return std::string(home) + "/.local/share/" + USER_DATA_NAME;
    error = "no home folder is known (HOME is not set): choose a user-data folder with "
            "--user-data";
    return std::string();
}

bool PrepareUserData(const std::string& folder, const std::string& samplesFolder,
                     std::string& error) {
    const std::string strategies = folder + "/strategy";
    if (!MakeFolders(strategies, error))
        return false;

    std::set<std::string> copied;
    {
        // A missing record reads as empty, so every sample counts as new.
        std::ifstream record(folder + SAMPLES_RECORD);
        for (std::string name; std::getline(record, name);)
            copied.insert(name);
    }
    std::ofstream record(folder + SAMPLES_RECORD, std::ios::app);
    for (const std::string& name : SampleNames(samplesFolder)) {
        if (copied.count(name))
            continue;
        CopyIfAbsent(samplesFolder + "/" + name, strategies + "/" + name);
        // The name is recorded even when nothing was copied, so a sample the user deleted is not
        // brought back.
        record << name << '\n';
    }
    return true;
}
