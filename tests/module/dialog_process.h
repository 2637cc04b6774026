// The language of a dialog test process: "-L JP" on its command line asks for
// Japanese, which also needs the ANSI code page 932 (under Wine: run it with
// LC_ALL=ja_JP.UTF-8). dialog_process_main.cpp is the process's main and
// checks the code page.
#pragma once

namespace aatest {

// True in a process started with "-L JP".
bool japaneseProcess();

}  // namespace aatest
