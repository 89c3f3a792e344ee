#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/values/rvalue.h"
#include "engine/ds/ds_slot_array.h"
#include "engine/io/encoding/stream.h"

/// The text form shared by every container kind: a little-endian byte record (header, counts,
/// values tagged with their kind) written as upper-case hexadecimal.
///
/// Differs from the script: reading is strict where the record is concerned. Every count,
/// length and kind is checked against what the text still holds before anything is allocated,
/// and a failure leaves a message in the reader. Containers read into a fresh container and
/// only take it over once the whole record has been read, so a rejected text changes nothing.
namespace vornak {

/// Headers: a writer writes the current one, a reader accepts both.
struct DsTextHeader {
    std::int32_t firstVersion;
    std::int32_t current;
};
constexpr DsTextHeader kDsStackHeader{101, 102};
constexpr DsTextHeader kDsQueueHeader{201, 202};
constexpr DsTextHeader kDsListHeader{301, 302};
constexpr DsTextHeader kDsMapHeader{401, 402};
constexpr DsTextHeader kDsPriorityHeader{501, 502};
constexpr DsTextHeader kDsGridHeader{601, 602};

/// How the values of a record are read: chosen by the container's reader from the legacy flag
/// and the header.
enum class DsValueForm { Current, FirstVersion, Legacy };

/// An array nested this deep is written without rows (which also ends the write of an array
/// that holds itself), and a deeper array in a text is rejected.
constexpr int kDsMaxArrayDepth = 128;

/// Appends one value: its kind (nesting marks dropped) and payload.
void WriteValue(CStream& stream, const RValue* value);

/// Appends `count` values from `first` on.
void WriteValues(CStream& stream, const RValue* first, std::int32_t count);
/// A whole record of the header, an s32 count and the values, as hex text.
std::unique_ptr<char[]> Ds_WriteCountedRecord(std::int32_t header, const RValue* first, std::int32_t count);

/// The record's bytes as a new hexadecimal text (two characters per byte, zero-terminated).
std::unique_ptr<char[]> Ds_FinishRecord(CStream& stream);

/// Reads the fields of one hex record, checking each against the bytes that remain.
class DsRecordReader {
  public:
    /// Decodes the leading hexadecimal pairs of `text` (either case); the rest is ignored.
    explicit DsRecordReader(const char* text);

    /// Reads the header; false, with a message, when it is not `header`'s.
    bool ReadHeader(DsTextHeader header, bool legacy, const char* kindName);
    /// The form the values are read in, fixed by ReadHeader; a reader may override it.
    DsValueForm Form() const { return m_form; }
    void SetForm(DsValueForm form) { m_form = form; }

    /// An s32 field; false once the record has run out.
    bool ReadInt32(std::int32_t* out, const char* field);
    /// An s32 count of items that each take at least `valuesPerItem` values; rejects negative
    /// counts and counts the remaining bytes cannot hold.
    bool ReadCount(std::int32_t* out, std::int64_t valuesPerItem, const char* field);
    /// One value in the chosen form into `target`, a free slot. On failure `target` is left
    /// undefined and holds nothing.
    bool ReadValue(RValue* target);
    /// `count` values into `first` onwards (free slots).
    bool ReadValues(RValue* first, std::int32_t count);
    /// Records a failure found by the caller (for example inconsistent queue positions).
    bool Fail(const std::string& message);

    std::int64_t BytesLeft() const { return m_stream.BytesLeft(); }
    bool Failed() const { return !m_error.empty(); }
    const std::string& Error() const { return m_error; }

  private:
    bool ReadValueInForm(RValue* target, DsValueForm form, int depth);
    bool ReadArray(RValue* target, DsValueForm form, int depth);
    bool ReadText(RValue* target);
    bool Need(std::int64_t bytes, const char* field);

    CStream m_stream;
    DsValueForm m_form = DsValueForm::Current;
    std::string m_error;
};

/// The end of every container reader: on failure puts the reader's message (prefixed with
/// the kind's name) into `error` when given and on the debug console; answers `ok`.
bool Ds_FinishRead(bool ok, const DsRecordReader& reader, const char* kindName, std::string* error);

/// Reads a record of a header, a count and that many values. Once all of it has been read,
/// `empty` runs on the target and `items` and `count` take the values; otherwise they are
/// left alone. Answers as Ds_FinishRead.
template <typename Empty>
bool Ds_ReadCountedRecord(const char* text, bool legacy, DsTextHeader header, const char* kindName,
                          std::string* error, DsSlotArray& items, std::int32_t& count, Empty&& empty) {
    DsRecordReader reader(text);
    DsSlotArray read;
    std::int32_t readCount = 0;
    const std::string countField = std::string("the ") + kindName + " count";
    bool ok =
        reader.ReadHeader(header, legacy, kindName) && reader.ReadCount(&readCount, 1, countField.c_str());
    if (ok) {
        read.Resize(readCount);
        ok = reader.ReadValues(read.Items(), readCount);
    }
    if (ok) {
        empty();
        items.Swap(read);
        count = readCount;
    }
    return Ds_FinishRead(ok, reader, kindName, error);
}

} // namespace vornak
