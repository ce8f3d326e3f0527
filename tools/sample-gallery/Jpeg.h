#pragma once
#include <cstdint>
#include <string>

// A real JPEG of the given size whose picture (gradients and noise) follows from the seed.
std::string EncodeSampleJpeg(int width, int height, uint32_t seed, int quality = 85);
