// Opens the option dialog and holds it open for a screenshot:
//   aa_dialog_shot.exe HANDSHAKE_DIR [-L JP]
// writes HANDSHAKE_DIR/ready with the dialog's screen rectangle "left top
// width height" once it is shown, and closes the dialog with OK when
// HANDSHAKE_DIR/done appears (or after 60 s). Exit code 0 when the dialog opened.
#include <cstdio>
#include <fstream>

#include "aa_module_fixture.h"
#include "dialog_driver.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: aa_dialog_shot HANDSHAKE_DIR [-L JP]\n");
        return 2;
    }
    const std::string dir = aatest::toWindowsPath(argv[1]);
    aatest::ModuleFolder copy;
    aatest::LoadedEffect fx(copy);
    if (fx.session().setUp() != PF_Err_NONE) return 1;

    aatest::DialogDriver driver(
        {aatest::DialogStep::Ok},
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
    fx.session().doDialog();
    const bool opened = driver.finish().opened;
    std::printf("dialog %s\n", opened ? "shown" : "not shown");
    return opened ? 0 : 1;
}
