// The progress record of one render: the pipeline steps it after its
// pre-passes and after the blur, the drivers report after every pass.
#pragma once

#include "host_api.h"

namespace blur {

struct RenderProgress {
    RenderProgress(PF_InData* inData, int total)
        : inData(inData), effectRef(inData ? inData->effect_ref : nullptr), total(total) {}

    // The host's progress callback with the percentage done; 0 without inData.
    PF_Err report() const {
        if (!inData || !inData->inter.progress) return PF_Err_NONE;
        const int percent = total != 0 ? (done * 100 / total < 100 ? done * 100 / total : 100) : 100;
        return inData->inter.progress(effectRef, percent, 100);
    }

    // One more step done, then report.
    PF_Err step() {
        if (!inData) return PF_Err_NONE;
        ++done;
        return report();
    }

    PF_InData* inData;
    PF_ProgPtr effectRef;
    int total;
    int done = 0;
};

}  // namespace blur
