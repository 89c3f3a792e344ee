#include <cstring>

#include "engine/core/values/value.h"
#include "engine/ds/ds_map.h"
#include "engine/ds/ds_text.h"

// The map's text forms: the hex record, and the older text with colons that is still read.
namespace vornak {

namespace {

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

int HexValue(char c) {
    return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
}

bool EndsField(char c) {
    return c == '\0' || c == ':' || c == ',';
}

constexpr int kMaxRealDigits = 16;

} // namespace

bool DsLegacy_ParseHexReal(const char** position, double* out) {
    const char* p = *position;
    std::uint64_t bits = 0;
    int digits = 0;
    for (; !EndsField(*p); ++p, ++digits) {
        if (!IsHexDigit(*p) || digits == kMaxRealDigits) {
            return false;
        }
        bits = (bits << 4) | static_cast<std::uint64_t>(HexValue(*p));
    }
    *position = p;
    std::memcpy(out, &bits, sizeof bits);
    return digits > 0;
}

// A zero byte ends the text, as texts are zero-terminated in the engine.
bool DsLegacy_ParseHexText(const char** position, std::string* out) {
    const char* p = *position;
    out->clear();
    bool ended = false;
    for (; !EndsField(*p); p += 2) {
        if (!IsHexDigit(p[0]) || !IsHexDigit(p[1])) {
            return false;
        }
        const char byte = static_cast<char>(HexValue(p[0]) * 16 + HexValue(p[1]));
        ended = ended || byte == '\0';
        if (!ended) {
            out->push_back(byte);
        }
    }
    *position = p;
    return true;
}

std::unique_ptr<char[]> CDS_Map::WriteText() const {
    CStream stream;
    stream.WriteInt32(kDsMapHeader.current);
    stream.WriteInt32(Size());
    for (const Node* node = m_table->First(); node != nullptr; node = m_table->Next(node)) {
        WriteValue(stream, &node->data.key);
        WriteValue(stream, &node->data.value);
    }
    return Ds_FinishRecord(stream);
}

bool CDS_Map::ReadText(const char* text, bool, std::string* error) {
    if (text != nullptr && text[0] != '\0' && text[1] == ':') {
        return ReadLegacyText(text, error);
    }
    return ReadHexRecord(text, error);
}

bool CDS_Map::ReadHexRecord(const char* text, std::string* error) {
    DsRecordReader reader(text);
    std::int32_t count = 0;
    bool ok = reader.ReadHeader(kDsMapHeader, false, "map") && reader.ReadCount(&count, 2, "the map count");
    reader.SetForm(DsValueForm::Current); // both map headers hold current-form values
    // Differs from the script: read into a fresh map, so a text that fails leaves the map as it was.
    CDS_Map read(BucketCount());
    for (std::int32_t i = 0; ok && i < count; ++i) {
        Value key;
        Value value;
        ok = reader.ReadValue(key.raw()) && reader.ReadValue(value.raw());
        if (ok) {
            read.Add(key.raw(), value.raw());
        }
    }
    if (ok) {
        TakeEntries(read);
    }
    return Ds_FinishRead(ok, reader, "map", error);
}

namespace {

// One field of a legacy entry into `out`: a text when `isText`, else a number.
bool ReadLegacyField(const char** position, bool isText, Value* out) {
    if (isText) {
        std::string field;
        if (!DsLegacy_ParseHexText(position, &field)) {
            return false;
        }
        *out = Value(std::string_view(field));
        return true;
    }
    double real = 0.0;
    if (!DsLegacy_ParseHexReal(position, &real)) {
        return false;
    }
    *out = Value(real);
    return true;
}

} // namespace

bool CDS_Map::ReadLegacyText(const char* text, std::string* error) {
    DsRecordReader report(nullptr);
    CDS_Map read(BucketCount());
    const char* p = text;
    bool ok = true;
    while (ok && *p != '\0') {
        const char kinds = *p;
        Value key;
        Value value;
        ok = kinds >= '0' && kinds <= '9' && p[1] != '\0';
        if (ok) {
            p += 2;
            ok = ReadLegacyField(&p, ((kinds - '0') & 1) != 0, &key) && *p != '\0';
        }
        if (ok) {
            ++p;
            ok = ReadLegacyField(&p, ((kinds - '0') & 2) != 0, &value);
        }
        if (!ok) {
            report.Fail("legacy entry at character " + std::to_string(p - text) + " is malformed");
            break;
        }
        // The legacy form never checked for equal keys; entries stay in the order given.
        read.InsertNew(key.raw(), CDS_Map_KeyHash(key.raw()), value.raw());
        if (*p != '\0') {
            ++p;
        }
    }
    if (ok) {
        TakeEntries(read);
    }
    return Ds_FinishRead(ok, report, "map", error);
}

} // namespace vornak
