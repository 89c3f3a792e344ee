/*
 * Opens web and mail addresses for scripts through xdg-open, and resolves names without a scheme
 * to files of the game's folder. The built-ins check their arguments and pass the url to Url_Open,
 * which sends it to OpenLocalFile, refuses a file address, or hands it to Platform_OpenURL for the
 * scheme check. Both accepted routes end in Launch. A result of 1 comes from LaunchFailed, but 0
 * does not prove that anything opened, since some refusals raise an error and still return 0.
 */
#include "engine/net/platform/url_open.h"

#include <algorithm>
#include <cctype>

#include "engine/core/builtins/builtin.h"
#include "engine/core/report/console.h"
#include "engine/core/report/error_report.h"
#include "engine/io/files/load_save.h"
#include "platform/process/process.h"

namespace vornak {
namespace {

constexpr size_t kAddressCapacity = 1024;

std::string LowerScheme(const std::string& address) {
    const size_t colon = address.find(':');
    std::string scheme = address.substr(0, colon == std::string::npos ? 0 : colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme;
}

bool StartsWithFileScheme(const std::string& url) {
    constexpr std::string_view kFile = "file:/";
    if (url.size() < kFile.size()) return false;
    for (size_t i = 0; i < kFile.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(url[i])) != kFile[i]) return false;
    }
    return true;
}

// The line must contain one "%s", which receives the detail.
int32_t LaunchFailed(const char* line, const std::string& detail) {
    DebugConsole().Output(line, detail.c_str());
    Error_ShowFatal("Could not launch openUrl", false);
    return 1;
}

/// Hands the normalised address to the default handler.
int32_t Launch(const std::string& address) {
    const std::string normalised = Url_NormaliseSlashes(address);
    const PlatformResult<int> started = Process_Launcher().Launch({{"xdg-open", normalised}, ""}, false, {});
    if (!started) return LaunchFailed("OpenURL: xdg-open failed: %s\n", started.Message());
    return 0;
}

/// A name without a scheme: a file of the game's folder, opened by its file address.
int32_t OpenLocalFile(const std::string& name) {
    // The game's folder is asked first, so a name found there and in the save area opens the
    // bundled file. It goes straight to Launch because Platform_OpenURL does not accept the "file"
    // scheme. An empty path falls through to the checks below.
    if (LoadSave_BundleFileExists(name)) {
        const std::string path = LoadSave_MakeBundlePath(name, kAddressCapacity);
        // "file:" and the absolute path: "file:/" and the path from the root, a local file.
        if (!path.empty()) return Launch("file:" + path);
    }
    if (LoadSave_SaveFileExists(name)) {
        return LaunchFailed("OpenURL: refused a file of the save area: %s\n", name);
    }
    Error_ShowFatal(
        "Protocol missing from URL. Should start with http, https, mailto etc or reference a saved "
        "or included file.",
        true);
    return 0;
}

/// url_open's checks, shared by the three forms (each passes its url first).
VORNAK_BUILTIN(UrlOpen) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(0);
    if (argc != 1) {
        Error_ShowFatal("Illegal argument count", true);
        return;
    }
    if (args.Kind(0) != KIND_STRING) {
        Error_ShowFatal("Illegal argument type", true);
        return;
    }
    // A null text becomes an empty url, which has no colon and so takes the local-file route.
    const char* url = RValue_GetCString(&args.Value(0));
    result = RValue_MakeReal(Url_Open(url != nullptr ? url : ""));
}

/// url_open_ext and url_open_full: the target and options are ignored.
VORNAK_BUILTIN(UrlOpenIgnoringTheRest) {
    // The count is cut to 1 so that the extra arguments pass UrlOpen's argc test. Zero stays zero,
    // so a call without arguments still raises the count error.
    UrlOpen(result, self, other, argc > 0 ? 1 : 0, argv);
}

VORNAK_BUILTIN(UrlGetDomain) {
    Builtin_SetText(result, "localhost");
}

constexpr BuiltinEntry kUrlBuiltins[] = {
    {"Wuzo_OpenURL", UrlOpen, 1},
    {"url_open", UrlOpen, 1},
    {"Wuzo_OpenURL_ext", UrlOpenIgnoringTheRest, 2},
    {"url_open_ext", UrlOpenIgnoringTheRest, 2},
    {"Wuzo_OpenURL_full", UrlOpenIgnoringTheRest, 3},
    {"url_open_full", UrlOpenIgnoringTheRest, 3},
    {"url_get_domain", UrlGetDomain, 0},
};

} // namespace

std::string Url_NormaliseSlashes(const std::string& address) {
    std::string out;
    out.reserve(address.size());
    for (char c : address) {
        const char slashed = c == '\\' ? '/' : c;
        // A slash after a slash is dropped, except the second one right after a ':'.
        const bool afterScheme = out.size() >= 2 && out[out.size() - 2] == ':';
        if (slashed == '/' && !out.empty() && out.back() == '/' && !afterScheme) continue;
        out.push_back(slashed);
    }
    return out;
}

int32_t Platform_OpenURL(const std::string& address) {
    const std::string scheme = LowerScheme(address);
    // The comparison is against lower-case names, which LowerScheme guarantees. Any other scheme
    // is logged, raises the launch error and returns 1.
    if (scheme != "http" && scheme != "https" && scheme != "mailto") {
        return LaunchFailed("OpenURL: refused the scheme \"%s\"\n", scheme);
    }
    return Launch(address);
}

int32_t Url_Open(const std::string& url) {
    const size_t colon = url.find(':');
    // A colon at index 1 follows a single letter, as in "C:/a.txt", and is treated as part of a
    // file name and not as the end of a scheme.
    if (colon == std::string::npos || colon == 1) return OpenLocalFile(url);
    if (StartsWithFileScheme(url)) {
        Error_ShowFatal("file URI protocol not support.", true);
        return 0;
    }
    return Platform_OpenURL(url);
}

void Builtins_RegisterUrls() {
    Builtins_AddAll(kUrlBuiltins);
}

} // namespace vornak
