// One libFuzzer target: KV_FUZZ_TARGET names the entry of FuzzEntries it runs.
#include <cstdio>
#include <cstdlib>

#include "fuzz/FuzzEntries.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (!fuzz::Setup() || !fuzz::FindTarget(KV_FUZZ_TARGET)) std::abort();
    // The readers log every refusal; the fuzzer's own report goes to stderr.
    if (!std::freopen("/dev/null", "w", stdout)) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::TARGET* target = fuzz::FindTarget(KV_FUZZ_TARGET);
    target->run(data, size);
    return 0;
}
