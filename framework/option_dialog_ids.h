// Resource and control ids of the option dialog, shared by the module's
// dialogs .rc and the dialog code.
#pragma once

#define IDD_FX_OPTION 201

#define IDC_FX_SETTINGS_BOX 2000
#define IDC_FX_SET_CURRENT 2001
#define IDC_FX_RESTORE_DEFAULTS 2002
