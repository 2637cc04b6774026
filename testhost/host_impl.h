// Inside the Host: the callback tables it hands out and its pixel-service
// state. Only the host's own source files include this.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "host.h"
#include "suites.h"
#include "thread_pool.h"

namespace testhost {

struct Host::Impl {
    PF_UtilCallbacks utils{};
    PF_PreRenderCallbacks preRender{};
    PF_SmartRenderCallbacks smartRender{};

    std::mutex statsMutex;
    IterateStats iterate;
    CopyStats copies;

    std::mutex poolMutex;
    std::unique_ptr<ThreadPool> pool;

    // One smart-render frame per command thread.
    struct SmartFrame {
        PF_EffectWorld* input = nullptr;
        PF_EffectWorld* output = nullptr;
        std::set<A_long> layerCheckoutIds;  // ids checked out by checkout_layer
    };
    std::mutex smartMutex;
    std::map<std::thread::id, SmartFrame> frames;
    std::thread::id lastFrame;
    SmartFrame* frame();  // the calling thread's, else the last set; caller holds smartMutex
};

// Tables of the callbacks and suites (one per process; every entry reaches
// its Host through the effect_ref or Host::active()).
extern SPBasicSuite gBasicSuite;
const PF_UtilCallbacks& utilCallbackTable();
PF_InteractCallbacks interactCallbackTable();
PF_PreRenderCallbacks preRenderCallbackTable();
PF_SmartRenderCallbacks smartRenderCallbackTable();
extern const PF_WorldSuite1 gWorldSuite1;
extern const PF_WorldSuite2 gWorldSuite2;
extern const PF_WorldTransformSuite1 gWorldTransformSuite1;
extern const PF_HandleSuite2 gHandleSuite2;
extern const PF_ParamUtilsSuite2 gParamUtilsSuite2;
extern const PF_AppSuite6 gAppSuite6;
extern const PF_ANSICallbacksSuite1 gAnsiSuite1;

// The ANSI callbacks, shared by PF_UtilCallbacks and "PF ANSI Suite" 1.
A_long ansiSprintf(A_char* buffer, const A_char* format, ...);
A_char* ansiStrcpy(A_char* dest, const A_char* src);

// Handle callbacks, shared by PF_UtilCallbacks and "PF Handle Suite" 2.
PF_Handle hostNewHandle(A_u_longlong size);
void* hostLockHandle(PF_Handle h);
void hostUnlockHandle(PF_Handle h);
void hostDisposeHandle(PF_Handle h);
A_u_longlong hostGetHandleSize(PF_Handle h);

// The pixel format of a world this host knows; PF_PixelFormat_INVALID otherwise.
PF_PixelFormat worldFormat(const PF_EffectWorld* world);

}  // namespace testhost
