/*
 * Builds the path of a reference image under the RT11_REFERENCE_DIR directory and reads that image
 * whole into bytes.
 */
#include "rt11/tests/reference_volumes.h"

#include <fstream>
#include <iterator>

std::filesystem::path reference_volume_path(const char* name)
{
    return std::filesystem::path(RT11_REFERENCE_DIR) / name;
}

std::vector<uint8_t> reference_volume(const char* name)
{
    std::ifstream in(reference_volume_path(name), std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
