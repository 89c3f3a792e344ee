#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/values/rvalue.h"

/// The binary form of a value that saved globals and instance state use: the kind as s32, then
/// by kind: numbers and booleans f64; strings a buffer string (text and NUL); arrays the row
/// count as s32 and per row its length as s32 and each element in this form; pointers the
/// address as u64; int32 s32; int64 u64; other kinds nothing more. Fields are written through
/// a buffer's typed operations, which these interfaces stand for.
namespace vornak {

class ValueBinaryWriter {
  public:
    virtual ~ValueBinaryWriter() = default;
    virtual bool WriteS32(std::int32_t number) = 0;
    virtual bool WriteF64(double number) = 0;
    virtual bool WriteU64(std::uint64_t number) = 0;
    /// The text followed by its NUL byte.
    virtual bool WriteString(const char* text) = 0;
};

class ValueBinaryReader {
  public:
    virtual ~ValueBinaryReader() = default;
    /// Bytes left to read.
    virtual std::size_t Remaining() const = 0;
    /// Each read fails, consuming nothing, when too few bytes remain.
    virtual bool ReadS32(std::int32_t* number) = 0;
    virtual bool ReadF64(double* number) = 0;
    virtual bool ReadU64(std::uint64_t* number) = 0;
    /// Reads up to and including a NUL byte; fails when no NUL remains.
    virtual bool ReadString(std::string* text) = 0;
};

/// The number of bytes RValue_WriteBinary writes for `value`; false (size untouched) when an
/// array contains itself, which the form cannot hold.
bool RValue_BinarySize(const RValue* value, std::size_t* size);

/// Writes `value`. Checks first that the form can hold it, so nothing is written for an array
/// that contains itself; false then, or when the writer fails.
bool RValue_WriteBinary(const RValue* value, ValueBinaryWriter* writer);

/// Reads one value into `value` (its old payload is freed first). Every count is checked
/// against what remains, unknown kinds are refused, and a stored pointer reads back as a null
/// pointer. On failure `value` is undefined, nothing leaks, and `error` (when given) says why.
bool RValue_ReadBinary(RValue* value, ValueBinaryReader* reader, std::string* error = nullptr);

} // namespace vornak
