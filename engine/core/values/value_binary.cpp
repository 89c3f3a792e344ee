/*
 * Turns script values into a flat byte form and back, recursing into arrays. Writing is two passes
 * over the same value: a sizing walk that also detects cycles, then the emitting walk, which has
 * no cycle check and relies on the first. Reading builds the value in place inside the caller's
 * slot, so whatever has been built when a read fails can still be reached from that slot and
 * released with one clear. The sizing, writing and parsing switches describe the same layout and
 * must change together.
 */
#include "engine/core/values/value_binary.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/values/value_alloc.h"

namespace vornak {

namespace {

// Deeper nesting than any save holds; it keeps hostile data from exhausting the stack.
constexpr int kMaxNesting = 512;

// Walks `value` summing its size; `open` holds the arrays being walked, to find cycles.
bool AddBinarySize(const RValue* value, std::vector<const SharedArray*>* open, std::size_t* size) {
    *size += 4;
    // Each case adds the payload after the 4 bytes of the kind. An array with one row of two
    // numbers gives 4 + 4 + 4 + 2 * (4 + 8) = 36 bytes.
    switch (RValue_Kind(value)) {
    case KIND_NUMBER:
    case KIND_BOOL:
    case KIND_PTR:
    case KIND_INT64:
        *size += 8;
        return true;
    case KIND_INT32:
        *size += 4;
        return true;
    case KIND_STRING:
        *size += std::strlen(SharedString_Text(value->str)) + 1;
        return true;
    case KIND_ARRAY: {
        *size += 4;
        const SharedArray* array = value->arr;
        if (array == nullptr) {
            return true;
        }
        // Only arrays on the path from the root to here count as a cycle. The search is linear in
        // the nesting depth.
        if (std::find(open->begin(), open->end(), array) != open->end()) {
            return false;
        }
        open->push_back(array);
        for (std::int32_t r = 0; r < array->rowCount; ++r) {
            *size += 4;
            for (std::int32_t c = 0; c < array->rows[r].length; ++c) {
                if (!AddBinarySize(&array->rows[r].items[c], open, size)) {
                    return false;
                }
            }
        }
        // Leaving the array takes it off the path, so one array held by two elements is accepted
        // and counted twice. It is also written twice, and reads back as two separate arrays.
        open->pop_back();
        return true;
    }
    default:
        return true;
    }
}

bool WriteChecked(const RValue* value, ValueBinaryWriter* writer) {
    const std::uint32_t kind = RValue_Kind(value);
    if (!writer->WriteS32(static_cast<std::int32_t>(kind))) {
        return false;
    }
    switch (kind) {
    case KIND_NUMBER:
    case KIND_BOOL:
        return writer->WriteF64(value->real);
    case KIND_STRING:
        return writer->WriteString(SharedString_Text(value->str));
    case KIND_PTR:
    case KIND_INT64:
        return writer->WriteU64(static_cast<std::uint64_t>(value->v64));
    case KIND_INT32:
        return writer->WriteS32(value->v32);
    case KIND_ARRAY: {
        const SharedArray* array = value->arr;
        // A null array is written as one with no rows, matching the 8 bytes the sizing walk
        // counts. It reads back as an empty array record, not as null.
        if (!writer->WriteS32(array != nullptr ? array->rowCount : 0)) {
            return false;
        }
        for (std::int32_t r = 0; array != nullptr && r < array->rowCount; ++r) {
            const ArrayRow& row = array->rows[r];
            if (!writer->WriteS32(row.length)) {
                return false;
            }
            for (std::int32_t c = 0; c < row.length; ++c) {
                if (!WriteChecked(&row.items[c], writer)) {
                    return false;
                }
            }
        }
        return true;
    }
    // The remaining kinds are stored as the kind alone, so a payload they carry is not kept.
    default:
        return true;
    }
}

bool IsKnownKind(std::int32_t kind) {
    // The unsigned view turns a negative kind into a large number, -1 into 4294967295, so one
    // comparison bounds the range at both ends. KIND_UNSET is tested separately.
    const auto word = static_cast<std::uint32_t>(kind);
    return word <= KIND_ITERATOR || word == KIND_UNSET;
}

// Differs from the script: every count is checked against what remains, unknown kinds are
// refused, nesting is limited and nothing is half-built; stored pointers read back as null.
class BinaryParser {
  public:
    BinaryParser(ValueBinaryReader* reader, std::string* error) : m_reader(reader), m_error(error) {}

