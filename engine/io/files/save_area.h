#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace vornak {

/// The folders that file names resolve against. Every folder text ends with '/'.
struct SaveAreaRoots {
    std::string saveRoot;         ///< per-user folder that game code writes into
    std::string gameFolder;       ///< folder of the game-data file: files shipped with the game
    std::string workingDirectory; ///< the `working_directory` text, as a rule the game folder
    std::string currentDirectory; ///< the process's current directory at start-up
};

/// The fence around the files game code may touch, and the two rules that turn a name from game
/// code into a path: the save rule (writes and files the game creates land below the save root)
/// and the bundle rule (files shipped with the game are read from the game folder). A refused
/// name resolves to the empty text, on which every later open fails.
///
/// Configure runs on the game thread before any file is touched; the rules may then run on any
/// thread. The allowed-path lists are guarded, since dialogs and async options add to them.
class SaveArea {
  public:
    /// Replaces the roots (separators added where missing) and forgets the allowed paths and the
    /// unrestricted switch. Called once at start-up, and by tests for a temporary save root.
    void Configure(const SaveAreaRoots& roots);
    const SaveAreaRoots& Roots() const { return m_roots; }

    /// The game options' switch that accepts any full path in both rules.
    void SetUnrestrictedAccess(bool on) { m_unrestricted = on; }

    /// Paths outside the fence that the user or a script chose: exact entries match one path,
    /// prefix entries every path below them. Entries are never removed while the game runs.
    void AddSaveAllowedPath(std::string path, bool prefix);
    void AddBundleAllowedPath(std::string path, bool prefix);
    /// Adds `folder` as a prefix entry of the read list unless a prefix entry already covers it;
    /// true when it was added.
    bool AddBundleAllowedFolder(std::string folder);

    /// The save-area path of `name`, or "" when refused (logged as an error line) or when the
    /// path with its terminator would not fit in `capacity` bytes. Differs from the script: an
    /// over-long path is refused, not cut.
    std::string MakeSavePath(std::string_view name, size_t capacity) const;
    /// The game-folder path of `name`, or "" when refused (silently).
    std::string MakeBundlePath(std::string_view name, size_t capacity) const;

  private:
    struct AllowedPath {
        std::string path;
        bool prefix;
    };
    struct Resolution {
        enum Outcome { Inside, Outside, Refused } outcome;
        std::string full; ///< the name's full path (or the name itself when it climbs out)
        std::string path; ///< the resolved path, "" when refused
    };
    /// Both rules: names below the current directory, the working directory or `root` land in
    /// `root`; other full paths pass only when unrestricted or listed in `allowed`.
    Resolution Resolve(std::string_view name, const std::string& root,
                       const std::vector<AllowedPath>& allowed, size_t capacity) const;
    bool IsAllowed(const std::vector<AllowedPath>& list, const std::string& path) const;

    SaveAreaRoots m_roots;
    mutable std::mutex m_allowedMutex;
    bool m_unrestricted = false;
    std::vector<AllowedPath> m_saveAllowed;
    std::vector<AllowedPath> m_bundleAllowed;
};

/// The process-wide save area that the file, buffer and ini code resolve names with.
SaveArea& SaveArea_Global();

/// $XDG_DATA_HOME/<project>/ (default ~/.local/share/<project>/), with path separators and ".."
/// removed from the project name of the game-data header.
std::string SaveArea_DefaultSaveRoot(std::string_view projectName);

} // namespace vornak
