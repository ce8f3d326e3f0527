/*
 * Encodes an RGB picture of the requested size into an in-memory JPEG with libjpeg, its pixels
 * depending only on the seed, so the same seed and size always give the same image. Each pixel
 * mixes a horizontal and a vertical gradient, a 16-pixel checkerboard and noise from a generator
 * stepped once per pixel, and the seed also picks which channel gets which pattern. Rows go to the
 * encoder one scanline at a time, and the output buffer is copied into a string before it is
 * freed.
 */
#include "tools/sample-gallery/Jpeg.h"

#include <cstdio>
#include <jpeglib.h>
#include <vector>

std::string EncodeSampleJpeg(int width, int height, uint32_t seed, int quality) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);

    // Seed 0 still starts the generator at 1.
    uint32_t state = seed * 2654435761u + 1;
    const int hue = static_cast<int>(seed % 6);
    std::vector<unsigned char> row(static_cast<size_t>(width) * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            state = state * 1664525u + 1013904223u;
            // The top five bits of the state, shifted so the noise lies in -16..15.
            const int noise = static_cast<int>((state >> 24) & 31) - 16;
            // A width or height of 1 divides by 1 instead of 0, giving a gradient of 0.
            const int a = x * 255 / (width > 1 ? width - 1 : 1);
            const int b = y * 255 / (height > 1 ? height - 1 : 1);
            const int c = ((x / 16 + y / 16) & 1) ? 200 : 60;
            int rgb[3] = {a, b, c};
            for (int k = 0; k < 3; ++k) {
                // The seed's remainder by 3 rotates the channels: with hue 1 (or 4), red takes b,
                // green takes c and blue takes a.
                int v = rgb[(k + hue) % 3] + noise;
                row[static_cast<size_t>(x) * 3 + static_cast<size_t>(k)] =
                    static_cast<unsigned char>(v < 0 ? 0 : v > 255 ? 255 : v);
            }
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    // The buffer and size set up by jpeg_mem_dest are complete only after jpeg_finish_compress,
    // and they are copied before the buffer is freed.
    std::string out(reinterpret_cast<char*>(buffer), size);
    jpeg_destroy_compress(&cinfo);
    free(buffer);
    return out;
}
