// Windows metafiles: the records walked and checked here, then played by the WMF player into
// SVG.
#include "platform/PictureFormats.h"
#include "platform/SharedLibrary.h"

#include <QRect>
#include <QRegularExpression>

#include <libwmf/api.h>
#include <libwmf/defs.h>
#include <libwmf/ipa.h>
#include <libwmf/svg.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <optional>
#include <string>

namespace platform::picturefile {
namespace {

// The player, opened on the first Windows metafile.
struct WmfLibrary {
    decltype(&::wmf_api_create) wmf_api_create = nullptr;
    decltype(&::wmf_api_destroy) wmf_api_destroy = nullptr;
    decltype(&::wmf_mem_open) wmf_mem_open = nullptr;
    decltype(&::wmf_play) wmf_play = nullptr;
    decltype(&::wmf_scan) wmf_scan = nullptr;
    decltype(&::wmf_stream_create) wmf_stream_create = nullptr;
    decltype(&::wmf_stream_destroy) wmf_stream_destroy = nullptr;
    decltype(&::wmf_svg_function) wmf_svg_function = nullptr;
};

const WmfLibrary& wmfLibrary() {
    static const WmfLibrary api = [] {
        WmfLibrary api;
        auto resolve = [](auto& function, const char* name) {
            resolveSymbol(function, "libwmf-0.2.so.7", name, QStringLiteral("Metafile cannot be shown"));
        };
        resolve(api.wmf_api_create, "wmf_api_create");
        resolve(api.wmf_api_destroy, "wmf_api_destroy");
        resolve(api.wmf_mem_open, "wmf_mem_open");
        resolve(api.wmf_play, "wmf_play");
        resolve(api.wmf_scan, "wmf_scan");
        resolve(api.wmf_stream_create, "wmf_stream_create");
        resolve(api.wmf_stream_destroy, "wmf_stream_destroy");
        resolve(api.wmf_svg_function, "wmf_svg_function");
        return api;
    }();
    return api;
}

// WMF records that carry a bitmap, and where it starts in the record (after the size and
// function fields and the record's own parameters); -1 for other records.
qint64 wmfBitmapOffset(quint16 function) {
    switch (function) {
    case 0x0940: // META_DIBBITBLT
        return 6 + 4 + 12;
    case 0x0B41: // META_DIBSTRETCHBLT
        return 6 + 4 + 16;
    case 0x0F43: // META_STRETCHDIB
        return 6 + 4 + 2 + 16;
    case 0x0D33: // META_SETDIBTODEV
        return 6 + 18;
    case 0x0142: // META_DIBCREATEPATTERNBRUSH
        return 6 + 4;
    default:
        return -1;
    }
}

constexpr quint32 kPlaceableKey = 0x9AC6CDD7;
constexpr qint64 kPlaceableSize = 22;
constexpr qint64 kWmfHeaderSize = 18;

struct WmfLayout {
    qint64 length = 0; // bytes handed to the player: optional placeable header + metafile
    bool placeable = false;
    QRect bounds; // the placeable bounds, logical units: left, top, right, bottom as stated
    QSize size;   // pixels at 96 dpi (placeable files only)
    // The records that set up the mapping before anything is drawn, in order (placeable
    // files only): they place the bounds on the player's device.
    QByteArray mapping;
};

// Records that set up the logical-to-device mapping.
bool wmfSetsMapping(quint16 function) {
    switch (function) {
    case 0x0103: // META_SETMAPMODE
    case 0x020B: // META_SETWINDOWORG
    case 0x020C: // META_SETWINDOWEXT
    case 0x020D: // META_SETVIEWPORTORG
    case 0x020E: // META_SETVIEWPORTEXT
    case 0x020F: // META_OFFSETWINDOWORG
    case 0x0211: // META_OFFSETVIEWPORTORG
    case 0x0410: // META_SCALEWINDOWEXT
    case 0x0412: // META_SCALEVIEWPORTEXT
    case 0x001E: // META_SAVEDC
    case 0x0127: // META_RESTOREDC
        return true;
    default:
        return false;
    }
}

// Records that only set attributes or objects, met before the drawing starts.
bool wmfSetsAttributes(quint16 function) {
    switch (function) {
    case 0x0102: // META_SETBKMODE
    case 0x0104: // META_SETROP2
    case 0x0105: // META_SETRELABS
    case 0x0106: // META_SETPOLYFILLMODE
    case 0x0107: // META_SETSTRETCHBLTMODE
    case 0x0108: // META_SETTEXTCHAREXTRA
    case 0x0201: // META_SETBKCOLOR
    case 0x0209: // META_SETTEXTCOLOR
    case 0x020A: // META_SETTEXTJUSTIFICATION
    case 0x012E: // META_SETTEXTALIGN
    case 0x0231: // META_SETMAPPERFLAGS
    case 0x02FA: // META_CREATEPENINDIRECT
    case 0x02FB: // META_CREATEFONTINDIRECT
    case 0x02FC: // META_CREATEBRUSHINDIRECT
    case 0x00F7: // META_CREATEPALETTE
    case 0x01F9: // META_CREATEPATTERNBRUSH
    case 0x0142: // META_DIBCREATEPATTERNBRUSH
    case 0x06FF: // META_CREATEREGION
    case 0x012D: // META_SELECTOBJECT
    case 0x01F0: // META_DELETEOBJECT
    case 0x0234: // META_SELECTPALETTE
    case 0x0035: // META_REALIZEPALETTE
    case 0x0037: // META_SETPALETTEENTRIES
    case 0x0626: // META_ESCAPE
    case 0x0415: // META_EXCLUDECLIPRECT
    case 0x0416: // META_INTERSECTCLIPRECT
    case 0x012C: // META_SELECTCLIPREGION
    case 0x0220: // META_OFFSETCLIPRGN
    case 0x0214: // META_MOVETO
        return true;
    default:
        return false;
    }
}

// The player's record reader is only trusted with a file whose header agrees with its
// records: header of 9 words, every record at least 3 words, no larger than the stated
// largest record and inside the metafile, the 3-word end record last and ending where the
// header's size says, and every bitmap a record carries whole and of a sensible size.
std::optional<WmfLayout> checkWmf(const QByteArray& d) {
    WmfLayout layout;
    qint64 start = 0;
    if (d.size() >= kPlaceableSize && u32At(d, 0) == kPlaceableKey) {
        const int left = i16At(d, 6), top = i16At(d, 8), right = i16At(d, 10), bottom = i16At(d, 12);
        const double unitsPerInch = u16At(d, 14);
        if (unitsPerInch <= 0 || left == right || top == bottom)
            return std::nullopt;
        const double width = std::round(std::abs(double(right) - left) * 96 / unitsPerInch);
        const double height = std::round(std::abs(double(bottom) - top) * 96 / unitsPerInch);
        if (!metafileSizeValid(width, height))
            return std::nullopt;
        layout.placeable = true;
        layout.size = QSize(int(width), int(height));
        layout.bounds = QRect(QPoint(left, top), QPoint(right, bottom));
        start = kPlaceableSize;
    }
    if (d.size() - start < kWmfHeaderSize)
        return std::nullopt;
    const quint16 type = u16At(d, start), headerWords = u16At(d, start + 2);
    const qint64 statedBytes = qint64(u32At(d, start + 6)) * 2;
    const qint64 maxRecordWords = u32At(d, start + 12);
    if ((type != 1 && type != 2) || headerWords != 9)
        return std::nullopt;
    // The metafile ends where its stated size says; some writers count the placeable header
    // in that size as well. Bytes after the end are not looked at.
    const qint64 end = start + statedBytes;
    const qint64 endCountingPlaceable = layout.placeable ? statedBytes : -1;
    const qint64 limit = std::min<qint64>(end, d.size());

    qint64 at = start + kWmfHeaderSize;
    bool drawing = false; // past the records that only set up the mapping and attributes
    bool ended = false;
    while (at < limit) {
        if (limit - at < 6)
            return std::nullopt;
        const qint64 words = u32At(d, at);
        const quint16 function = u16At(d, at + 4);
        if (words < 3 || words > maxRecordWords || words * 2 > limit - at)
            return std::nullopt;
        // The record's bitmap. The two blits have none when the record is exactly as long
        // as their parameters, (function >> 8) + 3 words; otherwise the player reads one.
        const qint64 bitmapAt = wmfBitmapOffset(function);
        const bool blitWithoutSource =
            (function == 0x0940 || function == 0x0B41) && words == (function >> 8) + 3;
        if (bitmapAt >= 0 && !blitWithoutSource &&
            (words * 2 < bitmapAt || !embeddedBitmapValid(d, at + bitmapAt, words * 2 - bitmapAt, -1, -1)))
            return std::nullopt;
        if (layout.placeable && !drawing && function != 0) {
            if (wmfSetsMapping(function))
                layout.mapping.append(d.mid(at, words * 2));
            else if (!wmfSetsAttributes(function))
                drawing = true;
        }
        at += words * 2;
        if (function == 0) {
            ended = words == 3 && (at == end || at == endCountingPlaceable);
            break;
        }
    }
    if (!ended)
        return std::nullopt;
    layout.length = at;
    return layout;
}

// The player allocates through this budget, so that no file makes it claim unbounded memory.
struct WmfMemory {
    static constexpr size_t kBudget = 256u * 1024 * 1024;
    static constexpr size_t kHeader = alignof(std::max_align_t);
    size_t used = 0;