    // Reads into `value`, a free slot that ends either holding the value or releasable.
    bool Read(RValue* value, int depth) {
        std::int32_t kind;
        if (!m_reader->ReadS32(&kind)) {
            return Fail("value data ends before a value's kind");
        }
        if (!IsKnownKind(kind)) {
            return Fail("value data holds an unknown kind " + std::to_string(kind));
        }
        *value = RValue_MakeEmpty(static_cast<RValueKind>(kind));
        switch (kind) {
        case KIND_NUMBER:
        case KIND_BOOL:
            // Fail returns false, so the right side runs only after a failed read and the whole
            // expression then reports failure with its message.
            return m_reader->ReadF64(&value->real) || Fail("value data ends inside a number");
        case KIND_STRING: {
            std::string text;
            if (!m_reader->ReadString(&text)) {
                return Fail("value data ends inside a string");
            }
            value->str = SharedString_CreateFromBytes(text.data(), static_cast<std::int32_t>(text.size()));
            return true;
        }
        case KIND_PTR: {
            std::uint64_t address;
            // The address is read only to move past its 8 bytes; the slot keeps the null set
            // above.
            return m_reader->ReadU64(&address) || Fail("value data ends inside a pointer");
        }
        case KIND_INT32:
            return m_reader->ReadS32(&value->v32) || Fail("value data ends inside an int32");
        case KIND_INT64: {
            std::uint64_t bits;
            if (!m_reader->ReadU64(&bits)) {
                return Fail("value data ends inside an int64");
            }
            value->v64 = static_cast<std::int64_t>(bits);
            return true;
        }
        case KIND_ARRAY:
            return ReadArray(value, depth);
        default:
            return true;
        }
    }

  private:
    // Every row needs at least its length, every element at least its kind: 4 bytes each.
    bool ReadCount(std::int32_t* count, const char* what) {
        if (!m_reader->ReadS32(count)) {
            return Fail(std::string("value data ends before ") + what);
        }
        // The sign is tested before the cast, which would make a negative count huge. With 10
        // bytes left the limit is 10 / 4 = 2, so a count of 3 is refused before memory is
        // requested for it.
        if (*count < 0 || static_cast<std::size_t>(*count) > m_reader->Remaining() / 4) {
            return Fail(std::string("value data holds an impossible ") + what + " " + std::to_string(*count));
        }
        return true;
    }

    bool ReadArray(RValue* value, int depth) {
        // The outermost array has depth 0, so 512 arrays inside one another are accepted and the
        // next level fails. Values other than arrays are not limited here.
        if (depth >= kMaxNesting) {
            return Fail("value data nests arrays too deeply");
        }
        // Attached to the slot before anything else is read, so a later failure leaves the array
        // where the caller's clear finds it. The slot becomes the owner and may write in place.
        value->arr = SharedArray_Create(value);
        SharedArray* array = value->arr;
        std::int32_t rowCount;
        if (!ReadCount(&rowCount, "array row count")) {
            return false;
        }
        if (rowCount > 0) {
            // Zero filling gives the rows not yet read a length of 0 and no items, so the array
            // can be released at any point of the loop below.
            array->rows = static_cast<ArrayRow*>(VALUE_ALLOC(sizeof(ArrayRow) * rowCount, true));
            array->rowCount = rowCount;
        }
        for (std::int32_t r = 0; r < rowCount; ++r) {
            std::int32_t length;
            if (!ReadCount(&length, "array row length")) {
                return false;
            }
            ArrayRow& row = array->rows[r];
            if (length > 0) {
                row.items = static_cast<RValue*>(VALUE_ALLOC(sizeof(RValue) * length, true));
                // Set only once the items exist, so the length never promises elements that are
                // not allocated.
                row.length = length;
            }
            for (std::int32_t c = 0; c < length; ++c) {
                if (!Read(&row.items[c], depth + 1)) {
                    return false;
                }
            }
        }
        return true;
    }

    bool Fail(const std::string& message) {
        if (m_error != nullptr) {
            *m_error = message;
        }
        return false;
    }

    ValueBinaryReader* m_reader;
    std::string* m_error;
};

} // namespace

bool RValue_BinarySize(const RValue* value, std::size_t* size) {
    // Starts empty for each call and is shared by the whole recursion.
    std::vector<const SharedArray*> open;
    std::size_t total = 0;
    if (!AddBinarySize(value, &open, &total)) {
        return false;
    }
    *size = total;
    return true;
}

// Differs from the script: a self-containing array is refused by a dry run first (there it
// recursed for ever), so nothing is half-written.
bool RValue_WriteBinary(const RValue* value, ValueBinaryWriter* writer) {
    std::size_t size;
    // The size itself is discarded; the call is made for its cycle check. A writer that fails
    // later leaves the fields already written in place.
    return RValue_BinarySize(value, &size) && WriteChecked(value, writer);
}

bool RValue_ReadBinary(RValue* value, ValueBinaryReader* reader, std::string* error) {
    RValue_Clear(value);
    BinaryParser parser(reader, error);
    if (parser.Read(value, 0)) {
        return true;
    }
    // Frees the partly built value. The reader is not rewound and stays after the last field it
    // read.
    RValue_Clear(value);
    return false;
}

} // namespace vornak
