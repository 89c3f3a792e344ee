/*
 * Parses controller mapping lines, keeps them in a process-wide list and uses them to rearrange
 * raw device values into a fixed layout. A line becomes a record with one entry for each key in
 * kKeys, and the position in that table ties parsing, writing and applying together. Lines reach
 * the list singly or as a block of text, and a lookup by product GUID starts from the newest, so a
 * later line overrides an earlier one for the same device. Applying a record fills the mapped
 * controls first and then appends raw ones left over.
 */
#include "engine/input/gamepad_mapping.h"

#include <charconv>
#include <strings.h>

#include "engine/core/report/console.h"

namespace vornak {

namespace {

// The order is fixed: an index here is also the index into a record's entries, and
// GamepadMapping_Apply relies on the stick axes standing at 16 to 19 and "back" at 20.
constexpr const char* kKeys[kGamepadMappingEntryCount] = {
    "a",
    "b",
    "x",
    "y",
    "leftshoulder",
    "rightshoulder",
    "lefttrigger",
    "righttrigger",
    "guide",
    "start",
    "leftstick",
    "rightstick",
    "dpup",
    "dpdown",
    "dpleft",
    "dpright",
    "leftx",
    "lefty",
    "rightx",
    "righty",
    "back",
};

/// Mapped button n reads entry n, except the last, which reads "back".
constexpr size_t kBackEntry = 20;
constexpr size_t kFirstAxisEntry = 16;

// The lengths are compared first because the views need not end in a NUL, and a mere prefix must
// not match.
bool EqualNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

int32_t PlatformOf(std::string_view value) {
    if (EqualNoCase(value, "mac os x")) return kPlatformMac;
    if (EqualNoCase(value, "linux")) return kPlatformLinux;
    if (EqualNoCase(value, "android")) return kPlatformAndroid;
    // Any other platform text, not just "windows", counts as Windows.
    return kPlatformWindows;
}

// The names read back through PlatformOf to the same platform, so a written line keeps its
// platform when parsed again.
const char* PlatformName(int32_t platform) {
    switch (platform) {
    case kPlatformMac:
        return "Mac OS X";
    case kPlatformAndroid:
        return "android";
    case kPlatformLinux:
        return "linux";
    default:
        return "Windows";
    }
}

// The last two differ in weight: Unreadable drops one field of a line, OutOfRange refuses the
// whole line.
enum class ValueRead { Ok, Unreadable, OutOfRange };

/// Reads the decimal number at the front of `text` into `out` and drops it from `text`.
ValueRead TakeNumber(std::string_view& text, int32_t& out) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, out);
    // from_chars accepts a minus sign, so negatives are turned away here. An empty text already
    // fails the first test, which keeps front() from being called on it.
    if (error == std::errc::invalid_argument || stop == text.data() || text.front() == '-')
        return ValueRead::Unreadable;
    if (error == std::errc::result_out_of_range) return ValueRead::OutOfRange;
    text.remove_prefix(static_cast<size_t>(stop - text.data()));
    return ValueRead::Ok;
}

// Differs from the script: a button above 127, an axis above 7, a hat above 3, a hat mask outside
// 1-15 or trailing characters ("b1x") are refused rather than read past the device's controls.
ValueRead ParseValue(std::string_view text, GamepadMappingEntry& entry) {
    // A leading sign is accepted and ignored, so "+a2" reads the same as "a2".
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    // The shortest value is a kind letter and one digit.
    if (text.size() < 2) return ValueRead::Unreadable;
    const char kind = text.front();
    text.remove_prefix(1);
    // Filled on the side and copied only on success, so a bad value leaves the entry as an earlier
    // field may have set it.
    GamepadMappingEntry parsed;
    ValueRead read = TakeNumber(text, parsed.index);
    if (read != ValueRead::Ok) return read;
    switch (kind) {
    case 'a':
        // One trailing "~" is dropped, which makes "a1~" plain axis 1.
        if (text == "~") text.remove_prefix(1);
        parsed.kind = kMappingAxis;
        if (parsed.index > kMappingMaxAxis) return ValueRead::OutOfRange;
        break;
    case 'b':
        parsed.kind = kMappingButton;
        if (parsed.index > kMappingMaxButton) return ValueRead::OutOfRange;
        break;
    case 'h':
        // A hat is written as index, dot, mask: "h0.4" is hat 0 with mask 4. An index above 9
        // costs only this field, whereas one from 4 to 9 with a readable mask refuses the line
        // further down.
        if (parsed.index > 9 || text.empty() || text.front() != '.') return ValueRead::Unreadable;
        text.remove_prefix(1);
        if (text.empty()) return ValueRead::Unreadable;
        read = TakeNumber(text, parsed.mask);
        if (read != ValueRead::Ok) return read;
        parsed.kind = kMappingHat;
        if (parsed.index > kMappingMaxHat || parsed.mask < 1 || parsed.mask > 15)
            return ValueRead::OutOfRange;
        break;
    default:
        return ValueRead::Unreadable;
    }
    if (!text.empty()) return ValueRead::Unreadable;
    entry = parsed;
    return ValueRead::Ok;
}

