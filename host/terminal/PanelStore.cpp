#include "host/terminal/PanelStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>

#include <boost/property_tree/xml_parser.hpp>

namespace {

constexpr const char* ROOT = "panels";
constexpr const char* PANEL = "panel";
constexpr const char* WIDGET = "<xmlattr>.widget";
// Names tried for a file set aside: "layout.xml.unreadable", then "...unreadable-2" and on.
constexpr int MAX_ASIDE_NAMES = 1000;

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

// The whole file. False with an empty problem when there is no such file.
bool ReadFile(const std::string& path, std::string& text, std::string& problem) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT)
            problem = Reason(errno);
        return false;
    }
    char buffer[8192];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            problem = Reason(errno);
        if (got <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return problem.empty();
}

std::string FolderOf(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

void PanelStore::Load(std::string& message) {
    panels.clear();
    blocked = false;
    message.clear();
    std::string problem;
    std::string text;
    if (!ReadFile(path, text, problem) && problem.empty())
        return;  // a first run: the defaults, quietly
    if (problem.empty()) {
        try {
            // No whitespace is trimmed: a title with blanks at its ends stays as it was.
            std::istringstream stream(text);
            Ptree tree;
            boost::property_tree::read_xml(stream, tree);
            for (const auto& [name, child] : tree.get_child(ROOT)) {
                if (name != PANEL)
                    continue;
                StoredPanel panel;
                panel.layout = child.get_child("layout", Ptree());
                panel.settings = child.get_child("settings", Ptree());
                panels[child.get<std::string>(WIDGET, "")] = std::move(panel);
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
    Ptree tree;
    Ptree& root = tree.put_child(ROOT, Ptree());
    for (const auto& [widget, panel] : panels) {
        Ptree child;
        child.put(WIDGET, widget);
        child.put_child("layout", panel.layout);
        child.put_child("settings", panel.settings);
        root.add_child(PANEL, child);
    }
    std::ostringstream text;
    try {
        boost::property_tree::write_xml(text, tree);
    } catch (const std::exception& failure) {
        error = failure.what();
        return false;
    }

    // A new file beside the old one, complete on disk before it takes the old one's name.
    std::string temporary = path + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        error = "cannot write in " + FolderOf(path) + ": " + Reason(errno);
        return false;
    }
    const bool written = WriteAll(fd, text.str()) && ::fsync(fd) == 0;
    const int writeError = errno;
    if (::close(fd) != 0 || !written) {
        error = "cannot write " + temporary + ": " + Reason(written ? errno : writeError);
        ::unlink(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = "cannot replace " + path + ": " + Reason(errno);
        ::unlink(temporary.c_str());
        return false;
    }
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
