// The colour: registration and its INI default, one key per component.
#include "framework/param_add_color.h"

#include "framework/param_ini.h"

namespace framework {

namespace {

// Registers a colour whose default comes from one INI key per component, and stores a current
// colour the same way. Reading and writing both build their keys with colorKey, so they agree on
// the names. A key that does not fit gives the fallback instead of looking up a shortened name.
// Stored integers are cut to 8 bits, so 300 reads as 44 and -1 as 255.
A_u_char readComponent(const char* iniPath, const char* name, char component, A_u_char fallback) {
    char key[1024];
    if (!colorKey(name, component, key)) return fallback;
    return static_cast<A_u_char>(readIniInt(iniPath, key, fallback));
}

// The && keeps an incomplete key from being written when colorKey fails.
bool writeComponent(share::IniReplacement& ini, const char* name, char component, A_u_char value) {
    char key[1024];
    return colorKey(name, component, key) && writeIniInt(ini, key, value);
}

}  // namespace

ParamAddColor::ParamAddColor(int32_t valueOffset, int32_t valueSize, const char* name, A_u_char red,
                             A_u_char green, A_u_char blue, const PF_ParamDef* templateDef)
    : BaseParam(name, templateDef, valueOffset, valueSize), default_{255, red, green, blue} {}

PF_Err ParamAddColor::addToHost(PF_InData* in_data, A_long id, const char* iniPath) const {
    // Null for an old host or a missing path; each component then takes its built-in value.
    const char* ini = iniToRead(in_data, iniPath);
    const PF_Pixel dflt = {
        .alpha = 255,
        .red = readComponent(ini, name(), 'r', default_.red),
        .green = readComponent(ini, name(), 'g', default_.green),
        .blue = readComponent(ini, name(), 'b', default_.blue),
    };
    PF_ParamDef record;
    if (PF_Err err = startRecord(in_data, PF_Param_COLOR, id, true, record)) return err;
    record.u.cd.value = dflt;
    record.u.cd.dephault = dflt;
    return registerRecord(in_data, record);
}

bool ParamAddColor::writeDefault(share::IniReplacement& ini, const PF_ParamDef& current) const {
    const PF_Pixel& value = current.u.cd.value;
    // Every component is written, also after one that failed.
    bool written = writeComponent(ini, name(), 'r', value.red);
    // The call stands left of && so that it runs even when written is already false; the other way
    // round, one failure would skip the remaining components.
    written = writeComponent(ini, name(), 'g', value.green) && written;
    written = writeComponent(ini, name(), 'b', value.blue) && written;
    // Alpha is stored as well, though addToHost does not read it back and registers 255.
    return writeComponent(ini, name(), 'a', value.alpha) && written;
}

}  // namespace framework