// Unknown keys give -1, and GamepadMapping_Parse skips them without a message.
int32_t KeyIndex(std::string_view key) {
    for (size_t i = 0; i < kGamepadMappingEntryCount; ++i)
        if (EqualNoCase(key, kKeys[i])) return static_cast<int32_t>(i);
    return -1;
}

// Differs from the script: an entry naming a control the device lacks reads 0, not past the end.
float RawAt(const std::vector<float>& values, int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < values.size() ? values[static_cast<size_t>(index)]
                                                                    : 0.0f;
}

// One shared bit is enough, so a hat value of 3 hits an entry with mask 1 and also one with mask
// 2, and a diagonal can press two directions.
float HatHit(const std::vector<int32_t>& hats, const GamepadMappingEntry& entry) {
    const bool inRange = entry.index >= 0 && static_cast<size_t>(entry.index) < hats.size();
    return inRange && (hats[static_cast<size_t>(entry.index)] & entry.mask) != 0 ? 1.0f : 0.0f;
}

void MarkUsed(std::vector<bool>& used, int32_t index) {
    if (index >= 0 && static_cast<size_t>(index) < used.size()) used[static_cast<size_t>(index)] = true;
}

/// Raw values that no entry took, in raw order, after the mapped ones.
void AppendUnused(const std::vector<float>& raw, const std::vector<bool>& used, std::vector<float>& out) {
    // The used flags must be as long as the raw array, as they are indexed without a check.
    for (size_t i = 0; i < raw.size(); ++i)
        if (!used[i]) out.push_back(raw[i]);
}

/// Newest record last.
std::vector<std::unique_ptr<CGamepadMapping>>& List() {
    // Holding the records through unique_ptr keeps their addresses fixed while the vector grows,
    // so pointers given out earlier stay valid until the list is cleared.
    static std::vector<std::unique_ptr<CGamepadMapping>> list;
    return list;
}

} // namespace

