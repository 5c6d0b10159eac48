#include "platform/random_source.h"

namespace platform {

RandomSource RandomSource::unpredictable()
{
    std::random_device device;
    std::uint64_t seed = (std::uint64_t(device()) << 32) ^ std::uint64_t(device());
    return RandomSource(seed);
}

double RandomSource::next()
{
    // The top 53 bits, scaled: every value is a multiple of 2^-53 below 1.
    // (std::generate_canonical may round up to 1.0.)
    return double(engine_() >> 11) * 0x1.0p-53;
}

}  // namespace platform
