// appl_priv.h -- what the application manager's files share among
// themselves and nobody else calls.
#ifndef CORE_APPL_PRIV_H
#define CORE_APPL_PRIV_H

#include "core/applmgr.h"

// ('APPL','ARGS'): offers path (a block of AllocSafe, freed here; null
// accepted) to the import tools. Returns 0.
int applOpenArgument(char* path);

// Posts the start-up chain: 'SIGn', 'PATH', 'IFIL', 'IPRF', 'IMSG', 'IMEN',
// 'OABO', 'IGRF', 'IDEV', 'IBMP', 'ICUR', 'ITOO', 'IIOF', 'IEXT', 'ITCL',
// 'INTR', 'IWID', 'IDLG', 'IHLP', 'CABO', each an 'APPL' message.
void applPostStartChain(void);

#endif
