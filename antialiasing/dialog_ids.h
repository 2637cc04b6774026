// Resource and control ids of the option dialog, shared by dialogs.rc and the code.
#pragma once

#define IDD_OPTION 101
#define IDD_OPTION_PANEL 103

#define IDC_OPTION_OK 1040
#define IDC_SET_CURRENT 1010
#define IDC_GROUP_COLORKEY 1011
#define IDC_RESTORE_BUILTIN 1012
#define IDC_SETTINGS_BOX 1015
