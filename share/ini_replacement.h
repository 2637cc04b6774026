// Rewrites an INI file whole or not at all (Windows; natively every write and
// the commit fail).
//
//     share::IniReplacement ini(path);
//     ini.writeInt("defaults", "Softness", 70);  // any number of keys
//     if (!ini.commit()) { /* nothing was changed: tell the user */ }
//
// The keys are written with the system's profile writer into a scratch copy of
// the file, made in the file's own folder; commit() reads every key back from
// the copy on disk and only then moves the copy over the file (a rename within
// one folder). Whatever fails
// (a folder of the file's name, a read-only file, a folder that takes no new
// files, a full disk, a writer that drops a key without saying so), the file
// keeps its earlier bytes, or stays absent, and the scratch copy is removed.
// Keys of the file that are not written again are kept.
#pragma once

#include <string>
#include <vector>

namespace share {

class IniReplacement {
  public:
    // Makes the scratch copy: a copy of the file when there is one, else an
    // empty file. Nothing is made for a null or unusable path, a path that
    // names a folder or a read-only file, or a folder that takes no new file;
    // every write and the commit then fail.
    explicit IniReplacement(const char* iniPath);
    // Removes the scratch copy unless it has replaced the file.
    ~IniReplacement();
    IniReplacement(const IniReplacement&) = delete;
    IniReplacement& operator=(const IniReplacement&) = delete;

    // Sets section/key to text in the scratch copy; false when the writer
    // fails, text is null (keys are not removed here) or commit() has run. A
    // failed write makes commit() fail. Texts are kept as they are: one the profile reader gives
    // back otherwise (with blanks or quotes around it) fails the check.
    bool writeString(const char* section, const char* key, const char* text);
    // The same with value written as a decimal number ("%d").
    bool writeInt(const char* section, const char* key, int value);

    // Puts the scratch copy in the file's place; true only when every write
    // succeeded, every key reads back from the copy as last written, and the
    // move succeeded. Only the first call does anything; later calls answer
    // as it did.
    bool commit();

  private:
    struct Entry {
        std::string section, key, text;
    };
    bool holdsEveryEntry(const char* path) const;

    std::string target_;
    std::string scratch_;  // empty when there is none (any more)
    std::vector<Entry> written_;
    bool failed_ = false;     // a write failed, or there is no scratch copy
    bool attempted_ = false;  // commit() has run
    bool committed_ = false;  // ... and replaced the file
};

}  // namespace share
