// The nine kernels: three depths by three key modes. Only renderAntiAlias
// calls them; each returns a host error code.
#pragma once

#include "anti_alias.h"

namespace aa {

using Kernel = int (*)(const AntiAliasParams&);

int antiAlias8(const AntiAliasParams& params);
int antiAlias8Key(const AntiAliasParams& params);
int antiAlias8KeyInverted(const AntiAliasParams& params);
int antiAlias16(const AntiAliasParams& params);
int antiAlias16Key(const AntiAliasParams& params);
int antiAlias16KeyInverted(const AntiAliasParams& params);
int antiAliasF32(const AntiAliasParams& params);
int antiAliasF32Key(const AntiAliasParams& params);
int antiAliasF32KeyInverted(const AntiAliasParams& params);

}  // namespace aa
