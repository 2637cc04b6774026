// The dialog and about tables. Japanese texts are written as code page 932
// bytes so that no compiler or editor re-encodes them; they go as they are to
// the system's byte-string interfaces.
#include "framework/dialog_texts.h"

#include "share/host_process.h"
#include "share/host_queries.h"

namespace framework {

namespace {

struct TextRow {
    int id;
    const char* japanese;  // null: none
    const char* english;   // null: none
};

constexpr TextRow kDialogTexts[] = {
    // "Settings (Valid from next start-up)"
    {kTextSettingsBox,
     "\x90\xdd\x92\xe8\x20\x81\x69\x8e\x9f\x89\xf1\x8b\x4e\x93\xae\x82\xa9\x82\xe7\x97\x4c\x8c\xf8\x82\xc9"
     "\x82\xc8\x82\xe8\x82\xdc\x82\xb7\x81\x6a",
     "Settings (Valid from next start-up)"},
    // "Set current parameter values to default"
    {kTextSetCurrent,
     "\x8c\xbb\x8d\xdd\x82\xcc\x83\x70\x83\x89\x83\x81\x81\x5b\x83\x5e\x90\xdd\x92\xe8\x82\xf0\x83\x66\x83"
     "\x74\x83\x48\x83\x8b\x83\x67\x92\x6c\x82\xc6\x82\xb5\x82\xc4\x8b\x4c\x89\xaf\x82\xb7\x82\xe9",
     "Set current parameter values to default"},
    // "Restore initial default parameter values"
    {kTextRestoreDefaults,
     "\x83\x70\x83\x89\x83\x81\x81\x5b\x83\x5e\x82\xcc\x83\x66\x83\x74\x83\x48\x83\x8b\x83\x67\x92\x6c\x90"
     "\xdd\x92\xe8\x82\xf0\x8f\x89\x8a\xfa\x8f\xf3\x91\xd4\x82\xc9\x95\x9c\x8b\x41\x82\xb7\x82\xe9",
     "Restore initial default parameter values"},
};

// Japanese column only: in English the notice and the dialog title are empty.
constexpr TextRow kAboutTexts[] = {
    {kAboutNotice, "Copyright (C) 2024 TALMO. All rights reserved.", nullptr},
    {kAboutDialogTitle, "Kelvabrin", nullptr},
};

constexpr int kJapaneseCodePage = 932;

const char* orEmpty(const char* text) {
    return text ? text : "";
}

template <int N>
const char* lookUp(const TextRow (&table)[N], int id, TextMode mode) {
    if (mode == TextMode::byCodePage) {
        mode = share::multibyteCodePage() == kJapaneseCodePage ? TextMode::japanese : TextMode::english;
    }
    for (const TextRow& row : table) {
        if (row.id != id) continue;
        switch (mode) {
            case TextMode::japanese:
                return orEmpty(row.japanese ? row.japanese : row.english);
            case TextMode::english:
                return row.japanese ? orEmpty(row.english) : "";
            default:
                return "";
        }
    }
    return "";
}

}  // namespace

const char* getDialogText(int id, TextMode mode) {
    return lookUp(kDialogTexts, id, mode);
}

const char* getAboutText(int id, TextMode mode) {
    return lookUp(kAboutTexts, id, mode);
}

TextMode uiTextMode() {
    return getUiLanguage() == UiLanguage::japanese ? TextMode::japanese : TextMode::english;
}

}  // namespace framework
