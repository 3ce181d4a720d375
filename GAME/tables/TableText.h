#pragma once

// The texts the table readers hand out: a copy that lives until the process ends.
const char* StoreTableText(const char* text);
