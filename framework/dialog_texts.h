// The texts of the blur module's option dialog and about box: a Japanese text
// (code page 932 bytes) and, where it has one, an English text per row, looked
// up in a language mode.
#pragma once

#include <cstdint>

namespace framework {

// How a text is chosen. Any other value gives the empty text.
enum class TextMode : int32_t {
    byCodePage = 0,  // Japanese when the multibyte code page is 932, else English
    japanese = 1,    // the Japanese text (the English one when there is none)
    english = 2,     // the English text of a row that has a Japanese one, else empty
};

// Rows of the dialog's text table.
constexpr int kTextSettingsBox = 0;
constexpr int kTextSetCurrent = 1;
constexpr int kTextRestoreDefaults = 2;

// Rows of the about table.
constexpr int kAboutNotice = 1;
constexpr int kAboutDialogTitle = 2;

// The dialog table's row id in mode; the empty text for an unknown id.
const char* getDialogText(int id, TextMode mode);

// The about table's row id in mode, by the same rules.
const char* getAboutText(int id, TextMode mode);

// The mode of the UI language (share's getUiLanguage): japanese or english.
TextMode uiTextMode();

}  // namespace framework
