#include "host/terminal/PanelStore.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "host/terminal/RegularFile.h"
#include "host/terminal/XmlTree.h"
#include "host/terminal/XmlWrite.h"

namespace {

constexpr const char* ROOT = "panels";
constexpr const char* PANEL = "panel";
constexpr const char* WIDGET = "<xmlattr>.widget";
// Names tried for a file set aside: "layout.xml.unreadable", then "...unreadable-2" and on.
constexpr int MAX_ASIDE_NAMES = 1000;
// The panel's layouts nest about ten elements deep and take a few kilobytes; a file
// far past either was not written by the terminal, and reading it could exhaust the
// stack or the memory.
constexpr std::size_t MOST_NESTING = 64;
constexpr std::size_t MOST_BYTES = 1 << 20;
// A new file is written under the store's name and this suffix, whose X's mkstemp fills
// with letters and digits, before it takes the store's place. The suffix says what the
// file is, and no copy of the store that a person keeps beside it is named so: only
// such files are ever taken for what a killed save left.
constexpr const char* TEMPORARY_MARK = ".unfinished-save-";
constexpr const char* TEMPORARY_LETTERS = "XXXXXX";

std::string Reason(int error) {
    return std::strerror(error);
}

// Moves the file to a name of its own beside it, never onto an existing file. Empty
// when it failed.
std::string MoveAside(const std::string& path) {
    for (int attempt = 1; attempt <= MAX_ASIDE_NAMES; ++attempt) {
        const std::string aside =
            path + ".unreadable" + (attempt == 1 ? "" : "-" + std::to_string(attempt));
        if (renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0)
            return aside;
        if (errno != EEXIST)
            return std::string();
    }
    return std::string();
}

bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A name that mkstemp could have made from the store's name.
bool IsTemporaryName(const std::string& name, const std::string& storeName) {
    const std::string start = storeName + TEMPORARY_MARK;
    const std::size_t letters = std::strlen(TEMPORARY_LETTERS);
    if (name.size() != start.size() + letters || name.compare(0, start.size(), start) != 0)
        return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(start.size()), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// A lock on the store's folder. A save holds it shared from before it creates its new
// file until it has locked that file, and a start's clean-up holds it exclusively while
// it looks for files left behind: the clean-up never finds a save's new file in the
// moment between its creation and its lock.
class FolderLock {
public:
    FolderLock(const std::string& folder, int operation)
        : fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        int result = -1;
        while (fd >= 0 && (result = ::flock(fd, operation)) != 0 && errno == EINTR) {
        }
        held = result == 0;
    }
    ~FolderLock() {
        if (fd >= 0)
            ::close(fd);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool Held() const { return held; }

private:
    int fd;
    bool held = false;
};

// Removes a temporary of the store if it was left behind: a regular file of this user's
// that no running save holds locked (a save keeps its new file locked until it is in
// place, and a killed process's lock goes with it).
bool RemoveIfLeftBehind(const std::string& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_uid != ::getuid())
        return false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return false;
    const bool removed = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(path.c_str()) == 0;
    ::close(fd);
    return removed;
}

}  // namespace

void PanelStore::RemoveLeftBehind(std::string& message) const {
    message.clear();
    const std::string folder = FolderOf(path);
    const std::string storeName = NameOf(path);
    // While a save is creating its new file, its files are left for a later start.
    FolderLock scanning(folder, LOCK_EX | LOCK_NB);
    if (!scanning.Held())
        return;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    std::vector<std::string> removed;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (IsTemporaryName(name, storeName) && RemoveIfLeftBehind(folder + "/" + name))
            removed.push_back(name);
    }
    ::closedir(dir);
    if (removed.empty())
        return;
    std::sort(removed.begin(), removed.end());
    message = "removed what an earlier run left unfinished while saving the panel settings "
              "in " + folder + ":";
    for (const std::string& name : removed)
        message += " " + name;
}

void PanelStore::Load(std::string& message) {
    panels.clear();
    blocked = false;
    message.clear();
    std::string problem;
    std::string text;
    if (ReadRegularFile(path, MOST_BYTES, text, problem) == FileRead::Missing)
        return;  // a first run: the defaults, quietly
    if (problem.empty()) {
        try {
            // No whitespace is trimmed: a title with blanks at its ends stays as it was.
            Ptree tree;
            if (ReadXmlTree(text, MOST_NESTING, tree, problem)) {
                for (const auto& [name, child] : tree.get_child(ROOT)) {
                    if (name != PANEL)
                        continue;
                    StoredPanel panel;
                    panel.layout = child.get_child("layout", Ptree());
                    panel.settings = child.get_child("settings", Ptree());
                    panels[child.get<std::string>(WIDGET, "")] = std::move(panel);
                }
            }
        } catch (const std::exception& error) {
            panels.clear();
            problem = error.what();
        }
    }
    if (problem.empty())
        return;
    const std::string aside = MoveAside(path);
    if (aside.empty()) {
        blocked = true;
        message = "cannot read the panel settings " + path + " (" + problem +
                  "); the panels start from their defaults, and the file, which could not be "
                  "moved aside, is left as it is and not written at close";
    } else {
        message = "cannot read the panel settings " + path + " (" + problem +
                  "); the panels start from their defaults, and the file was kept as " + aside;
    }
}

bool PanelStore::Save(std::string& error) const {
    if (blocked) {
        error = "the unreadable " + path + " is still in its place";
        return false;
    }
    Ptree root;
    for (const auto& [widget, panel] : panels) {
        Ptree child;
        child.put(WIDGET, widget);
        child.put_child("layout", panel.layout);
        child.put_child("settings", panel.settings);
        root.add_child(PANEL, child);
    }
    std::string text;
    try {
        text = WriteXmlTree(ROOT, root);
    } catch (const std::exception& failure) {
        error = failure.what();
        return false;
    }

    // A new file beside the old one, complete on disk before it takes the old one's name.
    // It is locked while it is written, so that another terminal's start, which removes
    // the new files that killed runs left, does not take it for one of them.
    std::string temporary = path + TEMPORARY_MARK + TEMPORARY_LETTERS;
    int fd = -1;
    int createError = 0;
    {
        FolderLock creating(FolderOf(path), LOCK_SH);
        fd = mkstemp(temporary.data());
        createError = errno;
        if (fd >= 0)
            ::flock(fd, LOCK_EX);
    }
    if (fd < 0) {
        error = "cannot write in " + FolderOf(path) + ": " + Reason(createError);
        return false;
    }
    if (!WriteAll(fd, text) || ::fsync(fd) != 0) {
        error = "cannot write " + temporary + ": " + Reason(errno);
        ::unlink(temporary.c_str());
        ::close(fd);
        return false;
    }
    // Renamed while it is still open, and so still locked: closed first, it would be an
    // unlocked file that a start's clean-up could take for one left behind.
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = "cannot replace " + path + ": " + Reason(errno);
        ::unlink(temporary.c_str());
        ::close(fd);
        return false;
    }
    ::close(fd);  // its data is on the disk already
    // The rename itself reaches the disk with the folder.
    const int folder = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

const StoredPanel* PanelStore::Find(const std::string& widget) const {
    auto found = panels.find(widget);
    return found == panels.end() ? nullptr : &found->second;
}

void PanelStore::Keep(const std::string& widget, StoredPanel panel) {
    panels[widget] = std::move(panel);
}