// Returns null when the line has fewer than two commas or names a control out of range. For
// example "g,Pad,a:b0,leftx:a0," gives GUID "g", name "Pad", entry 0 as button 0 and entry 16 as
// axis 0. The text is copied, so the line may go away afterwards. The GUID's length and digits are
// not checked.
std::unique_ptr<CGamepadMapping> GamepadMapping_Parse(std::string_view line) {
    const size_t firstComma = line.find(',');
    if (firstComma == std::string_view::npos) return nullptr;
    const size_t secondComma = line.find(',', firstComma + 1);
    if (secondComma == std::string_view::npos) return nullptr;
    auto mapping = std::make_unique<CGamepadMapping>();
    mapping->guid = std::string(line.substr(0, firstComma));
    mapping->name = std::string(line.substr(firstComma + 1, secondComma - firstComma - 1));

    std::string_view rest = line.substr(secondComma + 1);
    while (true) {
        const size_t end = rest.find(',');
        // On the last field end is npos, and substr then takes everything that remains.
        const std::string_view field = rest.substr(0, end);
        const size_t colon = field.find(':');
        if (colon == std::string_view::npos) break; // a field without ':' (or a trailing comma) ends the line
        const std::string_view key = field.substr(0, colon);
        const std::string_view value = field.substr(colon + 1);
        if (EqualNoCase(key, "platform")) {
            mapping->platform = PlatformOf(value);
        } else if (const int32_t entry = KeyIndex(key); entry >= 0 && !value.empty()) {
            // Written straight into the record, so when a key appears twice the later readable
            // value wins.
            switch (ParseValue(value, mapping->entries[static_cast<size_t>(entry)])) {
            case ValueRead::Ok:
                break;
            case ValueRead::Unreadable:
                ReleaseConsole().Output("Unable to parse gamepad mapping value - %.*s",
                                        static_cast<int>(value.size()), value.data());
                break;
            case ValueRead::OutOfRange:
                return nullptr; // a raw index no device has: the line is refused
            }
        }
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return mapping;
}

// Writes the entries in table order, whatever order the line had them in, and leaves out empty
// ones. The comma after the last field is harmless to GamepadMapping_Parse, which stops at the
// empty field behind it.
std::string GamepadMapping_ToText(const CGamepadMapping& mapping) {
    std::string text =
        mapping.guid + "," + mapping.name + ",platform:" + PlatformName(mapping.platform) + ",";
    for (size_t i = 0; i < kGamepadMappingEntryCount; ++i) {
        const GamepadMappingEntry& entry = mapping.entries[i];
        if (entry.kind == kMappingNone) continue;
        text += kKeys[i];
        text += ':';
        text += entry.kind == kMappingAxis ? 'a' : entry.kind == kMappingButton ? 'b' : 'h';
        text += std::to_string(entry.index);
        // Only a hat carries a mask after its index, as in "h0.4".
        if (entry.kind != kMappingAxis && entry.kind != kMappingButton) {
            text += '.';
            text += std::to_string(entry.mask);
        }
        text += ',';
    }
    return text;
}

std::string GamepadMapping_GuidText(const std::array<uint8_t, 16>& guid) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(32);
    for (const uint8_t byte : guid) {
        // High half first and bytes in array order, so 0x5E becomes "5e" and the text has 32
        // digits.
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    return text;
}

// The output vectors must not be the raw ones, because they are reset before the raw values are
// read. Controls without an entry stay 0.
void GamepadMapping_Apply(const CGamepadMapping& mapping, const std::vector<float>& rawButtons,
                          const std::vector<float>& rawAxes, const std::vector<int32_t>& rawHats,
                          std::vector<float>& buttons, std::vector<float>& axes) {
    std::vector<bool> buttonUsed(rawButtons.size()), axisUsed(rawAxes.size());
    buttons.assign(kMappedButtonCount, 0.0f);
    axes.assign(kMappedAxisCount, 0.0f);
    for (size_t mapped = 0; mapped < kMappedButtonCount; ++mapped) {
        // The first 16 mapped buttons use the entry of the same number; entries 16 to 19 are the
        // stick axes, so the next button has to jump to "back" at 20.
        const GamepadMappingEntry& entry = mapping.entries[mapped < 16 ? mapped : kBackEntry];
        switch (entry.kind) {
        case kMappingAxis:
            // Moves an axis range of -1 to 1 onto 0 to 1: -1 gives 0, 0.5 gives 0.75. The axis is
            // not marked as used, so it can still show up among the appended axes.
            buttons[mapped] = (RawAt(rawAxes, entry.index) + 1.0f) * 0.5f;
            break;
        case kMappingButton:
            buttons[mapped] = RawAt(rawButtons, entry.index);
            MarkUsed(buttonUsed, entry.index);
            break;
        case kMappingHat:
            buttons[mapped] = HatHit(rawHats, entry);
            break;
        default:
            break;
        }
    }
    for (size_t mapped = 0; mapped < kMappedAxisCount; ++mapped) {
        const GamepadMappingEntry& entry = mapping.entries[kFirstAxisEntry + mapped];
        switch (entry.kind) {
        case kMappingAxis:
            axes[mapped] = RawAt(rawAxes, entry.index);
            // Only an axis feeding an axis is marked here, just as only a button feeding a button
            // is marked above. A raw button that serves merely as an axis is therefore appended to
            // the buttons as well.
            MarkUsed(axisUsed, entry.index);
            break;
        case kMappingButton:
            axes[mapped] = RawAt(rawButtons, entry.index);
            break;
        case kMappingHat:
            axes[mapped] = HatHit(rawHats, entry);
            break;
        default:
            break;
        }
    }
    // Has to follow both loops, since the mapped controls own the low indices. The first unused
    // raw button lands at index kMappedButtonCount.
    AppendUnused(rawButtons, buttonUsed, buttons);
    AppendUnused(rawAxes, axisUsed, axes);
}

// Takes ownership of a record that must not be null and returns a pointer that the list keeps
// valid. Duplicates are not merged; the newest simply hides the others in GamepadMapping_Find.
const CGamepadMapping* GamepadMapping_AddToList(std::unique_ptr<CGamepadMapping> mapping) {
    mapping->inList = true;
    List().push_back(std::move(mapping));
    return List().back().get();
}

// Splits a text that need not end in a NUL into lines and returns how many were added. A refused
// line is reported and the rest still load.
int32_t GamepadMapping_ParseBlock(const char* bytes, size_t length) {
    const std::string_view text(bytes, length);
    int32_t added = 0;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        const std::string_view line = text.substr(start, end - start);
        // Skips a whole run of line breaks, so "\r\n" and blank lines count as one separator. It
        // is done before the continue below, which would otherwise loop on the same line forever.
        start = std::min(text.find_first_not_of("\r\n", end), text.size());
        if (line.empty() || line.front() == '#') continue;
        if (auto mapping = GamepadMapping_Parse(line)) {
            GamepadMapping_AddToList(std::move(mapping));
            ++added;
        } else {
            DebugConsole().Output("Unable to parse mapping string - %.*s\n", static_cast<int>(line.size()),
                                  line.data());
        }
    }
    return added;
}

const CGamepadMapping* GamepadMapping_Find(const std::array<uint8_t, 16>& productGuid) {
    const std::string wanted = GamepadMapping_GuidText(productGuid);
    const auto& list = List();
    // Runs backwards so that the newest match wins. Records for other platforms are kept in the
    // list but never returned.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)->platform == kPlatformWindows && EqualNoCase((*it)->guid, wanted)) return it->get();
    return nullptr;
}

std::string GamepadMapping_ListText() {
    std::string text;
    const auto& list = List();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        text += GamepadMapping_ToText(**it) + "\n";
    return text;
}

// Frees every record, so a pad that still borrows one from the list must be given another mapping,
// or none, beforehand.
void GamepadMapping_ClearList() {
    List().clear();
}

} // namespace vornak
