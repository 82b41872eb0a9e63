#pragma once
// The limits every picture file is held to, whatever its kind, in one place.
#include <QtGlobal>

#include <cmath>

namespace platform {

// Largest picture file read at all, and the most pixel memory (4 bytes a pixel) of any
// raster made from a picture: a bitmap or icon as decoded, a bitmap inside a metafile, a
// metafile drawn into pixels.
inline constexpr qint64 kMaxPictureFileBytes = 64 * 1024 * 1024;
inline constexpr qint64 kMaxPicturePixelBytes = 64 * 1024 * 1024;
// A metafile stays vector: its stated size only says how large it is shown, so it is not held
// to the pixel budget, only to a side of 32767 pixels (8.6 m at 96 dpi), which keeps every
// size and coordinate well inside what the painter handles.
inline constexpr int kMaxMetafileSide = 32767;
// A bitmap over the pixel budget keeps only its top-left corner, at most this many columns
// and as many rows as the budget then allows: a square at most.
inline constexpr qint64 kWidestKeptBitmap = 4096;
static_assert(kWidestKeptBitmap * kWidestKeptBitmap * 4 == kMaxPicturePixelBytes);
// Both converters decode the bitmaps a metafile carries, trusting the bitmap's header; its
// size is held to a quarter of the picture budget, so that no record makes them decode (or
// write out again) millions of pixels.
inline constexpr qint64 kMaxEmbeddedPixelBytes = kMaxPicturePixelBytes / 4;

// True when a picture of w × h pixels at 4 bytes a pixel stays within the pixel budget.
inline bool withinPixelBudget(double width, double height) {
    if (!std::isfinite(width) || !std::isfinite(height) || width < 1 || height < 1)
        return false;
    return width * height * 4 <= double(kMaxPicturePixelBytes);
}

// True when a metafile's stated size in pixels is one it can be shown at.
inline bool metafileSizeValid(double width, double height) {
    return std::isfinite(width) && std::isfinite(height) && width >= 1 && height >= 1 &&
           width <= kMaxMetafileSide && height <= kMaxMetafileSide;
}

} // namespace platform
