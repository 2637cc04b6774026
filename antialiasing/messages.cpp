// The message table. Japanese texts are written as code page 932 bytes so
// that no compiler or editor re-encodes them; they are passed as they are to
// the host's and the system's byte-string interfaces.
#include "messages.h"

#include "share/host_queries.h"

namespace {

struct Message {
    int id;
    const char* japanese;
    const char* english;  // null: the same text in both languages
};

constexpr Message kMessages[] = {
    {0, "anti-aliasing", nullptr},
    {1, "Copyright (C) 2024 TALMO. All rights reserved.", nullptr},
    {2, "color threshold", nullptr},
    {3, "softness", nullptr},
    {4, "color key enable", nullptr},
    {5, "", nullptr},
    {6, "key color", nullptr},
    {7, "color key", nullptr},
    {8, "key color threshold", nullptr},
    {9, "invert", nullptr},
    {10, "", nullptr},
    {11, "bias", nullptr},
    // "Settings (Valid from next start-up)"
    {12,
     "\x90\xdd\x92\xe8\x20\x81\x69\x8e\x9f\x89\xf1\x8b\x4e\x93\xae\x82\xa9\x82\xe7\x97\x4c\x8c\xf8\x82\xc9"
     "\x82"
     "\xc8\x82\xe8\x82\xdc\x82\xb7\x81\x6a",
     "Settings (Valid from next start-up)"},
    // "Group color key parameters"
    {13,
     "\x83\x4a\x83\x89\x81\x5b\x83\x4c\x81\x5b\x8a\xd6\x98\x41\x82\xcc\x83\x70\x83\x89\x83\x81\x81\x5b\x83"
     "\x5e"
     "\x82\xf0\x8a\x4b\x91\x77\x89\xbb\x82\xb7\x82\xe9",
     "Group color key parameters"},
    // "Set current parameter values to default"
    {14,
     "\x8c\xbb\x8d\xdd\x82\xcc\x83\x70\x83\x89\x83\x81\x81\x5b\x83\x5e\x90\xdd\x92\xe8\x82\xf0\x83\x66\x83"
     "\x74"
     "\x83\x48\x83\x8b\x83\x67\x92\x6c\x82\xc6\x82\xb5\x82\xc4\x8b\x4c\x89\xaf\x82\xb7\x82\xe9",
     "Set current parameter values to default"},
    // "Restore initial default parameter values"
    {15,
     "\x83\x70\x83\x89\x83\x81\x81\x5b\x83\x5e\x82\xcc\x83\x66\x83\x74\x83\x48\x83\x8b\x83\x67\x92\x6c\x90"
     "\xdd"
     "\x92\xe8\x82\xf0\x8f\x89\x8a\xfa\x8f\xf3\x91\xd4\x82\xc9\x95\x9c\x8b\x41\x82\xb7\x82\xe9",
     "Restore initial default parameter values"},
};

}  // namespace

const char* getText(int id) {
    for (const Message& m : kMessages) {
        if (m.id != id) continue;
        if (!m.english) return m.japanese;
        return getUiLanguage() == UiLanguage::japanese ? m.japanese : m.english;
    }
    return "-";
}
