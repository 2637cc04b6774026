// DIALOGEX templates read back from a module's resources, for the tests
// that check a dialog resource field by field.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace aatest {

// A DIALOGEX template read back from the module's resources.
struct DialogItem {
    DWORD style, exStyle;
    short x, y, cx, cy;
    DWORD id;
    std::wstring cls, text;
};
struct DialogTemplate {
    DWORD style = 0, exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    std::wstring caption, font;
    WORD pointSize = 0, weight = 0;
    BYTE italic = 0, charset = 0;
    std::vector<DialogItem> items;
};

// The template of dialog id in the Japanese resource language (a test
// failure when there is none).
DialogTemplate readTemplate(HMODULE module, int id);

// Checks one control of a template: a button-class control with these fields.
void expectItem(const DialogItem& item, DWORD id, const wchar_t* text, DWORD style, short x, short y,
                short cx, short cy);

}  // namespace aatest
