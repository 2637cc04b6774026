// The option dialog of the anti-aliasing effect: window 101 with the settings
// panel 103, editing a working copy of the defaults INI.
#pragma once

#include "anti_alias.h"
#include "dialog_window.h"
#include "host_api.h"

// The settings panel: store the current parameter values as defaults,
// restore the built-in ones, choose the colour-key group.
class SettingDialog : public DialogComponent {
  public:
    // current: the engine values of the parameters when the dialog opens.
    SettingDialog(PF_InData* inData, PF_ParamDef** params, const AntiAliasSettings& current);
    ~SettingDialog() = default;

    INT_PTR proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    PF_InData* inData;
    PF_ParamDef** params;
    AntiAliasSettings stored;   // as read from the INI
    AntiAliasSettings working;  // what the panel edits
    AntiAliasSettings current;  // engine values of the parameters when the dialog opened
    bool oldHost;
};

class OptionDialog : public DialogWindow {
  public:
    OptionDialog(PF_InData* inData, PF_ParamDef** params, const AntiAliasSettings& current);
    ~OptionDialog() = default;

    INT_PTR proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    virtual INT_PTR onInitDialog(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    virtual INT_PTR onCommand(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    SettingDialog panel;
};

// The engine values a panel command stores: the nine of source, the group
// choice of target kept.
void assignEngineValues(AntiAliasSettings& target, const AntiAliasSettings& source);
