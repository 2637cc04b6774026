// Private-profile (INI) file access: the only place that calls the system.
#pragma once

// The integer of section/key, or fallback when the file, section or key is
// missing.
int readProfileInt(const char* path, const char* section, const char* key, int fallback);

// Writes value as a decimal number; failures are not reported.
void writeProfileInt(const char* path, const char* section, const char* key, int value);
