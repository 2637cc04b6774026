// The DIALOGEX template reader.
#include "dialog_template.h"

#include <gtest/gtest.h>

#include <cstring>

namespace aatest {

namespace {

// A cursor over the resource bytes. Each read moves on by the size of its field, so the calls must
// follow the template's field order exactly.
class TemplateReader {
  public:
    explicit TemplateReader(const BYTE* p) : base_(p), p_(p) {}
    WORD word() { return take<WORD>(); }
    DWORD dword() { return take<DWORD>(); }
    short shortValue() { return take<short>(); }
    BYTE byte() { return take<BYTE>(); }
    // A string, or an ordinal written as "#n".
    std::wstring sz() {
        WORD first = word();
        // The words FFFF 0080 give "#128", the button class. Otherwise the word just read is
        // already the first character, and a zero there gives an empty string.
        if (first == 0xFFFF) return L"#" + std::to_wstring(word());
        std::wstring s;
        for (WORD c = first; c; c = word())
            s.push_back(static_cast<wchar_t>(c));
        return s;
    }
    // Counted from the start of the template, not from the memory address: offset 30 moves to 32,
    // and 32 stays.
    void alignDword() {
        while ((p_ - base_) % 4)
            ++p_;
    }

  private:
    template <class T>
    T take() {
        T v;
        // Copied rather than cast, since a field may lie at an address not aligned for its type.
        std::memcpy(&v, p_, sizeof v);
        p_ += sizeof v;
        return v;
    }
    const BYTE* base_;
    const BYTE* p_;
};

}  // namespace

DialogTemplate readTemplate(HMODULE module, int id) {
    DialogTemplate t;
    HRSRC res = FindResourceExA(module, reinterpret_cast<LPCSTR>(RT_DIALOG), MAKEINTRESOURCEA(id),
                                MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT));
    EXPECT_TRUE(res) << "dialog " << id << " in language 1041";
    // The expectation above records a failure but does not leave the function, so this return
    // keeps the reader off a null resource.
    if (!res) return t;
    TemplateReader r(static_cast<const BYTE*>(LockResource(LoadResource(module, res))));
    EXPECT_EQ(r.word(), 1);       // dlgVer
    EXPECT_EQ(r.word(), 0xFFFF);  // DIALOGEX
    r.dword();                    // help id
    t.exStyle = r.dword();
    t.style = r.dword();
    // The count stands in the header before the position, though the items themselves follow the
    // font.
    const WORD count = r.word();
    t.x = r.shortValue(), t.y = r.shortValue(), t.cx = r.shortValue(), t.cy = r.shortValue();
    EXPECT_EQ(r.sz(), L"");  // menu
    EXPECT_EQ(r.sz(), L"");  // class
    t.caption = r.sz();
    t.pointSize = r.word();
    t.weight = r.word();
    t.italic = r.byte();
    t.charset = r.byte();
    t.font = r.sz();
    for (WORD i = 0; i < count; ++i) {
        // Each item starts on a 4-byte boundary, while the strings before it can end halfway
        // between two. Without this step every later field would be read shifted.
        r.alignDword();
        DialogItem item;
        r.dword();  // help id
        item.exStyle = r.dword();
        item.style = r.dword();
        item.x = r.shortValue(), item.y = r.shortValue(), item.cx = r.shortValue(), item.cy = r.shortValue();
        item.id = r.dword();
        item.cls = r.sz();
        item.text = r.sz();
        // The length in bytes of the control's creation data, which is skipped so that the next
        // item is found.
        const WORD extra = r.word();
        for (WORD b = 0; b < extra; ++b)
            r.byte();
        t.items.push_back(item);
    }
    return t;
}

void expectItem(const DialogItem& item, DWORD id, const wchar_t* text, DWORD style, short x, short y,
                short cx, short cy) {
    SCOPED_TRACE(id);
    EXPECT_EQ(item.id, id);
    EXPECT_TRUE(item.cls == L"#128" || item.cls == L"Button" || item.cls == L"BUTTON");
    EXPECT_EQ(item.text, text);
    EXPECT_EQ(item.style, style);
    EXPECT_EQ(item.exStyle, 0u);
    // Compared as one list, so a failure prints all four numbers of both sides.
    EXPECT_EQ((std::vector<short>{item.x, item.y, item.cx, item.cy}), (std::vector<short>{x, y, cx, cy}));
}

}  // namespace aatest
