#include "engine/io/files/save_area.h"

#include "engine/core/report/console.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace vornak {
namespace {

std::string WithTrailingSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

bool IsBelow(std::string_view path, std::string_view folder) {
    return !folder.empty() && path.size() > folder.size() && path.substr(0, folder.size()) == folder;
}

/// Appends the parts of `path` to `kept`, dropping "." and empty parts and letting ".." remove
/// the part before it. False when a ".." would remove one of the first `floor` parts.
bool AppendParts(std::vector<std::string_view>& kept, std::string_view path, size_t floor) {
    size_t start = 0;
    while (start < path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (kept.size() <= floor) {
                if (floor > 0) return false;
                continue; // ".." at the root of an absolute path stays there
            }
            kept.pop_back();
            continue;
        }
        kept.push_back(part);
    }
    return true;
}

/// The lexical full path of `name`, relative names taken against `base`. Differs from the
/// script: backslashes count as separators, as in names written on other systems, and a
/// relative name whose ".." parts climb above `base` yields nothing: such names come from save
/// and level files and must not leave their root, even to come back into it.
std::optional<std::string> FullPathOf(std::string_view name, std::string_view base) {
    std::string text(name);
    for (char& c : text) {
        if (c == '\\') c = '/';
    }
    std::vector<std::string_view> kept;
    if (text.empty() || text[0] != '/') {
        AppendParts(kept, base, 0);
        size_t floor = kept.size();
        // A base of "/" has no part to protect; ".." then behaves as at any root.
        if (!AppendParts(kept, text, floor)) return std::nullopt;
    } else {
        AppendParts(kept, text, 0);
    }
    std::string full;
    for (std::string_view part : kept) {
        full += '/';
        full += part;
    }
    return full.empty() ? std::string("/") : full;
}

/// True when `path`, with the symbolic links of its existing part followed, still lies in `root`.
/// Differs from the script: a link leading out of the root refuses the name.
bool StaysInsideAfterLinks(const std::string& path, const std::string& root) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path realRoot = fs::weakly_canonical(fs::path(root).parent_path(), error);
    if (error) return false;
    fs::path realPath = fs::weakly_canonical(path, error);
    if (error) return false;
    std::string rootText = WithTrailingSlash(realRoot.string());
    return IsBelow(realPath.string(), rootText);
}

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return home;
    struct passwd* entry = getpwuid(getuid());
    return entry && entry->pw_dir ? entry->pw_dir : "/";
}

} // namespace

void SaveArea::Configure(const SaveAreaRoots& roots) {
    m_roots.saveRoot = WithTrailingSlash(roots.saveRoot);
    m_roots.gameFolder = WithTrailingSlash(roots.gameFolder);
    m_roots.workingDirectory = WithTrailingSlash(roots.workingDirectory);
    m_roots.currentDirectory = WithTrailingSlash(roots.currentDirectory);
    m_unrestricted = false;
    std::lock_guard lock(m_allowedMutex);
    m_saveAllowed.clear();
    m_bundleAllowed.clear();
}

void SaveArea::AddSaveAllowedPath(std::string path, bool prefix) {
    std::lock_guard lock(m_allowedMutex);
    m_saveAllowed.push_back({std::move(path), prefix});
}

void SaveArea::AddBundleAllowedPath(std::string path, bool prefix) {
    std::lock_guard lock(m_allowedMutex);
    m_bundleAllowed.push_back({std::move(path), prefix});
}

bool SaveArea::AddBundleAllowedFolder(std::string folder) {
    std::lock_guard lock(m_allowedMutex);
    for (const AllowedPath& entry : m_bundleAllowed) {
        if (entry.prefix && folder.starts_with(entry.path)) return false;
    }
    m_bundleAllowed.push_back({std::move(folder), true});
    return true;
}

bool SaveArea::IsAllowed(const std::vector<AllowedPath>& list, const std::string& path) const {
    std::lock_guard lock(m_allowedMutex);
    for (const AllowedPath& entry : list) {
        if (entry.prefix ? path.starts_with(entry.path) : path == entry.path) return true;
    }
    return false;
}

SaveArea::Resolution SaveArea::Resolve(std::string_view name, const std::string& root,
                                       const std::vector<AllowedPath>& allowed, size_t capacity) const {
    std::optional<std::string> full = FullPathOf(name, m_roots.currentDirectory);
    if (!full) return {Resolution::Refused, std::string(name), {}};
    // Differs from the script: the root is checked before the current directory, so a path
    // already in the root stays as it is even when the root lies below the current directory (a
    // game started from the home folder would nest the save folder in itself).
    std::string result;
    if (IsBelow(*full, root)) {
        result = *full;
    } else if (IsBelow(*full, m_roots.currentDirectory)) {
        result = root + full->substr(m_roots.currentDirectory.size());
    } else if (IsBelow(*full, m_roots.workingDirectory)) {
        result = root + full->substr(m_roots.workingDirectory.size());
    } else if ((m_unrestricted || IsAllowed(allowed, *full)) && full->size() < capacity) {
        return {Resolution::Outside, *full, *full};
    } else {
        return {Resolution::Refused, *full, {}};
    }
    if (result.size() >= capacity || !StaysInsideAfterLinks(result, root))
        return {Resolution::Refused, *full, {}};
    return {Resolution::Inside, *full, result};
}

std::string SaveArea::MakeSavePath(std::string_view name, size_t capacity) const {
    Resolution resolution = Resolve(name, m_roots.saveRoot, m_saveAllowed, capacity);
    if (resolution.outcome == Resolution::Refused) {
        DebugConsole().Output("Error! not allowing file operation with filename '%s'.\n",
                              resolution.full.c_str());
    } else if (resolution.outcome == Resolution::Inside && IsAllowed(m_saveAllowed, resolution.full)) {
        DebugConsole().Output("Warning! Save location - redirected to: '%s'\n", resolution.path.c_str());
    }
    return resolution.path;
}

std::string SaveArea::MakeBundlePath(std::string_view name, size_t capacity) const {
    return Resolve(name, m_roots.gameFolder, m_bundleAllowed, capacity).path;
}

SaveArea& SaveArea_Global() {
    static SaveArea area;
    return area;
}

std::string SaveArea_DefaultSaveRoot(std::string_view projectName) {
    std::string project;
    for (char c : projectName) {
        if (c != '/' && c != '\\' && c != '\0') project += c;
    }
    for (size_t at; (at = project.find("..")) != std::string::npos;)
        project.erase(at, 2);
    if (project.empty()) project = "vornak";

    const char* dataHome = std::getenv("XDG_DATA_HOME");
    std::string base = dataHome && dataHome[0] == '/' ? dataHome : HomeFolder() + "/.local/share";
    return WithTrailingSlash(base) + project + "/";
}

} // namespace vornak
