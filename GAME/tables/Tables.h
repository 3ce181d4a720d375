#pragma once

// Subsystem 2 in one include: the global tables (resource names, tuning values and interface
// texts, filled by LoadResources at start-up and read-only after).
#include "GAME/tables/ConfigTable.h"
#include "GAME/tables/LoadResources.h"
#include "GAME/tables/ResourceTable.h"
#include "GAME/tables/StringTable.h"
