// Private-profile (INI) file access: the only place that calls the system.
// A null path reads the fallback and writes nothing (never the system's own
// INI files).
#pragma once

#include <cstddef>

namespace share {

// The integer of section/key as the system's private-profile integer reader
// gives it, or fallback when the file, section or key is missing.
int readProfileInt(const char* path, const char* section, const char* key, int fallback);

// Writes value as a decimal number; failures are not reported.
void writeProfileInt(const char* path, const char* section, const char* key, int value);

// The text of section/key into out (capacity bytes, always terminated, longer
// texts cut), or fallback when the file, section or key is missing.
void readProfileString(const char* path, const char* section, const char* key, const char* fallback,
                       char* out, std::size_t capacity);

// Writes text as the value of section/key; a null text removes the key.
// Failures are not reported.
void writeProfileString(const char* path, const char* section, const char* key, const char* text);

}  // namespace share
