// The effect's message table: every text it shows, in Japanese and, where it
// differs, English (code page 932 bytes).
#pragma once

// The text of row id in the current UI language; "-" for an unknown id.
const char* getText(int id);
