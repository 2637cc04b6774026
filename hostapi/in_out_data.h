// The records of every host command: PF_InData in, PF_OutData back.
#pragma once

#include "callbacks.h"
#include "commands.h"
#include "host_types.h"

// Lays out the two records that travel with a command: the host's state goes in through PF_InData,
// the effect's answers come back through PF_OutData. The handles for global, sequence and frame
// data stand in both, so an effect can hand memory back and meet it again in a later command.
// Field order is the binary layout shared with the host and must stay as it is.
struct SPBasicSuite;

typedef A_long PF_InFlags;

struct PF_InData {
    PF_InteractCallbacks inter;
    PF_UtilCallbacks* utils;
    PF_ProgPtr effect_ref;
    PF_Quality quality;
    PF_SpecVersion version;  // effect API version of the host
    A_long serial_num;
    A_long appl_id;  // 'FXTC' After Effects, 'PrMr' Premiere Pro
    A_long num_params;
    A_long current_time;
    A_long time_step;
    A_long total_time;
    A_long local_time_step;
    // Units per second for the time fields: current_time 50 at time_scale 25 is second 2.
    A_u_long time_scale;
    PF_Field field;
    A_long width;
    A_long height;
    PF_Rect extent_hint;
    A_long output_origin_x;
    A_long output_origin_y;
    PF_RationalScale downsample_x;
    PF_RationalScale downsample_y;
    PF_RationalScale pixel_aspect_ratio;
    PF_InFlags in_flags;
    PF_Handle global_data;
    PF_Handle sequence_data;
    PF_Handle frame_data;
    SPBasicSuite* pica_basicP;
};

// Counts the terminating null, so a message has at most 255 characters.
constexpr int PF_MAX_RETURN_MSG = 256;

struct PF_OutData {
    A_u_long my_version;
    A_char name[32];
    PF_Handle global_data;
    A_long num_params;
    PF_Handle sequence_data;
    A_long flat_sdata_size;
    PF_Handle frame_data;
    A_long width;
    A_long height;
    A_long origin_x;
    A_long origin_y;
    PF_OutFlags out_flags;
    A_char return_msg[PF_MAX_RETURN_MSG];
    A_long start_sampL;
    A_long dur_sampL;
    PF_OutFlags2 out_flags2;
};

// The extra record of PF_Cmd_USER_CHANGED_PARAM.
struct PF_UserChangedParamExtra {
    A_long param_index;
};
