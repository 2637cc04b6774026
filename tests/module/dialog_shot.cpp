// Opens a module's option dialog and holds it open for a screenshot:
//   dialog_shot.exe MODULE HANDSHAKE_DIR [-L JP]
// loads MODULE (a Linux or Windows path) through the stand-in host, writes
// HANDSHAKE_DIR/ready with the dialog's screen rectangle "left top width
// height" once it is shown, and closes the dialog with its close box (which
// changes nothing) when HANDSHAKE_DIR/done appears, or after 60 s. Exit code
// 0 when the dialog opened.
#include <cstdio>
#include <fstream>

#include "aa_test_files.h"
#include "dialog_driver.h"
#include "testhost.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: dialog_shot MODULE HANDSHAKE_DIR [-L JP]\n");
        return 2;
    }
    const std::string modulePath = aatest::toWindowsPath(argv[1]);
    const std::string dir = aatest::toWindowsPath(argv[2]);
    testhost::Module module(modulePath);
    testhost::HostSettings settings;
    settings.modulePath = modulePath;
    testhost::Host host(settings);
    testhost::Session session(host, module.entry());
    if (session.setUp() != PF_Err_NONE) return 1;

    aatest::DialogDriver driver(
        {}, {aatest::DialogStep::closeBox()},
        [&](HWND dialog) {
            RECT r;
            GetWindowRect(dialog, &r);
            Sleep(500);  // let it paint
            std::ofstream(dir + "\\ready.tmp")
                << r.left << " " << r.top << " " << (r.right - r.left) << " " << (r.bottom - r.top) << "\n";
            MoveFileA((dir + "\\ready.tmp").c_str(), (dir + "\\ready").c_str());
            for (int i = 0; i < 600 && !aatest::fileExists(dir + "\\done"); ++i)
                Sleep(100);
        },
        90000);
    session.doDialog();
    const bool opened = driver.finish().opened;
    session.tearDown();
    std::printf("dialog %s\n", opened ? "shown" : "not shown");
    return opened ? 0 : 1;
}
