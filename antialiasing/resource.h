// Resource ids of the module (the dialogs' ids are in dialog_ids.h).
#pragma once

#define AA_PIPL_RESOURCE_ID 16000
