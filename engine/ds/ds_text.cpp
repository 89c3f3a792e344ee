/*
 * Turns script values into hex text records and back. For writing, values are appended to a
 * CStream, which Ds_FinishRecord encodes. For reading, a DsRecordReader decodes the text once and
 * its calls consume the fields in the order they were written; ReadHeader comes first because it
 * also fixes the form of the values. Arrays recurse through the value functions with a depth that
 * both directions limit. The first failure stays in the reader and travels up as false until
 * Ds_FinishRead reports it.
 */
#include "engine/ds/ds_text.h"

#include <cstring>

#include "engine/core/report/console.h"
#include "engine/core/values/value_alloc.h"

namespace vornak {

namespace {

// The least a value takes in a record: its kind word, with no payload.
constexpr std::int64_t kKindBytes = 4;

// The kinds a writer can produce: the ones it writes a payload for, and the others it writes
// as a bare kind (read back as undefined).
bool IsKnownKind(std::uint32_t kind) {
    return kind <= KIND_ITERATOR || kind == KIND_UNSET;
}

void WriteArray(CStream& stream, const RValue* value, int depth);

void WriteValueAtDepth(CStream& stream, const RValue* value, int depth) {
    // Without the mask a marked kind would reach the text, and the reader rejects it. A nested
    // container's handle is therefore written as a plain value, and what is read back no longer
    // owns that container.
    const std::uint32_t kind = value->kind & kKindMask;
    stream.WriteInt32(static_cast<std::int32_t>(kind));
    switch (kind) {
    case KIND_NUMBER:
    case KIND_BOOL:
        stream.WriteDouble(value->real);
        break;
    case KIND_STRING:
        stream.WriteString(value->str != nullptr ? value->str->text : nullptr);
        break;
    case KIND_ARRAY:
        WriteArray(stream, value, depth);
        break;
    case KIND_PTR:
        stream.WriteInt64(value->v64);
        break;
    case KIND_UNDEFINED:
        break;
    case KIND_INT32:
        stream.WriteInt32(value->v32);
        break;
    case KIND_INT64:
        stream.WriteInt64(value->v64);
        break;
    default:
        // The kind word is already in the stream, so the record stays readable: the reader finds a
        // known kind, takes no payload and leaves the value undefined. The message shows the kind
        // with its marks.
        DummyOutput().Output("Attempting to WriteValue for unsupported type %d\n",
                             static_cast<int>(value->kind));
        break;
    }
}

void WriteArray(CStream& stream, const RValue* value, int depth) {
    const SharedArray* array = value->arr;
    // The outermost array has depth 0, so depth 127 still writes its rows and depth 128 writes a
    // row count of 0. The reader accepts depth 128 and rejects 129, so whatever is written here
    // can be read back.
    if (array == nullptr || depth >= kDsMaxArrayDepth) {
        stream.WriteInt32(0);
        return;
    }
    stream.WriteInt32(array->rowCount);
    for (std::int32_t r = 0; r < array->rowCount; ++r) {
        const ArrayRow& row = array->rows[r];
        // Rows may differ in length, so each carries its own count ahead of its values.
        stream.WriteInt32(row.length);
        for (std::int32_t i = 0; i < row.length; ++i) {
            WriteValueAtDepth(stream, &row.items[i], depth + 1);
        }
    }
}

} // namespace

void WriteValue(CStream& stream, const RValue* value) {
    WriteValueAtDepth(stream, value, 0);
}

void WriteValues(CStream& stream, const RValue* first, std::int32_t count) {
    for (std::int32_t i = 0; i < count; ++i) {
        WriteValueAtDepth(stream, &first[i], 0);
    }
}

// A stack holding one number gives 4 bytes of header, 4 of count, 4 of kind and 8 of payload: 20
// bytes, or 40 hex characters.
std::unique_ptr<char[]> Ds_WriteCountedRecord(std::int32_t header, const RValue* first, std::int32_t count) {
    CStream stream;
    stream.WriteInt32(header);
    stream.WriteInt32(count);
    WriteValues(stream, first, count);
    return Ds_FinishRecord(stream);
}

std::unique_ptr<char[]> Ds_FinishRecord(CStream& stream) {
    std::unique_ptr<char[]> text = stream.ToHex();
    // The text has to be made before this, since the record's bytes go with the buffer; the
    // caller's stream is spent afterwards.
    stream.FreeBuffer();
    return text;
}

DsRecordReader::DsRecordReader(const char* text) {
    m_stream.LoadHex(text);
}

// Keeps the first message, which is nearest the cause, and returns false so that callers can
// return the call itself. An empty message would leave Failed() false.
bool DsRecordReader::Fail(const std::string& message) {
    if (m_error.empty()) {
        m_error = message;
    }
    return false;
}

bool DsRecordReader::Need(std::int64_t bytes, const char* field) {
    if (m_stream.BytesLeft() >= bytes) {
        return true;
    }
    return Fail(std::string("the text ends before ") + field);
}

bool DsRecordReader::ReadHeader(DsTextHeader header, bool legacy, const char* kindName) {
    std::int32_t found = 0;
    if (!ReadInt32(&found, "the header")) {
        return false;
    }
    if (found != header.firstVersion && found != header.current) {
        return Fail("header " + std::to_string(found) + " is not a " + kindName + "'s");
    }
    // The legacy flag wins over the header. Without it, a list record with header 301 is read as
    // FirstVersion and one with 302 as Current.
    m_form = legacy                         ? DsValueForm::Legacy
             : found == header.firstVersion ? DsValueForm::FirstVersion
                                            : DsValueForm::Current;
    return true;
}

bool DsRecordReader::ReadInt32(std::int32_t* out, const char* field) {
    if (!Need(4, field)) {
        return false;
    }
    *out = m_stream.ReadInt32();
    return true;
}

bool DsRecordReader::ReadCount(std::int32_t* out, std::int64_t valuesPerItem, const char* field) {
    if (!ReadInt32(out, field)) {
        return false;
    }
    if (*out < 0) {
        return Fail(std::string(field) + " is negative (" + std::to_string(*out) + ")");
    }
    // The product is 64-bit, so a count of 1073741824 needs 4294967296 bytes here instead of
    // wrapping to 0. Passing this test keeps the allocations that follow in proportion to the
    // text. It also fits array rows, which take at least a 4-byte length each.
    if (*out * valuesPerItem * kKindBytes > m_stream.BytesLeft()) {
        return Fail(std::string(field) + " " + std::to_string(*out) + " is more than the text holds");
    }
    return true;
}

bool DsRecordReader::ReadValue(RValue* target) {
    return ReadValueInForm(target, m_form, 0);
}

bool DsRecordReader::ReadValues(RValue* first, std::int32_t count) {
    // Stops at the first failure; values already read stay in their slots for the owner of the
    // slots to release.
    for (std::int32_t i = 0; i < count; ++i) {
        if (!ReadValue(&first[i])) {
            return false;
        }
    }
    return true;
}

bool DsRecordReader::ReadText(RValue* target) {
    std::int32_t length = 0;
    if (!ReadInt32(&length, "a text length")) {
        return false;
    }
    // Need would let a negative length through, because the bytes left are never fewer than a
    // negative number.
    if (length < 0) {
        return Fail("a text length is negative (" + std::to_string(length) + ")");
    }
    if (!Need(length, "a text's bytes")) {
        return false;
    }
    // Texts are zero-terminated in the engine: a zero byte inside ends the text.
    const char* bytes = reinterpret_cast<const char*>(m_stream.Data() + (m_stream.Length()));
    const std::int32_t kept = static_cast<std::int32_t>(strnlen(bytes, static_cast<std::size_t>(length)));
    target->str = SharedString_CreateFromBytes(bytes, kept);
    target->flags = 0;
    target->kind = KIND_STRING;
    // Moves on by the stored length, not by kept: a length of 5 advances 5 bytes even when kept is
    // 2, so the next field is read from its own start.
    m_stream.Seek(length, 1);
    return true;
}

bool DsRecordReader::ReadArray(RValue* target, DsValueForm form, int depth) {
    // Differs from the script: nesting past the limit rejects the text rather than exhausting the stack.
    if (depth > kDsMaxArrayDepth) {
        return Fail("arrays are nested deeper than " + std::to_string(kDsMaxArrayDepth));
    }
    std::int32_t rowCount = 0;
    if (!ReadCount(&rowCount, 1, "an array row count")) {
        return false;
    }
    // The target takes the array before any row is read. When a later read fails, ReadValueInForm
    // clears the target and the partly filled array goes with it.
    SharedArray* array = SharedArray_Create(target);
    target->arr = array;
    target->flags = 0;
    target->kind = KIND_ARRAY;
    if (rowCount == 0) {
        return true;
    }
    array->rows =
        static_cast<ArrayRow*>(VALUE_ALLOC(sizeof(ArrayRow) * static_cast<std::size_t>(rowCount), true));
    array->rowCount = rowCount;
    for (std::int32_t r = 0; r < rowCount; ++r) {
        ArrayRow& row = array->rows[r];
        std::int32_t length = 0;
        if (!ReadCount(&length, 1, "an array row length")) {
            return false;
        }
        row.items =
            static_cast<RValue*>(VALUE_ALLOC(sizeof(RValue) * static_cast<std::size_t>(length), true));
        row.length = length;
        for (std::int32_t i = 0; i < length; ++i) {
            if (!ReadValueInForm(&row.items[i], form, depth + 1)) {
                return false;
            }
        }
    }
    return true;
}

bool DsRecordReader::ReadValueInForm(RValue* target, DsValueForm form, int depth) {
    RValue_SetReset(target);
    std::int32_t word = 0;
    if (!ReadInt32(&word, "a value's kind")) {
        return false;
    }
    const auto kind = static_cast<std::uint32_t>(word);
    // Differs from the script: a kind with marks or an unknown number rejects the text; writers
    // clear the top byte, so it is no value of ours.
    // The legacy form makes a string whatever the kind says, so any kind is harmless there.
    if (form != DsValueForm::Legacy && !IsKnownKind(kind)) {
        return Fail("a value has the unknown kind " + std::to_string(word));
    }
    bool ok = true;
    if (form == DsValueForm::Legacy) {
        // Whatever the kind, the legacy form holds a number and a text, and only the text counts.
        ok = Need(8, "a value's number");
        if (ok) {
            m_stream.ReadDouble();
            ok = ReadText(target);
        }
    } else if (kind == KIND_STRING) {
        ok = ReadText(target);
    } else if (kind == KIND_ARRAY) {
        ok = ReadArray(target, form, depth);
    } else if (kind == KIND_NUMBER || (form == DsValueForm::Current && kind == KIND_BOOL)) {
        ok = Need(8, "a value's number");
        target->kind = kind;
        target->real = ok ? m_stream.ReadDouble() : 0.0;
    } else if (form == DsValueForm::FirstVersion) {
        // This case stands ahead of the pointer and integer ones on purpose: a first-version int32
        // is just its 4-byte kind, and reading a payload would swallow the next value's kind word.
        target->kind = kind; // the first version wrote no payload for the other kinds
    } else if (kind == KIND_PTR || kind == KIND_INT64) {
        ok = Need(8, "a value's 64-bit payload");
        target->kind = kind;
        target->v64 = ok ? m_stream.ReadInt64() : 0;
    } else if (kind == KIND_INT32) {
        ok = Need(4, "a value's 32-bit payload");
        target->kind = kind;
        target->v32 = ok ? m_stream.ReadInt32() : 0;
    } else if (kind != KIND_UNDEFINED) {
        // Not a failure: nothing more is consumed, the target stays undefined and reading goes on
        // with the next value.
        DummyOutput().Output("Attempting to ReadValue for unsupported type %d\n", word);
    }
    // By now the target may have a kind, or an array with some rows read, so it is cleared to keep
    // the promise that a failed read holds nothing.
    if (!ok) {
        RValue_Clear(target);
    }
    return ok;
}

bool Ds_FinishRead(bool ok, const DsRecordReader& reader, const char* kindName, std::string* error) {
    if (ok) {
        // The caller's error string is not touched on success, so an older message in it survives.
        return true;
    }
    const std::string message =
        std::string("Data structure text rejected (") + kindName + "): " + reader.Error();
    DebugConsole().Output("%s\n", message.c_str());
    if (error != nullptr) {
        *error = message;
    }
    return false;
}

} // namespace vornak
