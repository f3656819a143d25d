// The fast paths are on where the exhaustive tests check them: with a spot check failing,
// those tests would compare the library with itself and pass.
#include <gtest/gtest.h>

#include "transform/angle_kinds.h"
#include "transform/compass_cos.h"
#include "transform/glow_exp.h"

TEST(ProvenFastPaths, AreOnWithTheCheckedLibrary) {
#if defined(__GLIBC__) && defined(__x86_64__)
    __builtin_cpu_init();
    if (!__builtin_cpu_supports("avx2") || !__builtin_cpu_supports("fma")) GTEST_SKIP() << "no AVX2 and FMA";
    EXPECT_TRUE(GlowExpProven());
    EXPECT_TRUE(CompassCosPathAvailable(CompassCosPath::avx2));
    EXPECT_TRUE(AngleKindsFast());
#else
    GTEST_SKIP() << "the fast paths stand in for the GNU C library on x86-64 only";
#endif
}
