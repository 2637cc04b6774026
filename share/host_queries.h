// Host queries both modules use: the language option of the host's command
// line, the UI language and the render-engine test.
#pragma once

#include <cstdint>

struct PF_InData;

// The values are the ones both modules report (0 Japanese, 1 English).
enum class UiLanguage { japanese = 0, english = 1 };

// The language code of the host's "-L" option: its last four characters
// packed big-endian into 32 bits, letters upper-cased ("JP" is 0x4A50).
constexpr uint32_t kLanguageCodeJapanese = 0x4A50;

// Scans line for "-L CODE" and returns the code (0 without the option). A
// null line gives 0. Pure: no process state.
uint32_t scanLanguageCode(const char* line);

// Scans the host's command line once per process (later calls do nothing).
void parseHostCommandLine();

// The language code found by parseHostCommandLine (0 before it ran or
// without "-L").
uint32_t hostLanguageCode();

// The language for a code and a multibyte code page: Japanese for "JP", or
// with no code and code page 932; English otherwise.
UiLanguage uiLanguageFor(uint32_t languageCode, int multibyteCodePage);

// The UI language of this process; the code page is asked anew each call.
UiLanguage getUiLanguage();

// True only in After Effects running as render engine. Throws A_long(516)
// when the basic suite or "PF AE App Suite" 6 is missing.
bool isRenderEngine(const PF_InData* in_data);