    static size_t& sizeOf(void* block) { return *static_cast<size_t*>(block); }

    static void* allocate(void* context, size_t size) {
        auto* self = static_cast<WmfMemory*>(context);
        if (size > kBudget - self->used)
            return nullptr;
        void* block = std::malloc(size + kHeader);
        if (!block)
            return nullptr;
        sizeOf(block) = size;
        self->used += size;
        return static_cast<char*>(block) + kHeader;
    }
    static void release(void* context, void* mem) {
        if (!mem)
            return;
        auto* self = static_cast<WmfMemory*>(context);
        void* block = static_cast<char*>(mem) - kHeader;
        self->used -= sizeOf(block);
        std::free(block);
    }
    static void* reallocate(void* context, void* mem, size_t size) {
        if (!mem)
            return allocate(context, size);
        auto* self = static_cast<WmfMemory*>(context);
        void* block = static_cast<char*>(mem) - kHeader;
        const size_t old = sizeOf(block);
        if (size > old && size - old > kBudget - self->used)
            return nullptr;
        void* grown = std::realloc(block, size + kHeader);
        if (!grown)
            return nullptr;
        self->used = self->used - old + size;
        sizeOf(grown) = size;
        return static_cast<char*>(grown) + kHeader;
    }
};

// The player measures text with font files; the standard PostScript faces it asks for are
// served by the Liberation and DejaVu faces the program already depends on.
wmfMapping* wmfFontFiles() {
    static const char* const dir = "/usr/share/fonts/truetype/";
    static const struct {
        const char* name;
        const char* file;
    } faces[] = {
        {"Times-Roman", "liberation/LiberationSerif-Regular.ttf"},
        {"Times-Italic", "liberation/LiberationSerif-Italic.ttf"},
        {"Times-Bold", "liberation/LiberationSerif-Bold.ttf"},
        {"Times-BoldItalic", "liberation/LiberationSerif-BoldItalic.ttf"},
        {"Helvetica", "liberation/LiberationSans-Regular.ttf"},
        {"Helvetica-Oblique", "liberation/LiberationSans-Italic.ttf"},
        {"Helvetica-Bold", "liberation/LiberationSans-Bold.ttf"},
        {"Helvetica-BoldOblique", "liberation/LiberationSans-BoldItalic.ttf"},
        {"Helvetica-Narrow", "liberation/LiberationSansNarrow-Regular.ttf"},
        {"Helvetica-Narrow-Oblique", "liberation/LiberationSansNarrow-Italic.ttf"},
        {"Helvetica-Narrow-Bold", "liberation/LiberationSansNarrow-Bold.ttf"},
        {"Helvetica-Narrow-BoldOblique", "liberation/LiberationSansNarrow-BoldItalic.ttf"},
        {"Courier", "liberation/LiberationMono-Regular.ttf"},
        {"Courier-Oblique", "liberation/LiberationMono-Italic.ttf"},
        {"Courier-Bold", "liberation/LiberationMono-Bold.ttf"},
        {"Courier-BoldOblique", "liberation/LiberationMono-BoldItalic.ttf"},
        {"AvantGarde-Book", "liberation/LiberationSans-Regular.ttf"},
        {"AvantGarde-BookOblique", "liberation/LiberationSans-Italic.ttf"},
        {"AvantGarde-Demi", "liberation/LiberationSans-Bold.ttf"},
        {"AvantGarde-DemiOblique", "liberation/LiberationSans-BoldItalic.ttf"},
        {"Bookman-Light", "liberation/LiberationSerif-Regular.ttf"},
        {"Bookman-LightItalic", "liberation/LiberationSerif-Italic.ttf"},
        {"Bookman-Demi", "liberation/LiberationSerif-Bold.ttf"},
        {"Bookman-DemiItalic", "liberation/LiberationSerif-BoldItalic.ttf"},
        {"NewCenturySchlbk-Roman", "liberation/LiberationSerif-Regular.ttf"},
        {"NewCenturySchlbk-Italic", "liberation/LiberationSerif-Italic.ttf"},
        {"NewCenturySchlbk-Bold", "liberation/LiberationSerif-Bold.ttf"},
        {"NewCenturySchlbk-BoldItalic", "liberation/LiberationSerif-BoldItalic.ttf"},
        {"Palatino-Roman", "liberation/LiberationSerif-Regular.ttf"},
        {"Palatino-Italic", "liberation/LiberationSerif-Italic.ttf"},
        {"Palatino-Bold", "liberation/LiberationSerif-Bold.ttf"},
        {"Palatino-BoldItalic", "liberation/LiberationSerif-BoldItalic.ttf"},
        {"ZapfChancery-MediumItalic", "liberation/LiberationSerif-Italic.ttf"},
        {"Symbol", "dejavu/DejaVuSans.ttf"},
        {"ZapfDingbats", "dejavu/DejaVuSans.ttf"},
    };
    static std::string paths[std::size(faces)];
    static wmfMapping map[std::size(faces) + 1] = {};
    static const bool ready = [] {
        for (size_t i = 0; i < std::size(faces); ++i) {
            paths[i] = std::string(dir) + faces[i].file;
            map[i] = {const_cast<char*>(faces[i].name), paths[i].data(), FT_ENCODING_NONE};
        }
        return true;
    }();
    (void)ready;
    return map;
}

// The player's SVG places each bitmap twice: by the image's x, y, width and height, and again
// by a transform scaling and moving it as much once more, which throws it off the picture.
// The position alone is right.
QByteArray withoutImageTransforms(const QByteArray& svg) {
    static const QRegularExpression transform(QStringLiteral(R"((<image\b[^>]*?)\s*transform="[^"]*")"));
    QString text = QString::fromUtf8(svg);
    text.replace(transform, QStringLiteral("\\1"));
    return text.toUtf8();
}

// The player's SVG device draws every fill at half strength unless the background mode is
// opaque, and most metafiles set it to transparent. That mode concerns only the gaps of hatch
// brushes (and of dashed pens and behind text, which these calls do not draw): a fill with
// any other brush is drawn whole, so the device is told the mode is opaque for it.
struct SolidFills {
    static inline wmfFunctionReference device{}; // the SVG device's own calls

    template <auto Call, typename Arg> static void fill(wmfAPI* api, Arg* arg) {
        wmfDC* dc = arg ? arg->dc : nullptr;
        if (!dc || !dc->brush || dc->brush->lbStyle == BS_HATCHED) {
            (device.*Call)(api, arg);
            return;
        }
        const U16 mode = dc->bgmode;
        dc->bgmode = OPAQUE;
        (device.*Call)(api, arg);
        dc->bgmode = mode;
    }

    template <auto Call, typename Arg>
    static void replace(wmfFunctionReference& calls, void (*)(wmfAPI*, Arg*)) {
        if (calls.*Call)
            calls.*Call = &fill<Call, Arg>;
    }

    static void install(wmfAPI* api) {
        if (!api->function_reference)
            return;
        auto& calls = *static_cast<wmfFunctionReference*>(api->function_reference);
        device = calls;
        replace<&wmfFunctionReference::flood_interior>(calls, device.flood_interior);
        replace<&wmfFunctionReference::flood_exterior>(calls, device.flood_exterior);
        replace<&wmfFunctionReference::draw_pie>(calls, device.draw_pie);
        replace<&wmfFunctionReference::draw_chord>(calls, device.draw_chord);
        replace<&wmfFunctionReference::draw_ellipse>(calls, device.draw_ellipse);
        replace<&wmfFunctionReference::draw_polygon>(calls, device.draw_polygon);
        replace<&wmfFunctionReference::draw_polypolygon>(calls, device.draw_polypolygon);
        replace<&wmfFunctionReference::draw_rectangle>(calls, device.draw_rectangle);
        replace<&wmfFunctionReference::region_frame>(calls, device.region_frame);
        replace<&wmfFunctionReference::region_paint>(calls, device.region_paint);
    }
};

// One run of the player over a checked buffer; everything it allocated goes with it.
class WmfPlayer {
public:
    WmfPlayer() {
        wmfAPI_Options options{};
        options.context = &memory_;
        options.malloc = &WmfMemory::allocate;
        options.realloc = &WmfMemory::reallocate;
        options.free = &WmfMemory::release;
        options.function = wmfLibrary().wmf_svg_function;
        options.font.ps = wmfFontFiles();
        // Silent: a bad file is reported once, as "Metafile is not valid", not on stderr.
        const unsigned long flags = WMF_OPT_ALLOC | WMF_OPT_FUNCTION | WMF_OPT_FONTMAP |
                                    WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
        if (wmfLibrary().wmf_api_create(&api_, flags, &options) != wmf_E_None) {
            if (api_)
                wmfLibrary().wmf_api_destroy(api_);
            api_ = nullptr;
            return;
        }
        SolidFills::install(api_);
    }
    ~WmfPlayer() {
        if (api_)
            wmfLibrary().wmf_api_destroy(api_);
    }
    WmfPlayer(const WmfPlayer&) = delete;
    WmfPlayer& operator=(const WmfPlayer&) = delete;

    // Plays the metafile into SVG; returns nothing on any error of the player.
    std::optional<QByteArray> toSvg(QByteArray& data, const WmfLayout& layout, QSize& size) {
        if (!api_)
            return std::nullopt;
        if (wmfLibrary().wmf_mem_open(api_, reinterpret_cast<unsigned char*>(data.data()),
                                      long(layout.length)) != wmf_E_None)
            return std::nullopt;
        wmfD_Rect drawn{};
        if (wmfLibrary().wmf_scan(api_, 0, &drawn) != wmf_E_None)
            return std::nullopt;

        wmf_svg_t* device = WMF_SVG_GetData(api_);
        device->flags |= WMF_SVG_INLINE_IMAGES; // never write image files beside it
        if (layout.placeable) {
            // Show the placeable bounds, not just what the records happened to draw.
            const std::optional<wmfD_Rect> bounds = boundsOnDevice(data, layout);
            if (!bounds)
                return std::nullopt;
            device->bbox = *bounds;
            size = layout.size;
        } else {
            // Without a placeable header the file states no bounds: show what it draws, one
            // logical unit a pixel.
            const double width = std::ceil(double(drawn.BR.x) - drawn.TL.x);
            const double height = std::ceil(double(drawn.BR.y) - drawn.TL.y);
            if (!metafileSizeValid(width, height))
                return std::nullopt;
            device->bbox = drawn;
            size = QSize(int(width), int(height));
        }
        device->width = unsigned(size.width());
        device->height = unsigned(size.height());
        device->out = wmfLibrary().wmf_stream_create(api_, nullptr);
        if (!device->out)
            return std::nullopt;

        wmfD_Rect bbox = device->bbox;
        const wmf_error_t played = wmfLibrary().wmf_play(api_, 0, &bbox);
        char* text = nullptr;
        unsigned long textLength = 0;
        wmfLibrary().wmf_stream_destroy(api_, device->out, &text, &textLength);
        device->out = nullptr;
        // The text stays the player's: it goes with the player.
        const QByteArray svg = text ? QByteArray(text, qsizetype(textLength)) : QByteArray();
        if (played != wmf_E_None || svg.isEmpty())
            return std::nullopt;
        return withoutImageTransforms(svg);
    }

    // What the player's scan of a metafile reports it draws, on its device.
    std::optional<wmfD_Rect> scan(QByteArray& data) {
        wmfD_Rect drawn{};
        if (!api_ ||
            wmfLibrary().wmf_mem_open(api_, reinterpret_cast<unsigned char*>(data.data()),
                                      long(data.size())) != wmf_E_None ||
            wmfLibrary().wmf_scan(api_, 0, &drawn) != wmf_E_None)
            return std::nullopt;
        return drawn;
    }

private:
    // Where the placeable bounds lie on the player's device. The player maps logical units
    // by the map mode, window and viewport the records set up, in its own way, so it is asked
    // rather than second-guessed: a metafile of the same mapping records with a pixel at each
    // corner of the bounds. Its scan registers each pixel with a margin, which a scan of the
    // first pixel alone shows.
    static std::optional<wmfD_Rect> boundsOnDevice(const QByteArray& d, const WmfLayout& layout) {
        auto corners = [&](bool both) {
            QByteArray b = d.left(kPlaceableSize + kWmfHeaderSize) + layout.mapping;
            auto put16 = [&b](quint16 v) {
                b.append(char(v & 0xff));
                b.append(char(v >> 8));
            };
            auto pixel = [&](int x, int y) { // META_SETPIXEL, black
                put16(7);
                put16(0);
                put16(0x041F);
                put16(0);
                put16(0);
                put16(quint16(y));
                put16(quint16(x));
            };
            pixel(layout.bounds.left(), layout.bounds.top());
            if (both)
                pixel(layout.bounds.right(), layout.bounds.bottom());
            put16(3); // end of file
            put16(0);
            put16(0);
            const quint32 words = quint32((b.size() - kPlaceableSize) / 2);
            const quint32 largest = std::max<quint32>(u32At(d, kPlaceableSize + 12), 7);
            for (int i = 0; i < 4; ++i) {
                b[kPlaceableSize + 6 + i] = char(words >> (8 * i));
                b[kPlaceableSize + 12 + i] = char(largest >> (8 * i));
            }
            return b;
        };
        QByteArray one = corners(false), two = corners(true);
        std::optional<wmfD_Rect> first, both;
        {
            WmfPlayer player;
            first = player.scan(one);
        }
        {
            WmfPlayer player;
            both = player.scan(two);
        }
        if (!first || !both)
            return std::nullopt;
        const double marginX = (double(first->BR.x) - first->TL.x) / 2;
        const double marginY = (double(first->BR.y) - first->TL.y) / 2;
        const wmfD_Rect bounds{{float(both->TL.x + marginX), float(both->TL.y + marginY)},
                               {float(both->BR.x - marginX), float(both->BR.y - marginY)}};
        const double width = double(bounds.BR.x) - bounds.TL.x, height = double(bounds.BR.y) - bounds.TL.y;
        if (!std::isfinite(width) || !std::isfinite(height) || !(width > 0) || !(height > 0))
            return std::nullopt;
        return bounds;
    }

    WmfMemory memory_;
    wmfAPI* api_ = nullptr;
};

} // namespace

Picture loadWmf(const QByteArray& data) {
    const std::optional<WmfLayout> layout = checkWmf(data);
    if (!layout)
        metafileNotValid();
    QByteArray contents = data; // the player takes a writable buffer
    QSize size;
    std::optional<QByteArray> svg;
    {
        WmfPlayer player;
        svg = player.toSvg(contents, *layout, size);
    }
    std::unique_ptr<SvgDrawing> drawing = svg ? checkedSvg(*svg) : nullptr;
    if (!drawing)
        metafileNotValid();
    return Picture::metafile(std::move(drawing), size);
}

} // namespace platform::picturefile
