// What a stand-in host instance pretends to be.
#pragma once

#include <set>
#include <string>
#include <utility>

#include "commands.h"
#include "host_types.h"
#include "pixels.h"
#include "world.h"

namespace testhost {

struct HostSettings {
    A_long applId = PF_ApplId_AfterEffects;  // 'FXTC'; PF_ApplId_PremierePro for 'PrMr'
    A_short apiMajor = 13;                   // in_data version (effect API)
    A_short apiMinor = 28;
    bool renderEngine = false;  // "PF AE App Suite" 6 PF_IsRenderEngine
    PF_Quality quality = PF_Quality_HI;

    // Suites AcquireSuite refuses, by name and version (fault injection).
    std::set<std::pair<std::string, A_long>> missingSuites;

    int threads = 0;             // iterate_generic threads; 0: hardware concurrency
    bool serialIterate = false;  // run every iteration on the calling thread, in order

    void* mainWindow = nullptr;  // get_platform_data MAIN_WND (an HWND, may be null)
    // get_platform_data RES_FILE_PATH (and EXE_FILE_PATH unless exeFilePath is
    // set): the module's own path, at most 259 bytes.
    std::string modulePath;
    std::string exeFilePath;

    int progressCancelAfter = 0;  // the Nth progress call and every later one answer CANCEL; 0 never

    // in_data downsample_x / downsample_y: the frame's resolution (1/2 is half).
    PF_RationalScale downsampleX{1, 1};
    PF_RationalScale downsampleY{1, 1};

    A_long currentTime = 0;
    A_long timeStep = 1;
    A_u_long timeScale = 30;

    WorldLayout worldLayout;           // worlds the host makes (new_world, smart render)
    uint8_t uninitializedFill = 0xCD;  // bytes of new handles and uncleared new worlds
    // Keep disposed worlds' memory for later worlds of the same size, as a
    // host's world cache does across renders (fxrun). Off, every world gets
    // fresh memory, so a use after dispose reaches freed memory.
    bool reuseWorldMemory = false;

    PF_Pixel bgColor{255, 0, 0, 0};  // PF_AppGetBgColor
    std::string language = "en_US";  // PF_AppGetLanguage

    void removeSuite(const std::string& name, A_long version) { missingSuites.insert({name, version}); }
    void restoreSuite(const std::string& name, A_long version) { missingSuites.erase({name, version}); }
};

}  // namespace testhost
