// The file services, shared by both backends: only the save's own files, only in the current
// folder, only when they already exist. A file is never created and never truncated, and reads
// and writes always start at its first byte.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace platform::files {

// A handle, or -1 with error() saying why. Only the names in `allowed` are opened.
int open(std::string_view name, std::span<const std::string_view> allowed);
long read(int handle, std::span<std::uint8_t> into);
long write(int handle, std::span<const std::uint8_t> from);
bool close(int handle);
const std::string& error();

// The name the handle was opened by ("" for no open handle).
std::string_view nameOf(int handle);
// Makes error() read "NAME: " and the system's text for the error number.
void setError(std::string_view name, int errorNumber);
// The two names are the same when the case of ASCII letters is ignored.
bool sameIgnoringCase(std::string_view a, std::string_view b);
// Closes every handle still open: a run that ended half-way leaves none behind.
void closeAll();

}  // namespace platform::files
