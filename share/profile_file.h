// Private-profile (INI) file access: the only place that calls the system.
// A null path reads the fallback and writes nothing (never the system's own
// INI files).
#pragma once

#include <cstddef>

namespace share {

// The integer of section/key as the system's private-profile integer reader
// gives it, or fallback when the file, section or key is missing.
int readProfileInt(const char* path, const char* section, const char* key, int fallback);

// Writes value as a decimal number; false when the system's writer fails
// (or the path is null).
bool writeProfileInt(const char* path, const char* section, const char* key, int value);

// The text of section/key into out (capacity bytes, always terminated, longer
// texts cut), or fallback when the file, section or key is missing.
void readProfileString(const char* path, const char* section, const char* key, const char* fallback,
                       char* out, std::size_t capacity);

// Writes text as the value of section/key; a null text removes the key.
// False when the system's writer fails (or the path is null). The writer does
// not see every failure (a full disk may go unnoticed) and rewrites the file in
// place: to replace a file's keys safely, use share::IniReplacement.
bool writeProfileString(const char* path, const char* section, const char* key, const char* text);

// Deletes the INI file at path; true when it is gone afterwards (also when it
// was never there), false when it stays (a folder of that name, a file held
// open by another program) or the path is null.
bool deleteProfileFile(const char* path);

}  // namespace share
